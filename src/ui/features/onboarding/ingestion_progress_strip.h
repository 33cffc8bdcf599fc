#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;

namespace solmek {

// A small card that says what the assistant is learning from the connected sources. Given the
// walker client it reads the ingestion status itself, again every 4 s while a connector is
// "queued" or "learning", and hides 10 s after all have settled (or at once when there are none).
class IngestionProgressStrip : public QWidget {
    Q_OBJECT
public:
    explicit IngestionProgressStrip(const QString &message, QWidget *parent = nullptr);
    explicit IngestionProgressStrip(OnboardingWalkerApi api, QWidget *parent = nullptr);

    static constexpr int pollMs = 4000;
    static constexpr int settledHideMs = 10000;
    bool isPolling() const;
    // False while a strip that reads for itself has nothing to say.
    bool wantsShown() const { return m_wanted; }
    static QString messageFor(const QList<IngestionConnectorStatus> &connectors);

    void setMessage(const QString &message);
    QLabel *label() const { return m_label; }

Q_SIGNALS:
    void wantsShownChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build(const QString &message);
    void want(bool shown);
    QCoro::Task<void> read();

    std::optional<OnboardingWalkerApi> m_api;
    QLabel *m_label = nullptr;
    QTimer *m_poll = nullptr;
    QTimer *m_hide = nullptr;
    bool m_wanted = true;
};

} // namespace solmek
