#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The projects of the workspace; a placeholder until its own screen is built.
class ProjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ProjectsPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Projects"), 0xE4C6, {}, parent)
    {
    }
};

} // namespace solmek
