/*
 * Brings paged replies into one shape before PaginatedResponse reads them, and shortens type names
 * for its text form. A "data" object is unwrapped first; a map with nested paging or without a
 * list then passes unchanged, and flat paging keys are gathered with their gaps filled.
 */
#include "models/paginated_response.h"

#include "models/paging_json.h"

namespace solmek::paged_detail {

QJsonObject extractData(const QJsonValue &body)
{
    if (!body.isObject())
        return {{QStringLiteral("items"), QJsonArray()}, {QStringLiteral("pagination"), QJsonObject()}};
    QJsonObject map = body.toObject();
    const QJsonValue data = map.value(QStringLiteral("data"));
    if (data.isObject())
        map = data.toObject();

    const QJsonValue items = map.value(QStringLiteral("items"));
    if (!items.isArray() || map.value(QStringLiteral("pagination")).isObject())
        return map;

    // Flat paging keys beside the list.
    using namespace paging_json;
    const QJsonArray list = items.toArray();
    const std::optional<int> page = optWhole(map, QStringLiteral("page"));
    const int limit = optWhole(map, QStringLiteral("limit")).value_or(20);
    const int total = optWhole(map, QStringLiteral("total")).value_or(int(list.size()));
    // A missing count is rounded up: 45 items at 20 a page give (45 + 19) / 20 = 3. A limit below
    // 1 leaves 0 and avoids a division by zero.
    int totalPages = 0;
    if (const auto given = optWhole(map, QStringLiteral("totalPages")))
        totalPages = *given;
    else if (limit >= 1)
        totalPages = (total + limit - 1) / limit;
    std::optional<bool> hasMore = optBool(map, QStringLiteral("hasMore"));
    if (!hasMore)
        hasMore = optBool(map, QStringLiteral("hasNext"));
    // Page 2 of 20 reaches item 40, so a total of 45 has more. The 64-bit product cannot overflow.
    if (!hasMore)
        hasMore = qint64(limit) * page.value_or(1) < total;

    return {{QStringLiteral("items"), list},
            {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("page"), page.value_or(1)},
                                                       {QStringLiteral("limit"), limit},
                                                       {QStringLiteral("total"), total},
                                                       {QStringLiteral("totalPages"), totalPages},
                                                       {QStringLiteral("hasMore"), *hasMore}}}};
}

QString shortTypeName(const char *qualified)
{
    QString name = QString::fromLatin1(qualified);
    // Only a leading prefix is cut, 8 characters long.
    if (name.startsWith(QLatin1String("solmek::")))
        name.remove(0, 8);
    return name;
}

} // namespace solmek::paged_detail
