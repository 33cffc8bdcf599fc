#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// A call made in a state that does not allow it: a misuse the callers guard against.
class StateError : public std::logic_error {
public:
    explicit StateError(const QString &message) : std::logic_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }
    // How a caller shows it: "Bad state: " and the message.
    QString printed() const { return QStringLiteral("Bad state: ") + m_message; }

private:
    QString m_message;
};

} // namespace solmek
