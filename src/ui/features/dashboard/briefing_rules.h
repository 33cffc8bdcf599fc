#pragma once

#include "models/home_widget.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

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

} // namespace BriefingRules

} // namespace solmek
