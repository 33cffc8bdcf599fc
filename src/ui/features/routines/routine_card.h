#pragma once

#include "kit/elegant_card.h"
#include "kit/elegant_tone.h"
#include "models/routine.h"

#include <QDateTime>
#include <QList>

class QLabel;

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;

// What a check-in's card shows and offers.
namespace routine_texts {

struct Chip {
    QString label;
    ElegantTone tone;
};
Chip statusChip(RoutineStatus status);

enum class Action { pause, resume, runNow, remove };
QList<Action> menuActions(RoutineStatus status);
QString actionLabel(Action action);

// The cadence in words, " · ", and "Last run 3h ago" or "Not run yet".
QString scheduleLine(const Routine &routine, const QDateTime &now);

} // namespace routine_texts

// One scheduled check-in: its name, state, schedule and last run, and a "Manage" button that
// asks for its menu.
class RoutineCard : public ElegantCard {
    Q_OBJECT
public:
    RoutineCard(Routine routine, const QDateTime &now, QWidget *parent = nullptr);

    const Routine &routine() const { return m_routine; }
    GlyphButton *manageButton() const { return m_manage; }
    ElegantToneChip *chip() const { return m_chip; }
    ElidedText *name() const { return m_name; }
    ElidedText *scheduleLine() const { return m_schedule; }
    // Null when the last run finished.
    QLabel *errorLine() const { return m_error; }

Q_SIGNALS:
    void manageRequested();

private:
    Routine m_routine;
    GlyphButton *m_manage = nullptr;
    ElegantToneChip *m_chip = nullptr;
    ElidedText *m_name = nullptr;
    ElidedText *m_schedule = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace solmek
