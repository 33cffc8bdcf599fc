#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <optional>

namespace solmek {

// A reusable message the backend sends on one channel (e-mail, SMS, WhatsApp, voice). Only
// what identifies a template so far; the templates pages complete it.
struct MessageTemplate {
    QString id;
    std::optional<QString> channel;
    QString templateName;
    QString language = QStringLiteral("en");

    // "id", "channel", "templateName" and "language" in their text form; absent keys take the
    // defaults.
    static MessageTemplate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const MessageTemplate &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::MessageTemplate)
