#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace solmek {

// The auth host looked at a store key and said no (its "ok" was not true, or the answer had
// the wrong shape); the message is the text the wizard shows.
class StoreKeyCheckRefused : public std::runtime_error {
public:
    explicit StoreKeyCheckRefused(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// One app of an App Store Connect account, as the key check lists it.
struct AscApp {
    QString id;                      // text form of "id"; empty when absent, a number as its decimal text
    QString name;                    // text form of "name"; "Unnamed app" when absent
    std::optional<QString> bundleId; // "bundleId" when it is a string

    static AscApp fromMap(const QJsonObject &map);
};

// What an accepted App Store Connect key check answered.
struct AscKeyCheck {
    std::optional<QString> connectionId;
    QList<AscApp> apps; // object elements of "apps" in order; empty when it is not an array

    // Throws StoreKeyCheckRefused unless `body` is an object whose "ok" is the boolean true
    // (its "error" in text form, else "ASC key validation failed"), or when "connectionId" is
    // present and not a string.
    static AscKeyCheck read(const QJsonValue &body);
};

// What an accepted Play Console key check answered.
struct PlayKeyCheck {
    std::optional<QString> connectionId;
    std::optional<QString> appName; // "app"."name" trimmed, when "app" is an object holding one

    // As AscKeyCheck::read, with the fallback "Validation failed"; a "name" of "app" that is
    // present and not a string refuses too.
    static PlayKeyCheck read(const QJsonValue &body);
};

} // namespace solmek
