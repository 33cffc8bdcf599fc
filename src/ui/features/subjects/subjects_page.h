#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The subjects the workspace runs or watches; a placeholder until its own screen is built.
class SubjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SubjectsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Subjects"), Glyph::tag, {}, parent)
    {
    }
};

} // namespace solmek
