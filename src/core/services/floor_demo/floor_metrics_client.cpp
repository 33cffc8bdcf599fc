/*
 * Sends one GET per fetch() and turns the reply into a FloorLiveMetrics or none. The reply ends in
 * the finished handler, whether it completed, failed or was aborted by the time limit, and that
 * handler calls `done` once.
 */
#include "services/floor_demo/floor_metrics_client.h"

#include "platform/poll_clock.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace solmek {

FloorMetricsClient::FloorMetricsClient(std::optional<DemoFloorHost> host, PollClock &clock, QObject *parent)
    : QObject(parent), m_host(std::move(host)), m_clock(clock)
{
}

FloorMetricsClient::~FloorMetricsClient()
{
    if (m_reply) {
        // abort() emits finished at once, so without the disconnect the handler would call `done`
        // during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void FloorMetricsClient::fetch(std::function<void(std::optional<FloorLiveMetrics>)> done)
{
    if (!m_host) {
        done(std::nullopt);
        return;
    }
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setProxy(QNetworkProxy::NoProxy);
    }
    QNetworkRequest request{QUrl(m_host->metricsUrl())};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = m_network->get(request);
    m_reply = reply;
    // The limit runs on the poll clock; the abort is queued so the tick never ends its own timer.
    m_timeout = m_clock.every(timeoutMs, this, [reply = QPointer<QNetworkReply>(reply)] {
        // The reply may be gone by the time the tick comes; the QPointer then reads null.
        if (reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        // Only the latest reply clears the shared state, so an earlier one that finishes late
        // leaves the newer timer alone. The clearing comes before `done`, which may itself call
        // fetch() and set both members again.
        if (m_reply == reply) {
            m_reply = nullptr;
            m_timeout.reset();
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // With manual redirects a 302 finishes without an error, so the status test is what
        // refuses it. A reply that never got a status reads as 0.
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            done(std::nullopt);
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            done(std::nullopt);
            return;
        }
        done(FloorLiveMetrics::fromJson(document.object(), m_clock.nowMs()));
    });
}

} // namespace solmek
