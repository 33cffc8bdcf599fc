#pragma once

#include "models/pagination_meta.h"
#include "models/pagination_params.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

namespace paged_detail {
// Brings the paged answers of the different endpoints into {"items": [...], "pagination": {...}}.
QJsonObject extractData(const QJsonValue &body);
QString shortTypeName(const char *qualified);
} // namespace paged_detail

// One page of items with where it stands and any extra data sent beside it.
template <typename T>
struct PaginatedResponse {
    QList<T> items;
    PaginationMeta pagination;
    std::optional<QJsonObject> metadata;

    using ItemReader = std::function<T(const QJsonValue &)>;

    bool isEmpty() const { return items.isEmpty(); }
    bool isNotEmpty() const { return !items.isEmpty(); }

    // The whole body after the success envelope was checked; the result goes to fromJson.
    static QJsonObject extractData(const QJsonValue &body) { return paged_detail::extractData(body); }

    // "items" (empty when absent or not a list) through the reader, in order; "pagination"
    // or, without one, page 1 of 20 holding every item; "metadata" when it is a map.
    static PaginatedResponse fromJson(const QJsonObject &json, const ItemReader &readItem)
    {
        PaginatedResponse out;
        const QJsonValue items = json.value(QStringLiteral("items"));
        if (items.isArray()) {
            const QJsonArray array = items.toArray();
            out.items.reserve(array.size());
            for (const QJsonValue &element : array)
                out.items.append(readItem(element));
        }
        const QJsonValue pagination = json.value(QStringLiteral("pagination"));
        if (pagination.isObject()) {
            out.pagination = PaginationMeta::fromJson(pagination.toObject());
        } else {
            out.pagination = PaginationMeta::fromJson(QJsonObject{{QStringLiteral("page"), 1},
                                                                  {QStringLiteral("limit"), 20},
                                                                  {QStringLiteral("total"), int(out.items.size())},
                                                                  {QStringLiteral("totalPages"), 1}});
        }
        const QJsonValue metadata = json.value(QStringLiteral("metadata"));
        if (metadata.isObject())
            out.metadata = metadata.toObject();
        return out;
    }

    QString toString() const
    {
        return QStringLiteral("PaginatedResponse<") + paged_detail::shortTypeName(QMetaType::fromType<T>().name()) +
               QStringLiteral(">(items: ") + QString::number(items.size()) + QStringLiteral(", pagination: ") +
               pagination.toString() + QLatin1Char(')');
    }
};

// A page whose answer is not a "success" envelope: no items, the page and limit asked for.
template <typename T>
PaginatedResponse<T> emptyPage(const PaginationParams &params)
{
    PaginatedResponse<T> page;
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    return page;
}

} // namespace solmek
