#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The task list; a placeholder until its own screen is built.
class TasksPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit TasksPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Tasks"), 0xE1D0, {}, parent) {}
};

} // namespace solmek
