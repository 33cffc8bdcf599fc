#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace solmek {

// "What I am learning": one row per connected source and how far its reading has got. Given the
// walker client it reads the ingestion status itself, again every 4 s while a connector is
// "queued" or "learning" and the page that holds it is shown (a hidden page is read again when
// it comes back), and hides 10 s after all have settled, or at once when there are none.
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
    // The one-line summary that names the strip for assistive technology.
    static QString messageFor(const QList<IngestionConnectorStatus> &connectors);
    // One row's text: the label (else the connector), its state in words, and the count.
    static QString rowText(const IngestionConnectorStatus &connector);

    void setMessage(const QString &message);
    QLabel *label() const { return m_label; }
    QStringList rowTexts() const;

Q_SIGNALS:
    void wantsShownChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void build(const QString &message);
    void want(bool shown);
    void watchHost();
    bool hostShown() const;
    void showRows(const QList<IngestionConnectorStatus> &connectors);
    QCoro::Task<void> read();

    std::optional<OnboardingWalkerApi> m_api;
    QLabel *m_label = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QTimer *m_poll = nullptr;
    QTimer *m_hide = nullptr;
    QPointer<QWidget> m_host;
    bool m_wanted = true;
    bool m_active = false;        // the last read had a connector queued or learning
    bool m_readWhenShown = false; // a poll fell due while the host was hidden
};

} // namespace solmek
