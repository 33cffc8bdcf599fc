#pragma once

#include "kit/kit_button.h"
#include "models/analytics/ad_metrics.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace solmek {

class PollClock;

// The mark beside a campaign, ad set or ad that a platform rejected or flagged: resting the
// pointer on it for 400 ms explains the rejection in a tooltip above it; pressing it opens the
// detail dialog. Assistive technology reads it as a button named by the tooltip's text.
class RejectionIndicator : public KitButton {
    Q_OBJECT
public:
    // `clock` (kept, may be null for the system's) times the tooltip's delay.
    explicit RejectionIndicator(AdRejection rejection, QWidget *parent = nullptr, PollClock *clock = nullptr);
    ~RejectionIndicator() override;

    const AdRejection &rejection() const { return m_rejection; }
    // plainEnglish, then "Try: " and the suggested action after a blank line when there is one.
    static QString tooltipText(const AdRejection &rejection);

    // The tooltip while shown, else null.
    QWidget *tooltip() const { return m_tooltip; }
    bool isTooltipPending() const { return bool(m_wait); }
    // Shows the tooltip now (pictures).
    void showTooltipNow();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void hideTooltip();
    void showDetails();

    AdRejection m_rejection;
    PollClock *m_clock;
    std::unique_ptr<QObject> m_wait;
    QPointer<QWidget> m_tooltip;
};

// The detail dialog of a rejection: "Heads up — there's an issue", the plain words, what to try
// when there is something, the platform's own code and "Got it". Completes when closed.
QCoro::Task<void> showRejectionDetails(QWidget *context, AdRejection rejection);

} // namespace solmek
