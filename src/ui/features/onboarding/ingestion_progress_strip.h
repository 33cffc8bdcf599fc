#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace solmek {

class PollClock;
class IngestionCard;

// "What I am learning": one row per connected source and whether its reading waits, runs or is
// done. Given the walker client it reads the status once its page shows, then again 4 s after
// each answer for as long as a connector is queued or learning; once all have settled it stays
// 10 s, fades out over 600 ms and takes no space. An empty answer, which every failed read is,
// ends the reads and shows nothing. On a wide window it is a small dock with a light band
// sweeping over it while something learns and a close control once all have settled; on a
// narrow one a card under its heading. Reads and timers wait while the page is hidden.
class IngestionProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit IngestionProgressStrip(OnboardingWalkerApi api, QWidget *parent = nullptr);
    // Rows that are never read again, for frames and renders.
    explicit IngestionProgressStrip(QList<IngestionConnectorStatus> statuses, QWidget *parent = nullptr);
    ~IngestionProgressStrip() override;

    static constexpr int pollMs = 4000;
    static constexpr int settledHideMs = 10000;
    static constexpr int fadeMs = 600;
    static constexpr int shimmerMs = 1800;
    static constexpr int dockMaxWidth = 260;

    // The clock of the poll and the settle wait (the system's unless a test sets one first).
    void setClock(PollClock &clock);

    // A read waits on the clock.
    bool isPolling() const { return bool(m_pollTimer); }
    bool isReading() const { return m_reading; }
    bool isSettleWaiting() const { return bool(m_settleTimer); }
    bool isShimmering() const;
    bool isFading() const;
    bool isWide() const { return m_wide; }
    // Rows to show: there are some, and neither the close control nor the fade took them away.
    bool wantsShown() const;
    // The dock's close control; null while none is offered.
    QAbstractButton *closeButton() const;
    QLabel *label() const { return m_heading; }
    const QList<IngestionConnectorStatus> &statuses() const { return m_statuses; }
    // What each row says to assistive technology, in order.
    QStringList rowTexts() const;

    // The one-line summary that names the strip for assistive technology.
    static QString messageFor(const QList<IngestionConnectorStatus> &connectors);
    // One row for assistive technology: the label (else the key) and its state in words.
    static QString rowText(const IngestionConnectorStatus &connector);
    // Some connectors, none queued or learning.
    static bool allSettled(const QList<IngestionConnectorStatus> &connectors);

Q_SIGNALS:
    void wantsShownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void build();
    void watchHost();
    bool hostShown() const;
    void startReading();
    void armPoll();
    void armSettle();
    void onHostHidden();
    void onHostShown();
    void checkWidth();
    void syncLayout();
    void syncShimmer();
    void rebuildRows();
    void apply(QList<IngestionConnectorStatus> statuses);
    void setGone(bool dismissed);
    void publish();
    QCoro::Task<void> poll();

    std::optional<OnboardingWalkerApi> m_api;
    PollClock *m_clock = nullptr;
    QList<IngestionConnectorStatus> m_statuses;
    std::unique_ptr<QObject> m_pollTimer;
    std::unique_ptr<QObject> m_settleTimer;
    bool m_reading = false;
    bool m_pollWhenShown = false;
    bool m_settleWhenShown = false;
    bool m_settled = false; // the settle latch: the wait starts at most once
    bool m_dismissed = false;
    bool m_faded = false;
    bool m_wide = false;
    QPointer<QWidget> m_host;
    QLabel *m_heading = nullptr;
    IngestionCard *m_card = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QAbstractButton *m_close = nullptr;
    QVariantAnimation *m_fade = nullptr;
    QVariantAnimation *m_shimmer = nullptr;
};

} // namespace solmek
