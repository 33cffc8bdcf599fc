#include "services/records/setup_session_service.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"

#include <QDebug>

namespace solmek {

QCoro::Task<SetupSessionHandle> SetupSessionService::openSession(QJsonObject context, SetupKind kind,
                                                                 SetupOriginHint originHint)
{
    try {
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("kind"), toWire(kind)).insert(QStringLiteral("originHint"), toWire(originHint));
        if (!context.isEmpty())
            body.insert(QStringLiteral("context"), context);
        auto request = DioClient::instance().post(
            QStringLiteral("/setup/sessions"), DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = response.data.toObject().value(QStringLiteral("data"));
        const QJsonValue conversationId = data.toObject().value(QStringLiteral("conversationId"));
        if (!data.isObject() || !conversationId.isString() || conversationId.toString().isEmpty())
            throw SetupSessionException(QStringLiteral("Empty response from setup session open"));
        SetupSessionHandle handle;
        handle.conversationId = conversationId.toString();
        const QJsonValue draft = data.toObject().value(QStringLiteral("draftEntityId"));
        if (draft.isString())
            handle.draftEntityId = draft.toString();
        co_return handle;
    } catch (const SetupSessionException &e) {
        qDebug().noquote() << QStringLiteral("[SetupSessionService] openSession failed: ") + e.message();
        throw;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[SetupSessionService] openSession failed: ") + failureMessage(e);
        throw SetupSessionException(QStringLiteral("Couldn't open setup session — try again?"));
    }
}

} // namespace solmek
