#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The projects of the workspace; a placeholder until its own screen is built.
class ProjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ProjectsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Projects"), Glyph::folderKanban, {}, parent)
    {
    }
};

} // namespace solmek
