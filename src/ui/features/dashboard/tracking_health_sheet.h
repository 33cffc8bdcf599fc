#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class ElegantButtonBase;

enum class TrackingHealthDecision { acknowledged, paused, reportedBroken };

// "Tracker check-in": one tracker that went quiet or looks broken, accepted as it is, paused,
// or reported broken. Only "broken" (exactly) counts as broken. While a request runs every
// button is disabled; a failure leaves the sheet open with one line of error.
class TrackingHealthSheet : public QWidget {
    Q_OBJECT
public:
    TrackingHealthSheet(QString trackerId, QString title, QString subtitle, QString severity,
                        std::optional<QString> lastError, QWidget *parent = nullptr);

    bool isBroken() const { return m_broken; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> errorText() const { return m_error; }
    // The three buttons, top to bottom.
    const QList<ElegantButtonBase *> &buttons() const { return m_buttons; }

Q_SIGNALS:
    void answered(TrackingHealthDecision decision);

private:
    enum class Step { acknowledge, pause, reportBroken };
    void run(Step step);
    QCoro::Task<void> send(Step step);
    void refresh();

    QString m_trackerId;
    bool m_broken = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    QLabel *m_errorLabel = nullptr;
    QList<ElegantButtonBase *> m_buttons;
};

// Opens the sheet in the kit's modal sheet titled "Tracker check-in"; its answer, or none when
// it was closed another way.
QCoro::Task<std::optional<TrackingHealthDecision>> showTrackingHealthSheet(QWidget *context, QString trackerId,
                                                                           QString title, QString subtitle,
                                                                           QString severity,
                                                                           std::optional<QString> lastError);

} // namespace solmek
