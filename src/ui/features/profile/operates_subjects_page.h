#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The subjects the workspace operates; a placeholder until its own screen is built.
class OperatesSubjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit OperatesSubjectsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Operated subjects"), Glyph::tag, {}, parent)
    {
    }
};

} // namespace solmek
