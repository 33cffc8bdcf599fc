#pragma once

#include "theme/app_theme.h"

namespace solmek {

// Looks shared by the pages that list what the assistant keeps for the user (sources,
// check-ins, subjects): their cards and dialogs.
struct KeptListStyle {
    static constexpr int cardPadding = 16;
    static constexpr int cardGap = 12;
    static constexpr int detailLabelWidth = 96;
    static constexpr int primaryHeight = 44;
    static constexpr int dialogGap = 12;

    TextStyle heading;
    TextStyle body;
    TextStyle small;
    TextStyle smallStrong;
    QColor warning;
    QColor critical;
    // The confirming button of a removal dialog.
    TextStyle removeLabel;
    QColor removeInk;

    static KeptListStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
