#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The set-up hub; a placeholder until its own screen is built.
class MobileSetupPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MobileSetupPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Set-up hub"), 0xE163, {}, parent)
    {
    }
};

} // namespace solmek
