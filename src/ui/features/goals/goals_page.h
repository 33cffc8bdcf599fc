#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The goals of the workspace; a placeholder until its own screen is built.
class GoalsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit GoalsPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Goals"), Glyph::target, {}, parent)
    {
    }
};

} // namespace solmek
