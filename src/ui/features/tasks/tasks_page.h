#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The task list; a placeholder until its own screen is built.
class TasksPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TasksPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Tasks"), Glyph::listChecks, {}, parent)
    {
    }
};

} // namespace solmek
