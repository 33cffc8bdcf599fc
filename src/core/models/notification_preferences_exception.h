#pragma once

#include <QString>

#include <stdexcept>

namespace solmek {

// The one failure of the notification preferences client: a message meant for the user.
class NotificationPreferencesException : public std::runtime_error {
public:
    explicit NotificationPreferencesException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace solmek
