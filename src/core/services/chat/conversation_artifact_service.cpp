/*
 * Fetches the artifacts of one conversation and turns every failure into an empty list. The id
 * becomes a path through ConversationService, DioClient does the GET, and artifactsOf() finds the
 * array in the decoded body.
 */
#include "services/chat/conversation_artifact_service.h"

#include "services/chat/conversation_service.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

// A top-level array wins even when empty. toObject() gives an empty object for any other kind of
// value, so an odd body ends in the empty result.
QJsonArray artifactsOf(const QJsonValue &body)
{
    const QJsonObject map = body.toObject();
    const QJsonValue direct = map.value(QStringLiteral("artifacts"));
    if (direct.isArray())
        return direct.toArray();
    const QJsonValue nested = map.value(QStringLiteral("data")).toObject().value(QStringLiteral("artifacts"));
    if (nested.isArray())
        return nested.toArray();
    return {};
}

} // namespace

QCoro::Task<QList<BoundArtifact>> ConversationArtifactService::list(const QObject *owner, QString conversationId)
{
    QList<BoundArtifact> out;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        // Thrown inside the try, so a bad id is logged and answered like a failed request.
        const std::optional<QString> path = ConversationService::conversationPath(conversationId);
        if (!path)
            throw std::invalid_argument("not a conversation id");
        auto request = DioClient::instance().get(DioClient::url(*path + QStringLiteral("/artifacts")), options);
        const DioResponse response = co_await std::move(request);
        for (const QJsonValue &element : artifactsOf(response.data)) {
            if (element.isObject())
                out.append(BoundArtifact::fromJson(element.toObject()));
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ConversationArtifactService] list(") + conversationId +
                                  QStringLiteral(") failed: ") + failureMessage(e);
        // Drops entries already in `out`: an exception at the third leaves none, not two.
        co_return QList<BoundArtifact>();
    }
    co_return out;
}

} // namespace solmek
