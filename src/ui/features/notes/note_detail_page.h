#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One note; a placeholder until its own screen is built.
class NoteDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    NoteDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Note"), Glyph::notebookPen, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
