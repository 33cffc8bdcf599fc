#include "services/records/memory_api.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <stdexcept>

namespace solmek {

namespace {

QString notePath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw std::invalid_argument("the note id cannot stand in a path");
    return QStringLiteral("/notes/") + *segment;
}

} // namespace

QCoro::Task<MemoryInventory> MemoryApi::getInventory(const QObject *owner, std::optional<QString> search)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        options.queryParameters.append({QStringLiteral("search"), trimmed});
    auto request = DioClient::instance().get(QStringLiteral("/notes/memory"), options);
    const DioResponse response = co_await std::move(request);
    if (!response.data.isObject())
        throw DioException(DioExceptionType::unknown, options,
                           QStringLiteral("Unexpected memory inventory response shape"), response);
    const QJsonValue data = response.data.toObject().value(QLatin1String("data"));
    if (!data.isObject())
        throw DioException(DioExceptionType::unknown, options, QStringLiteral("Memory inventory missing data field"),
                           response);
    const MemoryInventory inventory = MemoryInventory::fromJson(data.toObject());
    co_return inventory;
}

QCoro::Task<void> MemoryApi::updatePlaybook(QString id, QString title, QString content)
{
    const QString path = notePath(id);
    // The server reads the two keys in this order.
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("title"), title).insert(QStringLiteral("content"), content);
    auto request = DioClient::instance().put(
        path, DioBody::text(QString::fromUtf8(body.toByteArray()), QStringLiteral("application/json")),
        DioRequestOptions::forOwner(nullptr));
    co_await std::move(request);
}

QCoro::Task<void> MemoryApi::deleteNote(QString id)
{
    const QString path = notePath(id);
    auto request = DioClient::instance().del(path, {}, DioRequestOptions::forOwner(nullptr));
    co_await std::move(request);
}

} // namespace solmek
