#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The subjects the workspace runs or watches; a placeholder until its own screen is built.
class SubjectsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SubjectsPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Subjects"), 0xE17F, {}, parent)
    {
    }
};

} // namespace solmek
