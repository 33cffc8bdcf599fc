#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The activity of the connected social accounts; a placeholder until its own screen is built.
class YourActivityPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit YourActivityPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Your activity"), 0xE038, {}, parent)
    {
    }
};

} // namespace solmek
