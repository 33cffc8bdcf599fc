#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The home page of a wide window; a placeholder until its own screen is built.
class DesktopHomePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit DesktopHomePage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Home"), 0xE0F5, {}, parent) {}
};

} // namespace solmek
