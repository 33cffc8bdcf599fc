#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The feed of latest updates; a placeholder until its own screen is built.
class UpdatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit UpdatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Latest updates"), 0xE348, {}, parent)
    {
    }
};

} // namespace solmek
