#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The supporters of the user; a placeholder until its own screen is built.
class MySupportersPageV2 : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MySupportersPageV2(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("My supporters"), Glyph::heartHandshake, {}, parent)
    {
    }
};

} // namespace solmek
