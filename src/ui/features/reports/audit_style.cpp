/*
 * Picks a status colour by exact, case-sensitive match, so "completed" gets the running colour.
 */
#include "features/reports/audit_style.h"

namespace solmek {

QColor AuditStyle::statusColor(const QString &status)
{
    if (status == u"COMPLETED")
        return completed();
    if (status == u"FAILED")
        return failed();
    return running();
}

} // namespace solmek
