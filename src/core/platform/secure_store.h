#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

class SecureStoreError : public std::runtime_error {
public:
    explicit SecureStoreError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The operating system's credential store (QtKeychain), one entry per key under
// the brand id as service name. Values are stored as text; there is no plain-file fallback.
class SecureStore {
public:
    static QString serviceName();

    // nullopt when the entry does not exist; SecureStoreError when the store fails.
    static QCoro::Task<std::optional<QString>> read(const QString &key);
    static QCoro::Task<void> write(const QString &key, const QString &value);
    // Deleting an absent entry is not an error.
    static QCoro::Task<void> remove(const QString &key);
};

} // namespace solmek
