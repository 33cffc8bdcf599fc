#pragma once

#include "kit/kit_button.h"
#include "models/onboarding/strategize.h"

#include <QList>
#include <QScrollArea>

#include <functional>

namespace solmek {

// One goal's round dot: its state in colour and glyph, its name and state for the tooltip and
// for assistive technology.
class GoalDot : public KitButton {
    Q_OBJECT
public:
    GoalDot(const StrategizeGoalEntry &goal, int number, bool active, QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    // "Locked in", "Skipped", "Planning with you" or "Ready to plan".
    static QString stateWords(const StrategizeGoalEntry &goal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StrategizeGoalEntry m_goal;
    int m_number;
    bool m_active;
};

// The goals as a horizontally scrolling row of dots; a tapped dot hands its index on.
class GoalDotsRow : public QScrollArea {
    Q_OBJECT
public:
    GoalDotsRow(const QList<StrategizeGoalEntry> &goals, int activeIndex, std::function<void(int)> onTap,
                QWidget *parent = nullptr);

    const QList<GoalDot *> &dots() const { return m_dots; }
    QSize sizeHint() const override;

private:
    QList<GoalDot *> m_dots;
};

} // namespace solmek
