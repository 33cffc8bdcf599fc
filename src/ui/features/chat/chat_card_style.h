#pragma once

#include "theme/app_theme.h"

namespace solmek {

// The message cards of the chat: the copy button, the artifact cards, the resolved bar and the
// found-content card.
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

    // Content card: the warm accent of the source name, the quote's bar, the score bands.
    QColor contentSourceName;
    QColor contentQuoteBar;
    QColor scoreHighText;
    QColor scoreHighFill;
    QColor scoreMediumText;
    QColor scoreMediumFill;
    QColor scoreLowText;
    QColor scoreLowFill;
    ShadowList contentShadow;
    // Emphasised labels are lighter in the dark theme.
    TextStyle contentSource;
    TextStyle contentMeta;
    TextStyle contentScore;
    TextStyle contentTitle;
    TextStyle contentBody;
    TextStyle contentQuote;
    TextStyle contentHandle;
    TextStyle contentRule;
    TextStyle contentRuleReason;
    TextStyle contentReasonLabel;

    static ChatCardStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
