#pragma once

#include "features/broadcasts/broadcast_list_page.h"

namespace solmek {

// "Broadcast Requests": what other leaders ask the user to post or share, one pending action
// each; a card opens the action's page, where it is approved, rejected or refined.
class BroadcastNotificationsPage : public BroadcastListPage {
    Q_OBJECT
public:
    explicit BroadcastNotificationsPage(QWidget *parent = nullptr) : BroadcastListPage(Kind::requests, parent)
    {
        setObjectName(QStringLiteral("broadcastNotificationsPage"));
    }
};

} // namespace solmek
