/*
 * Opens a setup session with one POST and turns the reply's "data" map into a SetupSessionHandle.
 * The body is built as OrderedJson and sent as ready-made bytes. Standard exceptions raised on the
 * way are logged and leave as SetupSessionException, either unchanged or replaced by one fixed
 * sentence.
 */
#include "services/records/setup_session_service.h"

#include "models/ordered_json.h"
#include "models/proposal_spec_json.h"
#include "services/http/dio_client.h"

#include <QDebug>

#include <stdexcept>

namespace solmek {

namespace {

// An id as text: a number as its digits; a list or a map cannot be one.
QString idText(const QJsonValue &value)
{
    // An absent or null id is no error: the handle then carries an empty conversationId, which the
    // caller has to expect.
    if (value.isNull() || value.isUndefined())
        return QString();
    // openSession catches this in its general handler, so the caller sees the retry sentence
    // without a status, not this text.
    if (value.isArray() || value.isObject())
        throw std::runtime_error("conversationId is not a scalar");
    return proposaljson::printed(value);
}

} // namespace

QString SetupSessionException::toString() const
{
    const QString status = m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null");
    return QStringLiteral("SetupSessionException(") + status + QStringLiteral("): ") + message();
}

QCoro::Task<SetupSessionHandle> SetupSessionService::openSession(OrderedJson context, SetupKind kind,
                                                                 SetupOriginHint originHint)
{
    try {
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("kind"), toWire(kind)).insert(QStringLiteral("originHint"), toWire(originHint));
        // A plain map given as the context counts as well as an ordered one.
        if (!context.toJsonObject().isEmpty())
            body.insert(QStringLiteral("context"), context);
        DioRequestOptions options;
        options.failureShownByView();
        // Sent as bytes because a QJsonObject keeps its keys sorted and would lose the caller's
        // order.
        auto request = DioClient::instance().post(
            QStringLiteral("/setup/sessions"), DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")),
            std::move(options));
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = response.data.toObject().value(QStringLiteral("data"));
        if (!response.data.isObject() || !data.isObject())
            throw SetupSessionException(QStringLiteral("Empty response from setup session open"), response.statusCode);
        SetupSessionHandle handle;
        handle.conversationId = idText(data.toObject().value(QStringLiteral("conversationId")));
        const QJsonValue draft = data.toObject().value(QStringLiteral("draftEntityId"));
        // Only text is taken; a number leaves the draft id unset, whereas conversationId accepts
        // one.
        if (draft.isString())
            handle.draftEntityId = draft.toString();
        co_return handle;
    } catch (const SetupSessionException &e) {
        // This handler must stay ahead of the std::exception one: the type derives from
        // std::runtime_error, and the general handler would replace its message and drop its
        // status.
        qDebug().noquote() << QStringLiteral("[SetupSessionService] openSession failed: ") + e.message();
        throw;
    } catch (const std::exception &e) {
        // The real cause survives only in this log line, as the exception thrown next holds just
        // the fixed sentence.
        qDebug().noquote() << QStringLiteral("[SetupSessionService] openSession failed: ") + failureMessage(e);
        throw SetupSessionException(QStringLiteral("Couldn't open setup session — try again?"));
    }
}

} // namespace solmek
