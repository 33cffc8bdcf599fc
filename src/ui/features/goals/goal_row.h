#pragma once

#include "kit/elegant_tone.h"
#include "kit/kit_button.h"
#include "models/goal.h"
#include "models/strategy.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;

// "Pending", "Active", "Off pace", "On pace", "Achieved", "Abandoned" and their tones.
QString goalStatusLabel(GoalStatus status);
ElegantTone goalStatusTone(GoalStatus status);
// The goals page's own tones of a strategy's status (its labels are the record's).
ElegantTone goalsPageStrategyTone(StrategyStatus status);

// The small pill under a goal that starts a strategy chat.
class GoalPillButton : public KitButton {
    Q_OBJECT
public:
    GoalPillButton(const QString &label, char32_t glyph, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
};

// One strategy under its goal: the name on one line and its status; a press opens it. The
// tint deepens while the pointer is over it.
class StrategyInlineCard : public KitButton {
    Q_OBJECT
public:
    explicit StrategyInlineCard(Strategy strategy, QWidget *parent = nullptr);

    const Strategy &strategy() const { return m_strategy; }
    ElegantToneChip *chip() const { return m_chip; }
    ElidedText *nameText() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void stateChanged() override;

private:
    Strategy m_strategy;
    ElidedText *m_name = nullptr;
    ElegantToneChip *m_chip = nullptr;
    QVariantAnimation *m_hover = nullptr;
    qreal m_tint = 0;
};

// The card of one goal: its name, status, anchor, target and horizon, and the strategies that
// serve it with the way to start (or restart) a strategy chat for it.
class GoalRow : public QWidget {
    Q_OBJECT
public:
    GoalRow(Goal goal, QList<Strategy> strategies, QWidget *parent = nullptr);

    const Goal &goal() const { return m_goal; }
    bool hasStrategy() const { return !m_strategies.isEmpty(); }
    QString displayName() const;

    ElidedText *nameText() const { return m_name; }
    ElegantToneChip *statusChip() const { return m_status; }
    ElidedText *anchorText() const { return m_anchor; }
    ElidedText *targetText() const { return m_target; }
    ElidedText *headingText() const { return m_heading; }
    GoalPillButton *pillButton() const { return m_pill; }
    GlyphButton *menuButton() const { return m_menu; }
    QList<StrategyInlineCard *> strategyCards() const { return m_cards; }
    ElidedText *noStrategiesText() const { return m_none; }

Q_SIGNALS:
    // "Strategize" (no strategies yet) or "Restrategize".
    void strategizeRequested();
    void restrategizeRequested();
    void strategyOpened(const QString &strategyId);
    void menuRequested();

private:
    Goal m_goal;
    QList<Strategy> m_strategies;
    ElidedText *m_name = nullptr;
    ElegantToneChip *m_status = nullptr;
    ElidedText *m_anchor = nullptr;
    ElidedText *m_target = nullptr;
    ElidedText *m_heading = nullptr;
    GoalPillButton *m_pill = nullptr;
    GlyphButton *m_menu = nullptr;
    QList<StrategyInlineCard *> m_cards;
    ElidedText *m_none = nullptr;
};

} // namespace solmek
