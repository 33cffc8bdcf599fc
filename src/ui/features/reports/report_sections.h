#pragma once

#include "kit/elegant_tone.h"
#include "models/reports/report_detail.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace solmek {

// The words and tones the report page derives from a report's values.
namespace ReportLabels {

// "Generated " follows it: "just now" under a minute (and for a time ahead), then whole
// minutes, hours, days, weeks (under 30 days), months (30-day) or years "ago".
QString timeAgo(const QDateTime &generatedAt, const QDateTime &now);
// "3d to go", "overdue 2d", "today"; from the days given, else the horizon end; none without.
std::optional<QString> horizonLabel(const GoalProgressItem &goal, const QDateTime &now);
// The metric name and its target, joined by "  ·  ".
QString metricLine(const GoalProgressItem &goal);
// 12 for a whole value, else 12.50.
QString formatNumber(double value);
ElegantTone goalTone(const QString &status);
ElegantTone sentimentTone(const QString &sentiment);
// "1 pending action resolved  ·  3 tasks completed"; empty with neither above 0.
QString countersLine(const WhatMoved &moved);
QString whoElseCaption(WhoElseMovedFraming framing);
QString nextActionsCaption(ReportPeriod period);
// The relationship chip ("Rival", "Vendor", "Dependency") and its tone, none for the rest.
std::optional<std::pair<QString, ElegantTone>> relationshipChip(const QString &relationship);
std::pair<QString, ElegantTone> actionChip(NextWeekActionTone tone);
// "success", "warning" ... as a screen reader says the tone.
QString toneWord(ElegantTone tone);

} // namespace ReportLabels

// The views of a report's sections. `open` pushes an in-app route; ids enter it as one
// encoded segment, and a row whose id cannot opens nothing.
namespace ReportSections {

using Open = std::function<void(const QString &route)>;

bool whatImSeeingHasContent(const WhatImSeeing &seeing);

QWidget *whatImSeeing(const WhatImSeeing &seeing);
QWidget *whereYouStand(const WhereYouStand &stand, const QDateTime &now, const Open &open);
QWidget *whatMoved(const WhatMoved &moved, const Open &open);
QWidget *whoElseMoved(const WhoElseMoved &others);
QWidget *whatIdDoNext(const WhatIdDoNext &next, ReportPeriod period);

// Whole-page views.
QWidget *loadingSkeleton();
QWidget *errorState(const std::function<void()> &retry);
QWidget *contentMissingCard();
QWidget *allSectionsEmptyCard();
QWidget *generatedAtFooter(const QDateTime &generatedAt, const QDateTime &now);

} // namespace ReportSections

} // namespace solmek
