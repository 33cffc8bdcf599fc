#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The reasoning box above an assistant answer: the live trail and the settled capsule.
struct ReasoningBoxStyle {
    // The monogram's tint while the assistant thinks, and once it has settled.
    QColor monogramLive;
    QColor monogramSettled;
    QColor capsuleFill;
    QColor capsuleBorder;
    QColor chipFill;
    QColor chipBorder;
    // The steps' text: the muted warm tone, darkened until it reads on the page.
    QColor stepInk;
    TextStyle capsuleLabel;
    TextStyle statusLabel;
    TextStyle stepText;
    TextStyle bulletText;
    TextStyle sourcesHeader;
    TextStyle sourceLabel;
    TextStyle sourceTitle;
    TextStyle chipText;

    static ReasoningBoxStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
