#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The command centre; a placeholder until its own screen is built.
class CCCPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CCCPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Command centre"), 0xE0FF, {}, parent)
    {
    }
};

} // namespace solmek
