#pragma once

#include "models/home_widget.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// How the briefing reads the shown cards: the hero, the two bands and the module colours.
namespace BriefingRules {

struct RailEntry {
    HomeWidget card;
    int count = 0;
    QString label;
    std::optional<QString> subtitle;
    bool hero = false;
};

// h = h * 31 + code point, kept to 31 bits.
quint32 paletteHash(const QString &text);
const QList<QColor> &modulePalette();
// The shape id's last dotted part with "-" as "_", else the card id.
QString moduleIdOf(const HomeWidget &card);
bool isWaitingModule(const QString &moduleId);
// The band label of a module, else the card's title.
QString labelFor(const QString &moduleId, const HomeWidget &card);
// None for a card with no rows, no queue items and no stats.
std::optional<RailEntry> tryBuildEntry(const HomeWidget &card);
// The band row of any card: a card tryBuildEntry refuses still gets one, with no count, so a
// briefing of cards is never blank.
RailEntry entryFor(const HomeWidget &card);
// Index of the hero: a critical first suggestion at once, else the first warning, else the first
// analysed card with rows, else the first card with queue items; -1 for none.
int pickHero(const QList<HomeWidget> &cards);
// Distinct colours for the first twelve modules, then shared, never with the one just before.
QHash<QString, QColor> assignModuleColors(const QList<HomeWidget> &cards);
QColor colorForModule(const QString &moduleId, const QHash<QString, QColor> &colors);
// The first goals card with rows, -1 for none.
int goalsIndex(const QList<HomeWidget> &cards);

// The hero's title: a critical or warning first suggestion, else the first row, else the first
// suggestion, else the analysis headline, else the card's title.
QString heroTitle(const HomeWidget &hero);
// "What I am seeing": the headline and two bullets; without any, the card's subtitle and the
// first row's subtitle; at most three lines.
QStringList seeingLines(const HomeWidget &hero);
// "What I would do next": the first suggestion's description, when it has one.
std::optional<QString> doingNextLine(const HomeWidget &hero);

// How a goal row's status reads; a missing or non-text status counts as "active".
enum class GoalTone { quiet, active, onTrack, behind };
struct GoalStatus {
    std::optional<QString> label;
    // quiet: the tertiary text colour.
    GoalTone tone = GoalTone::quiet;
};
GoalStatus goalStatus(const HomeWidgetPreviewItem &row);
// Whole days from `now` to the row's "horizonEnd", truncated toward zero: "3d to go", "today",
// "overdue 2d"; none without a readable horizon.
std::optional<QString> daysToHorizonLabel(const HomeWidgetPreviewItem &row, const QDateTime &now);
// The anchor subject whose latest report a goal row opens, when it names one.
std::optional<QString> goalAnchorSubject(const HomeWidgetPreviewItem &row);

} // namespace BriefingRules

} // namespace solmek
