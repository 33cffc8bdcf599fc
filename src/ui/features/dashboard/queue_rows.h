#pragma once

#include "models/widget_action_queue.h"

#include <QColor>
#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

class GlyphButton;

enum class QueueItemPhase { idle, sending, sent };

// One drafted action: a dot (green once sent), the source with its badges and age, the
// context on one line, and a chevron while idle. A press opens it while idle: the context, a
// note on the thread's history, the draft, "Edit" and the item's own action.
class QueueRow : public QWidget {
    Q_OBJECT
public:
    QueueRow(ActionItem item, QColor accent, QueueItemPhase phase, bool expanded, std::function<void()> onToggle,
             std::function<void()> onSend, QWidget *parent = nullptr);
    const ActionItem &item() const { return m_item; }
    bool isExpanded() const { return m_expanded; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    ActionItem m_item;
    QueueItemPhase m_phase;
    bool m_expanded;
    std::function<void()> m_onToggle;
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

private:
    std::function<void()> m_onTap;
};

// The least form of a card's action queue: the drafts still to handle, each opening in place
// (the open rows survive new data of the queue), the bulk operators over them, or the queue's
// text when nothing is left. Sending and bulk sending come with the queue card's own state.
class ActionQueueBlock : public QWidget {
    Q_OBJECT
public:
    explicit ActionQueueBlock(QColor accent, QWidget *parent = nullptr);
    void setQueue(const ActionQueue &queue);
    void toggle(const QString &id);
    const QSet<QString> &expandedIds() const { return m_expanded; }

private:
    void render();

    QColor m_accent;
    ActionQueue m_queue;
    QByteArray m_shown;
    QSet<QString> m_expanded;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace solmek
