#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The calendar of the workspace; a placeholder until its own screen is built.
class CalendarPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit CalendarPage(QWidget *parent = nullptr) : PlaceholderPage(QStringLiteral("Calendar"), 0xE063, {}, parent)
    {
    }
};

} // namespace solmek
