/*
 * Turns ids into path segments and paging into query fields, and recognises a successful answer.
 */
#include "services/records/contact_paths.h"

#include "utils/link_classifier.h"

#include <QJsonObject>

#include <stdexcept>

namespace solmek::contact_paths {

QString segment(const QString &id, const char *what)
{
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        throw std::invalid_argument(std::string(what) + " ID cannot be empty");
    // An empty result means the id cannot stand as a segment, which gets a message apart from the
    // blank one.
    const std::optional<QString> out = entityIdPathSegment(trimmed);
    if (!out)
        throw std::invalid_argument(std::string(what) + " ID is not valid");
    return *out;
}

DioFields pageQuery(const PaginationParams &params, const QString &search)
{
    DioFields out{{QStringLiteral("page"), QString::number(params.page)},
                  {QStringLiteral("limit"), QString::number(params.limit)}};
    if (!search.isEmpty())
        out.append({QStringLiteral("search"), search});
    return out;
}

bool isSuccess(const QJsonValue &body)
{
    // A missing or non-string status reads as an empty string, so such a body does not count as
    // success.
    return body.isObject() && body.toObject().value(QLatin1String("status")).toString() == QLatin1String("success");
}

} // namespace solmek::contact_paths
