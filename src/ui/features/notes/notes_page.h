#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The notes of the workspace; a placeholder until its own screen is built.
class NotesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NotesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Notes"), Glyph::notebookPen, {}, parent)
    {
    }
};

} // namespace solmek
