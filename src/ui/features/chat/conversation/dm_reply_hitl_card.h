#pragma once

#include "models/pending_action_snapshot.h"

#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace solmek {

class CleanButton;
class ElidedText;
class KitButton;

// A reply the assistant drafted in a direct-message thread: while pending, the draft with
// Approve and Decline; once handled, one line of what happened that opens to the draft.
class DmReplyHitlCard : public QWidget {
    Q_OBJECT
public:
    struct StatusVisual {
        QString emoji;
        QString label;
        bool operator==(const StatusVisual &) const = default;
    };

    static constexpr qreal dimmedOpacity = 0.55;
    static constexpr int dimMs = 180;
    static constexpr int resolvedQuoteLines = 5;

    DmReplyHitlCard(PendingActionSnapshot snapshot, std::function<void()> onApprove, std::function<void()> onDecline,
                    bool dimmed, QWidget *parent = nullptr);

    const PendingActionSnapshot &snapshot() const { return m_snapshot; }
    // A pending card fades to 55 % (or back) over 180 ms; a resolved one is never dimmed.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }
    bool isPendingCard() const { return m_pending; }
    qreal shownOpacity() const;
    CleanButton *approveButton() const { return m_approve; }
    CleanButton *declineButton() const { return m_decline; }
    // Resolved row: the line that opens it and the draft it shows.
    KitButton *resolvedHeader() const { return m_resolvedHeader; }
    ElidedText *draftText() const { return m_draft; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    static StatusVisual statusVisual(const PendingActionSnapshot &snapshot);

Q_SIGNALS:
    void expansionChanged(bool expanded);

private:
    void buildPending();
    void buildResolved();

    PendingActionSnapshot m_snapshot;
    std::function<void()> m_onApprove;
    std::function<void()> m_onDecline;
    bool m_pending = false;
    bool m_expanded = false;
    bool m_dimmed = false;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QPropertyAnimation *m_fadeAnimation = nullptr;
    CleanButton *m_approve = nullptr;
    CleanButton *m_decline = nullptr;
    KitButton *m_resolvedHeader = nullptr;
    QWidget *m_resolvedBody = nullptr;
    ElidedText *m_draft = nullptr;
};

} // namespace solmek
