#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
