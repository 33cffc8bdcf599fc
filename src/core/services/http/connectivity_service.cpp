/*
 * Translates the platform's reachability and transport medium into a list of connection kinds and
 * an offline flag. init() has to run first: it loads a backend, records the starting state and
 * connects the platform's signals to onPlatformChange(). From then on each platform signal reads
 * the state afresh, replaces both stored values and emits changed().
 */
#include "services/http/connectivity_service.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

ConnectivityService &ConnectivityService::instance()
{
    // Allocated once and not deleted, so no destructor runs while the process shuts down.
    static ConnectivityService *service = new ConnectivityService();
    return *service;
}

QStringList ConnectivityService::resultsFor(QNetworkInformation::Reachability reachability,
                                            QNetworkInformation::TransportMedium medium)
{
    using R = QNetworkInformation::Reachability;
    using M = QNetworkInformation::TransportMedium;
    // Reachability decides first: a disconnected machine gives "none" even if a medium is still
    // reported. Local or site reachability counts as connected.
    if (reachability == R::Disconnected)
        return {QStringLiteral("none")};
    switch (medium) {
    case M::Ethernet: return {QStringLiteral("ethernet")};
    case M::WiFi: return {QStringLiteral("wifi")};
    case M::Cellular: return {QStringLiteral("mobile")};
    case M::Bluetooth: return {QStringLiteral("bluetooth")};
    case M::Unknown: break;
    }
    // Reachable (or not known to be unreachable) over a medium the platform does not name.
    return {QStringLiteral("other")};
}

bool ConnectivityService::isDisconnectedFor(const QStringList &results)
{
    for (const QString &kind : results) {
        if (kind != QLatin1String("none"))
            return false;
    }
    return true;
}

QStringList ConnectivityService::currentResults() const
{
    // Needs m_monitor, which init() sets before its first call here.
    return resultsFor(m_monitor->reachability(), m_monitor->transportMedium());
}

QCoro::Task<void> ConnectivityService::init()
{
    if (m_started)
        co_return;
    // A backend loaded earlier in the process is used as it is.
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend()) {
        // The platform's default (NetworkManager on Linux) may not run; any other backend will do.
        for (const QString &name : QNetworkInformation::availableBackends()) {
            if (QNetworkInformation::loadBackendByName(name))
                break;
        }
    }
    // Thrown before m_started is set, so a later init() tries again.
    if (!QNetworkInformation::instance())
        throw std::runtime_error("no connectivity backend available");
    m_monitor = QNetworkInformation::instance();
    m_started = true;

    // The signals report only later changes, so the starting state is read here and announced by
    // the changed() at the end.
    m_results = currentResults();
    m_disconnected = isDisconnectedFor(m_results);
    qDebug().noquote() << QStringLiteral("[ConnectivityService] Initial state: ") +
                              (m_disconnected ? QStringLiteral("disconnected") : QStringLiteral("connected"));

    // One network switch can alter both properties and so run the handler twice; changed() may
    // therefore come with the same results as before.
    connect(m_monitor, &QNetworkInformation::reachabilityChanged, this, &ConnectivityService::onPlatformChange);
    connect(m_monitor, &QNetworkInformation::transportMediumChanged, this, &ConnectivityService::onPlatformChange);
    qDebug().noquote() << QStringLiteral("[ConnectivityService] Started monitoring connectivity");
    Q_EMIT changed();
}

void ConnectivityService::onPlatformChange()
{
    const QStringList results = currentResults();
    const bool disconnected = isDisconnectedFor(results);
    qDebug().noquote() << QStringLiteral("[ConnectivityService] Connectivity changed: [") +
                              results.join(QStringLiteral(", ")) + QStringLiteral("] (disconnected: ") +
                              (disconnected ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')');
    // Both values are replaced before the signal, so a slot that reads them sees the new state.
    m_results = results;
    m_disconnected = disconnected;
    Q_EMIT changed();
}

} // namespace solmek
