#pragma once

#include <QJsonObject>
#include <QString>

namespace solmek {

// Where a page stands among all pages of a list.
struct PaginationMeta {
    int page = 1;
    int limit = 0;
    int total = 0;
    int totalPages = 0;
    bool hasNext = false;
    bool hasPrevious = false;

    // "page", "total", "totalPages" must be whole numbers when present, "hasMore"/"hasNext"/
    // "hasPrevious" truth values (JsonRecordError otherwise); "limit" may also be decimal text.
    static PaginationMeta fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    QString toString() const;

    bool operator==(const PaginationMeta &) const = default;
};

} // namespace solmek
