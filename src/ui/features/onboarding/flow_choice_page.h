#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The choice of set-up flow after signing in; a placeholder until its own screen is built.
class FlowChoicePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit FlowChoicePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Get started"), Glyph::compass, {}, parent)
    {
    }
};

} // namespace solmek
