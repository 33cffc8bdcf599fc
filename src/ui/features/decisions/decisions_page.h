#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The standing decisions; a placeholder until its own screen is built.
class DecisionsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DecisionsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Decisions"), Glyph::badgeCheck, {}, parent)
    {
    }
};

} // namespace solmek
