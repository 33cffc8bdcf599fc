#pragma once

#include "theme/app_theme.h"

namespace solmek {

// A conversation row: its title, the time beside it and the preview under it.
struct ChatListItemStyle {
    TextStyle title;
    TextStyle time;
    TextStyle preview;

    static ChatListItemStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
