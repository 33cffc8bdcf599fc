/*
 * Writes the failure of a detached task to Qt's debug output, unquoted, under its tag.
 */
#include "utils/run_detached.h"

#include "utils/error_text.h"

#include <QDebug>

namespace solmek::detail {

void logDetachedFailure(const QString &tag, std::exception_ptr error)
{
    qDebug().noquote() << QLatin1Char('[') + tag + QStringLiteral("] Detached task failed: ") + exceptionText(error);
}

} // namespace solmek::detail
