#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The team switcher in its three places: the pill of the top bar, the popup list and the
// modal list, with the badges and initials they share (sized where they are drawn).
struct TeamSwitcherStyle {
    QColor onBrand; // text on the brand gradient
    TextStyle pillLabel;
    TextStyle pillName;
    TextStyle pillInitial;
    TextStyle popupTitle;
    TextStyle popupCount;
    TextStyle rowName;
    TextStyle rowDetail;
    TextStyle modalName;
    TextStyle currentBadge;
    TextStyle roleBadge;
    TextStyle initial;

    static TeamSwitcherStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
