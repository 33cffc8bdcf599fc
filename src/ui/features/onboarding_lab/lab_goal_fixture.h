#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek::lab_goals {

// One Goal of a persona's catalogue in the goal pick step.
struct Goal {
    QString id; // unique across personas; a tailored Goal's ends in "-tailored"
    QString title;
    QString why;
    bool forYou = false;
    std::optional<QString> tailoredScope;
    bool currentlyRunning = false;
};

// The catalogue of a persona id: the anchor (where the persona has one) runs exactly when
// reonboarding; ids without a catalogue get none.
QList<Goal> goalsFor(const QString &personaId, bool reonboarding);
// The ids ticked when the step starts: the running Goals when reonboarding, none when fresh.
QSet<QString> seedSelection(const QString &personaId, bool reonboarding);
// The placeholder of the own-goal field.
QString freeFormPlaceholder(const QString &personaId);

} // namespace solmek::lab_goals
