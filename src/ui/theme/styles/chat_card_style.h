#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The message cards of the chat: the copy button, the artifact cards and the resolved bar.
struct ChatCardStyle {
    // Copy button: the check that confirms a copy.
    QColor copiedCheck;
    // Artifact card.
    QColor artifactActiveBorder;
    QColor artifactBorder;
    QColor artifactChipFill;
    QColor artifactChipText;
    QColor artifactPillFill;
    TextStyle artifactChip;
    TextStyle artifactTitle;
    TextStyle artifactFileName;
    TextStyle artifactNote;
    ShadowList artifactShadow;
    ShadowList artifactShadowHovered;

    // Resolved interrupt bar.
    QColor resolvedPositive;
    QColor resolvedNegative;
    QColor resolvedPending;
    QColor resolvedLink;
    TextStyle resolvedMark;
    TextStyle resolvedTitle;
    TextStyle resolvedLine;
    TextStyle resolvedTime;
    TextStyle resolvedTag;
    TextStyle resolvedLinkText;

    static ChatCardStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
