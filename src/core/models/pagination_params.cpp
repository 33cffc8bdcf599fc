#include "models/pagination_params.h"

namespace solmek {

QMap<QString, QString> PaginationParams::toQueryParams() const
{
    return {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("limit"), QString::number(limit)}};
}

QString PaginationParams::toString() const
{
    return QStringLiteral("PaginationParams(page: %1, limit: %2)").arg(page).arg(limit);
}

} // namespace solmek
