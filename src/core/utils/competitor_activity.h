#pragma once

#include "models/competitor.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// How one competitor's channels and activity read: labels, links, ages and the filter.

// "X", "LinkedIn", "Facebook" …; an unknown platform as stored.
QString competitorPlatformLabel(const QString &platform);
// The public profile of an account ("https://x.com/<handle>" …); none for Facebook and any
// platform without a known address.
std::optional<QString> competitorProfileUrl(const CompetitorAccount &account);
// "Tweet", "News mention", "YouTube video", else "Post".
QString competitorSourceLabel(const QString &source);
// "just now", "5m ago", "3h ago", "2d ago", "1w ago" (to 34 days), else "<days / 30>mo ago".
QString competitorRelativeTime(const QDateTime &createdAt, const QDateTime &now);
// The window in whole days, halves away from zero (36 h: 2).
int competitorWindowDays(int hours);
// "· last 30 days", "· last 1 day".
QString competitorWindowText(int hours);
// A filter chip's label: "All", "X", "YouTube", "News", else the platform upper-cased.
QString competitorFilterLabel(const QString &platform);
// "ALL", then the items' platforms upper-cased, each once, in first-seen order; empty without
// a detail.
QStringList competitorActivityPlatforms(const QList<CompetitorActivityItem> &activity);
// The items of `platform` ("ALL": every one), in their order.
QList<CompetitorActivityItem> competitorFilteredActivity(const QList<CompetitorActivityItem> &activity,
                                                         const QString &platform);
// "3 channels tracked across 2 platforms".
QString competitorTrackedLine(const CompetitorPerson &person);

} // namespace solmek
