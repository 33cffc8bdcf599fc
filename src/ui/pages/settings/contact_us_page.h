#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// How to reach support; a placeholder until its own screen is built.
class ContactUsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ContactUsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Contact us"), Glyph::lifeBuoy, {}, parent)
    {
    }
};

} // namespace solmek
