#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The notifications; a placeholder until its own screen is built.
class NotificationsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NotificationsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Notifications"), 0xE059, {}, parent)
    {
    }
};

} // namespace solmek
