#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// One task; a placeholder until its own screen is built.
class TaskDetailPageV2 : public PlaceholderPage {
    Q_OBJECT
public:
    TaskDetailPageV2(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Task"), 0xE1D0, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
