/*
 * Holds the steps the onboarding clients share: request options tied to the owner, HTTP statuses
 * turned into typed exceptions, and the forming of bodies, log text and paths. Only options()
 * depends on the object; the rest is static. raiseMapped() belongs inside a catch block, followed
 * by a bare throw for statuses without a rule.
 */
#include "services/records/onboarding_plan_requests.h"

#include "models/state_error.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace solmek {

DioRequestOptions OnboardingPlanRequests::options() const
{
    // An owner that is gone cancels the request at once.
    DioRequestOptions out;
    // The QPointer is null both when no owner was given and when the owner has been destroyed;
    // without the flag the second case would go out as unowned.
    if (m_owned)
        out.ownedBy(m_owner.data());
    return out;
}

void OnboardingPlanRequests::raiseMapped(const DioException &failure, std::initializer_list<StatusRule> rules,
                                         bool dataMessageFirst)
{
    const std::optional<int> status = failure.statusCode();
    if (!status)
        return;
    for (const StatusRule &rule : rules) {
        // The loop relies on raise throwing; if one returned, later rules with the same status
        // would run too.
        if (rule.status == *status)
            rule.raise(errorMessage(failure.body(), dataMessageFirst));
    }
}

std::optional<QString> OnboardingPlanRequests::errorMessage(const QJsonValue &body, bool dataMessageFirst)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    if (dataMessageFirst) {
        const QJsonValue data = object.value(QLatin1String("data"));
        if (data.isObject()) {
            // Once "data" is an object it decides alone: {"data":{},"message":"x"} gives none, not
            // "x".
            const QJsonValue inner = data.toObject().value(QLatin1String("message"));
            return inner.isString() ? std::optional<QString>(inner.toString()) : std::nullopt;
        }
    }
    const QJsonValue message = object.value(QLatin1String("message"));
    return message.isString() ? std::optional<QString>(message.toString()) : std::nullopt;
}

QString OnboardingPlanRequests::printed(const QJsonValue &body)
{
    if (body.isObject())
        return QString::fromUtf8(QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact));
    if (body.isArray())
        return QString::fromUtf8(QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact));
    if (body.isString())
        return body.toString();
    if (body.isNull() || body.isUndefined())
        return QStringLiteral("null");
    // A JSON document holds an array or an object at its root, so a bare number or boolean is
    // wrapped and the brackets cut off: true becomes [true], then true.
    return QString::fromUtf8(QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

DioBody OnboardingPlanRequests::jsonBody(const OrderedJson &json)
{
    // A QJsonObject would sort the keys, so the ordered text is sent as ready bytes with its
    // content type named.
    return DioBody::bytes(json.toByteArray(), QStringLiteral("application/json"));
}

QString OnboardingPlanRequests::withSegment(const QString &prefix, const QString &id, const QString &suffix)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw StateError(QStringLiteral("No id for ") + prefix + QStringLiteral("…") + suffix);
    return prefix + *segment + suffix;
}

} // namespace solmek
