#pragma once

#include "features/dashboard/pressable_widget.h"
#include "kit/kit_button.h"
#include "models/widget_action_queue.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QVBoxLayout;

namespace solmek {

class GlyphButton;

enum class QueueItemPhase { idle, sending, sent };

// A small word beside a row's source ("VIP", "Template", "Reply drafted"): the text in its
// colour on a faint wash of it.
class MiniBadge : public QLabel {
    Q_OBJECT
public:
    MiniBadge(const QString &text, QColor color, QWidget *parent = nullptr);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// The draft's quiet action: the edit glyph and "Edit" on no fill.
class GhostAction : public KitButton {
    Q_OBJECT
public:
    GhostAction(const QString &label, char32_t glyph, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
};

// The draft's main action: its label and an arrow, white on the card's colour.
class AccentAction : public KitButton {
    Q_OBJECT
public:
    AccentAction(const QString &label, QColor color, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// One drafted action: a dot (green once sent), the source with its badges and age, the
// context on one line, and a chevron while idle. A press opens it while idle: the context, a
// note on the thread's history, the draft, "Edit" and the item's own action.
class QueueRow : public PressableWidget {
    Q_OBJECT
public:
    QueueRow(ActionItem item, QColor accent, QueueItemPhase phase, bool expanded, std::function<void()> onToggle,
             std::function<void()> onSend, QWidget *parent = nullptr);
    const ActionItem &item() const { return m_item; }
    bool isExpanded() const { return m_expanded; }
    // Opens or closes from `fromHeight` to the row's own height over 180 ms, its top kept in
    // place, while the chevron makes its half turn.
    void animateFrom(int fromHeight);
    static constexpr int heightAnimationMs = 180;
    static constexpr int chevronTurnMs = 150;

protected:
    // Only an idle row opens or closes.
    void press() override;
    void paintEvent(QPaintEvent *event) override;

private:
    ActionItem m_item;
    QColor m_accent;
    QueueItemPhase m_phase;
    bool m_expanded;
    std::function<void()> m_onToggle;
    class TurningChevron *m_chevron = nullptr;
};

// A bulk operator: its label, a badge with its count and an arrow; muted, without arrow and
// without action at a count of 0.
class BulkOperatorLink : public QWidget {
    Q_OBJECT
public:
    BulkOperatorLink(BulkOperator op, QColor accent, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isActive() const { return m_onTap != nullptr; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// A card's drafted actions: the drafts still to handle, each opening in place (the open rows
// survive new data of the queue), the bulk operators over them, or the queue's text when nothing
// is left. A send is shown only (no request leaves the client): sending, sent after 450 ms
// (200 in a bulk send), gone after 1100 ms (700); a sent draft stays hidden while its content
// is unchanged and the card keeps its state.
class ActionQueueCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int sentAfterMs = 450;
    static constexpr int goneAfterMs = 1100;
    static constexpr int bulkSentAfterMs = 200;
    static constexpr int bulkGoneAfterMs = 700;

    explicit ActionQueueCard(QColor accent, QWidget *parent = nullptr);
    void setQueue(const ActionQueue &queue);
    void toggle(const QString &id);
    const QSet<QString> &expandedIds() const { return m_expanded; }
    QueueItemPhase phaseOf(const QString &id) const { return m_phases.value(id, QueueItemPhase::idle); }

    QList<ActionItem> visibleItems() const;
    static QString contentHash(const ActionItem &item);
    static QList<ActionItem> pickForOperator(const BulkOperator &op, const QList<ActionItem> &visible);
    // "1 draft ready to send. Visual only — no network."
    static QString bulkText(int count);
    void simulateSend(const QString &id, bool bulk = false);
    // The send timeline's timers still to fire; gone with the card.
    int pendingTimers() const { return int(m_timers.size()); }

private:
    void render();
    void renderNow();
    // Runs `step` once after `ms` on the card's clock, unless the card is gone first.
    void after(int ms, std::function<void()> step);
    QCoro::Task<void> confirmBulk(BulkOperator op);

    QColor m_accent;
    ActionQueue m_queue;
    QByteArray m_shown;
    QSet<QString> m_expanded;
    // The row last opened or closed and its height then: its next build animates from there.
    QString m_toggledId;
    int m_toggledFromHeight = -1;
    QHash<QString, QString> m_sentHashes;
    QHash<QString, QueueItemPhase> m_phases;
    std::map<int, std::unique_ptr<QObject>> m_timers;
    int m_nextTimer = 0;
    bool m_renderQueued = false;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace solmek
