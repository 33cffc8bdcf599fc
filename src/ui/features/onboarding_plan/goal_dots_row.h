#pragma once

#include "kit/kit_button.h"
#include "models/onboarding/strategize.h"

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QTimer>

#include <functional>

class QVariantAnimation;

namespace solmek {

// One goal's round dot: its state in colour and glyph, its name and state for the tooltip and
// for assistive technology. A new state moves size and colours over a short animation.
class GoalDot : public KitButton {
    Q_OBJECT
public:
    GoalDot(const StrategizeGoalEntry &goal, bool active, QWidget *parent = nullptr);

    const StrategizeGoalEntry &goal() const { return m_goal; }
    bool isActive() const { return m_active; }
    void setGoal(const StrategizeGoalEntry &goal, bool active);
    // The drawn side of the dot once any animation ends: 36 for a vigilance goal, else 32.
    int dotSide() const;
    // "Locked in", "Skipped", "Planning with you" or "Ready to plan".
    static QString stateWords(const StrategizeGoalEntry &goal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        qreal side = 0;
        QColor fill;
        QColor border;
        qreal borderWidth = 0;
        QColor glyph;
        QColor shadow;
    };
    Look targetLook() const;
    void describe();

    StrategizeGoalEntry m_goal;
    bool m_active;
    Look m_from;
    Look m_to;
    qreal m_progress = 1;
    QVariantAnimation *m_move = nullptr;
    QTimer m_tipDelay;
};

// The goals as a horizontally scrolling row of dots, 8 apart; a tapped dot hands its index on.
class GoalDotsRow : public QScrollArea {
    Q_OBJECT
public:
    GoalDotsRow(const QList<StrategizeGoalEntry> &goals, int activeIndex, std::function<void(int)> onTap,
                QWidget *parent = nullptr);

    // The same goals in a new state move their dots; another list builds the row anew.
    void setGoals(const QList<StrategizeGoalEntry> &goals, int activeIndex);
    const QList<GoalDot *> &dots() const { return m_dots; }
    QSize sizeHint() const override;

private:
    void build(const QList<StrategizeGoalEntry> &goals, int activeIndex);

    std::function<void(int)> m_onTap;
    QList<GoalDot *> m_dots;
};

} // namespace solmek
