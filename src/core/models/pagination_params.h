#pragma once

#include <QMap>
#include <QString>

namespace solmek {

// What a paged list asks for: page counted from 1, items per page.
struct PaginationParams {
    int page = 1;
    int limit = 0;

    // {"page": "<page>", "limit": "<limit>"}
    QMap<QString, QString> toQueryParams() const;
    QString toString() const;

    bool operator==(const PaginationParams &) const = default;
};

} // namespace solmek
