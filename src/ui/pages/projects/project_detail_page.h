#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
