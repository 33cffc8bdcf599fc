#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A shared service asked for before it exists, or whose making failed.
class ServiceLocatorError : public std::runtime_error {
public:
    explicit ServiceLocatorError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace solmek
