#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The e-mail templates; a placeholder until its own screen is built.
class EmailTemplatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit EmailTemplatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("E-mail templates"), Glyph::mail, {}, parent)
    {
    }
};

} // namespace solmek
