#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// A new contact; a placeholder until its own screen is built.
class NewContactPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NewContactPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("New contact"), Glyph::userPlus, {}, parent)
    {
    }
};

} // namespace solmek
