#pragma once

#include <QCoro/QCoroTask>
#include <QNetworkInformation>
#include <QObject>
#include <QStringList>

namespace solmek {

// Watches the network state and records whether the machine is offline. The platform's
// state is read as "connectivity results": a list of connection kinds ("ethernet", "wifi",
// "mobile", "bluetooth", "other", or "none" when the platform reports no connection).
class ConnectivityService : public QObject {
    Q_OBJECT
public:
    static ConnectivityService &instance();

    // Reads the current state and subscribes to changes for the rest of the process; a second
    // call does nothing. Fails when the platform offers no connectivity backend.
    QCoro::Task<void> init();

    bool isDisconnected() const { return m_disconnected; }
    QStringList lastResults() const { return m_results; }

    static QStringList resultsFor(QNetworkInformation::Reachability reachability,
                                  QNetworkInformation::TransportMedium medium);
    // Disconnected when there are no results or every one is "none".
    static bool isDisconnectedFor(const QStringList &results);

Q_SIGNALS:
    void changed();

private:
    explicit ConnectivityService(QObject *parent = nullptr) : QObject(parent) {}
    QStringList currentResults() const;
    void onPlatformChange();

    QNetworkInformation *m_monitor = nullptr;
    bool m_started = false;
    bool m_disconnected = false;
    QStringList m_results;
};

} // namespace solmek
