#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The settings of the input stream one connected account feeds. Every field is set after a
// read: what the reply lacks takes its default.
struct ConnectionStreamSettings {
    QString id;
    QString kind = QStringLiteral("WEBHOOK"); // "WEBHOOK"/"PUSH" deliver, "POLL"/"CLOCK" are fetched
    QString provider;
    QString source;
    QString schemaTag;
    QString webhookMode = QStringLiteral("AGGREGATED"); // or "REALTIME"
    int aggregationWindowMinutes = 10;
    int cadenceMinutes = 60;
    QString status = QStringLiteral("ACTIVE"); // "FAILED" when the account cannot be reached
    QStringList watchedSurfaces;

    bool isWebhookKind() const { return kind == QLatin1String("WEBHOOK") || kind == QLatin1String("PUSH"); }
    bool isPollKind() const { return kind == QLatin1String("POLL") || kind == QLatin1String("CLOCK"); }
    bool isAggregated() const { return webhookMode == QLatin1String("AGGREGATED"); }

    // Only the editable fields change; the identity and the health travel unchanged.
    ConnectionStreamSettings copyWith(std::optional<QString> webhookMode = std::nullopt,
                                      std::optional<int> aggregationWindowMinutes = std::nullopt,
                                      std::optional<int> cadenceMinutes = std::nullopt,
                                      std::optional<QStringList> watchedSurfaces = std::nullopt) const;

    // Throws JsonRecordError for a present value of the wrong type (a number given as text …).
    static ConnectionStreamSettings fromJson(const QJsonObject &json);
    bool operator==(const ConnectionStreamSettings &) const = default;
};

// What attaching a stream to the home dashboard did.
struct AttachedWidget {
    std::optional<QString> subjectId;
    std::optional<QString> subjectName;
    std::optional<bool> subjectCreated;
    std::optional<QString> widgetInstanceId;
    std::optional<QString> shapeId;
    QString outcome = QStringLiteral("created");

    bool isNew() const
    {
        return outcome == QLatin1String("created") || outcome == QLatin1String("attached") ||
               outcome == QLatin1String("cloned");
    }

    // Throws JsonRecordError for a present value of the wrong type.
    static AttachedWidget fromJson(const QJsonObject &json);
    bool operator==(const AttachedWidget &) const = default;
};

} // namespace solmek
