/*
 * Lists the skill catalog and switches single skills on or off through the shared DioClient. Both
 * calls pass the reply through objectBody and build items from its "data". They differ on missing
 * data: the listing returns an empty list, while the switch throws. Failures are logged and
 * rethrown.
 */
#include "services/records/skill_repository.h"

#include "models/json_record_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

namespace {

// Any one of three signs is enough: "success" as a real true, "status" equal to "success", or a
// "data" that is not null. So {"data": []} counts, while {"success": "true"} alone does not.
bool countsAsSuccess(const QJsonObject &body)
{
    return body.value(QLatin1String("success")).toBool(false) ||
           body.value(QLatin1String("status")).toString() == QLatin1String("success") ||
           (body.contains(QLatin1String("data")) && !body.value(QLatin1String("data")).isNull());
}

QJsonObject objectBody(const QJsonValue &body)
{
    // A null or absent body passes and reads as an empty map; a list, text or number throws.
    if (!body.isObject() && !body.isNull() && !body.isUndefined())
        throw JsonRecordError(QStringLiteral("The skills answer is not an object"));
    return body.toObject();
}

} // namespace

QCoro::Task<QList<SkillCatalogItem>> SkillRepository::list(const QObject *owner)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/skills"), options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = objectBody(response.data);
        QList<SkillCatalogItem> skills;
        const QJsonValue data = body.value(QLatin1String("data"));
        // Without "data" the payload is the body itself, which is a map and so fails the isArray()
        // test below: the result is an empty list, not an error.
        const QJsonValue payload = data.isUndefined() || data.isNull() ? QJsonValue(body) : data;
        if (countsAsSuccess(body) && payload.isArray()) {
            for (const QJsonValue &entry : payload.toArray()) {
                // One element that is not a map fails the whole listing; none are skipped.
                if (!entry.isObject())
                    throw JsonRecordError(QStringLiteral("A skill is not an object"));
                skills.append(SkillCatalogItem::fromJson(entry.toObject()));
            }
        }
        co_return skills;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[SkillRepository] list error: ") + failureMessage(e);
        throw;
    }
}

QCoro::Task<SkillCatalogItem> SkillRepository::setEnabled(QString key, bool enabled)
{
    const DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
    try {
        // Encoded inside the try so that a refused key is logged like any other failure, and
        // before a request exists.
        const std::optional<QString> segment = entityIdPathSegment(key);
        if (!segment)
            throw std::invalid_argument("invalid skill key");
        const QString path = QStringLiteral("/skills/") + *segment;
        const QJsonObject json{{QStringLiteral("isEnabled"), enabled}};
        auto request = DioClient::instance().patch(path, DioBody::json(json), options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue data = objectBody(response.data).value(QLatin1String("data"));
        // The caller is promised an updated item, so a reply such as {"success": true} with no
        // "data" map is a failure here. The key is a by-value parameter and still valid after the
        // suspension.
        if (!data.isObject())
            throw std::runtime_error((QStringLiteral("Empty response from PATCH /skills/") + key).toStdString());
        const SkillCatalogItem item = SkillCatalogItem::fromJson(data.toObject());
        co_return item;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[SkillRepository] setEnabled error: ") + failureMessage(e);
        throw;
    }
}

} // namespace solmek
