/*
 * Keeps a failed workbook read's log detail apart from the fixed user text, which its kind
 * selects.
 */
#include "services/artifact_panel/xlsx_read_error.h"

namespace solmek {

XlsxReadError::XlsxReadError(Kind kind, const QString &detail)
    : std::runtime_error(QStringLiteral("[XlsxBuffer] %1").arg(detail).toStdString()), m_kind(kind)
{
}

// A cancelled read also gets unreadableMessage here, so callers check kind() before showing
// anything.
QString XlsxReadError::message() const { return m_kind == Kind::tooLarge ? tooLargeMessage : unreadableMessage; }

} // namespace solmek
