#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

class OAuthConnectionError : public std::runtime_error {
public:
    explicit OAuthConnectionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Connects an outside service to the account through the browser. (The least the HTTP
// client's reconnect toast needs; the connections work completes it.)
class OAuthConnectionService {
public:
    static OAuthConnectionService &instance();

    // The callback's query parameters, with "status" ("error" when absent), "message"
    // ("Unknown result") and "provider" (the one asked for) always set. Any failure throws.
    QCoro::Task<QMap<QString, QString>> connect(const QString &provider,
                                                const std::optional<QString> &product = std::nullopt);

private:
    OAuthConnectionService() = default;
};

} // namespace solmek
