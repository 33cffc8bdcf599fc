/*
 * Writes the debug line for a failed request; noquote keeps QDebug from adding quotation marks and
 * escapes to it.
 */
#include "services/http/record_requests.h"

#include "services/http/dio_exception.h"

#include <QDebug>

namespace solmek {

void RecordRequests::logFailure(const QString &failure, const std::exception &error) const
{
    qDebug().noquote() << QLatin1Char('[') + m_tag + QStringLiteral("] ") + failure + QStringLiteral(": ") +
                              failureMessage(error);
}

} // namespace solmek
