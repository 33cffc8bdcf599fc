#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// The backend refused a write lease: someone else is editing the document. Printed as its message.
class WriteLeaseLockedException : public std::runtime_error {
public:
    explicit WriteLeaseLockedException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace solmek
