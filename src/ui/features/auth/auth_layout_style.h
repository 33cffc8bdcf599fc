#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The frame of the signed-out pages: the bar's title, the card's title and subtitle, the brand footer and the
// backdrop behind the card (halo colours already at their opacity).
struct AuthLayoutStyle {
    TextStyle barTitle; // the window's bar over a page that names itself
    TextStyle title;
    TextStyle subtitle;
    TextStyle footerCaption;
    TextStyle footerVersion;
    QColor firstHalo;
    QColor secondHalo;
    QColor dots;
    QColor lines;

    static AuthLayoutStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
