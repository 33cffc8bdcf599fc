#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One project; a placeholder until its own screen is built.
class ProjectDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ProjectDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Project"), Glyph::folderKanban, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
