/*
 * Finds a reply header by a linear scan that ignores case, reading names and values as Latin-1.
 */
#include "services/http/dio_response.h"

namespace solmek {

QString DioResponse::header(const QString &name) const
{
    const QByteArray wanted = name.toLatin1();
    for (const auto &h : headers) {
        if (h.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(h.second);
    }
    return {};
}

} // namespace solmek
