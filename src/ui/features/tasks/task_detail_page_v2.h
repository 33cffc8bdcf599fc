#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One task; a placeholder until its own screen is built.
class TaskDetailPageV2 : public PlaceholderPage {
    Q_OBJECT
public:
    TaskDetailPageV2(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Task"), Glyph::listChecks, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
