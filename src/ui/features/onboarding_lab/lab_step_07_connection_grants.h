#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QWidget>

namespace solmek {

// One Goal of the connection-grants fixture and the accounts it asks for.
struct GoalConnGroup {
    QString goal;
    QList<ConnectionAsk> asks;
};

// The fixture's groups of a persona id (exact match); none for any other id.
QList<GoalConnGroup> labGoalConnections(const QString &personaId);

// Chip 7: the further accounts each picked Goal asks for.
class Step6ConnectionGrantsContent : public QWidget {
    Q_OBJECT
public:
    Step6ConnectionGrantsContent(const Persona &persona, OnboardingMode mode, QWidget *parent = nullptr);

    // At least one group with a non-empty list of asks.
    static bool hasSomethingToAsk(const QList<GoalConnGroup> &groups);
};

// One Goal's caption and its ask cards.
class GoalGroup : public QWidget {
    Q_OBJECT
public:
    GoalGroup(const GoalConnGroup &group, OnboardingMode mode, QWidget *parent = nullptr);
};

// The card shown when no Goal asks for anything new.
class NothingNewState : public QWidget {
    Q_OBJECT
public:
    explicit NothingNewState(OnboardingMode mode, QWidget *parent = nullptr);
};

} // namespace solmek
