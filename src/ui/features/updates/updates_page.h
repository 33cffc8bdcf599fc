#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The feed of latest updates; a placeholder until its own screen is built.
class UpdatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit UpdatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Latest updates"), Glyph::newspaper, {}, parent)
    {
    }
};

} // namespace solmek
