#pragma once

#include "models/decision.h"
#include "theme/app_theme.h"

#include <QColor>

class QWidget;

namespace solmek {

// Looks of the decision editor: its section cards, its choice chips and their colours.
struct DecisionEditStyle {
    TextStyle sectionTitle;
    TextStyle sectionSubtitle;
    TextStyle chip;
    TextStyle notFoundTitle;
    int cardPadding = 0;
    int sectionGap = 0;
    int chipHeight = 0;
    int chipPadding = 0;
    int skeletonTitleWidth = 0;
    int skeletonTitleHeight = 0;
    int skeletonBlockHeight = 0;
    int notFoundIcon = 0;

    static DecisionEditStyle get();

    // The condition's title in purple, the action's in the accent.
    static QColor conditionTitle(const QWidget *context);
    static QColor actionTitle(const QWidget *context);
    static QColor priorityColor(DecisionPriority priority, const QWidget *context);
    static QColor statusColor(DecisionStatus status, const QWidget *context);
};

} // namespace solmek
