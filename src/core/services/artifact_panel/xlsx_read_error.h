#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A workbook that cannot be opened: not a readable archive, a damaged part, or past one of the
// reader's caps. `message` is what the user is told; what() says what went wrong, for the log.
class XlsxReadError : public std::runtime_error {
public:
    // cancelled: the reader was asked to stop; nothing is shown for it.
    enum class Kind { unreadable, tooLarge, cancelled };

    XlsxReadError(Kind kind, const QString &detail);

    Kind kind() const { return m_kind; }
    QString message() const;

    static inline const QString unreadableMessage =
        QStringLiteral("This workbook could not be read. It may be damaged or not an XLSX file.");
    static inline const QString tooLargeMessage = QStringLiteral("This workbook is too large to open.");

private:
    Kind m_kind;
};

} // namespace solmek
