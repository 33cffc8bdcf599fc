#pragma once

#include "models/input_stream_enums.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One watched source as the streams list returns it; read only, never written back whole.
struct InputStreamRow {
    QString id;
    // Trimmed; when blank, the provider as sent, ": " and the source (or the provider alone).
    QString name;
    std::optional<QString> displayName; // trimmed; blank reads as none
    std::optional<QString> description; // trimmed; blank reads as none
    InputStreamProvider provider = InputStreamProvider::webhookGeneric;
    QString source;
    InputStreamKind kind = InputStreamKind::poll;
    InputStreamRowStatus status = InputStreamRowStatus::active;
    std::optional<int> cadenceMinutes;
    std::optional<InputStreamWebhookMode> webhookMode;
    std::optional<int> aggregationWindowMinutes;
    std::optional<QString> subjectId;
    std::optional<QString> subjectName; // "subject"."name", trimmed; blank reads as none
    QStringList tags;
    std::optional<QString> lastError;

    // Scalars of any type are read as their text. Throws JsonRecordError when an optional text
    // is neither text nor null, "cadenceMinutes" neither a number nor null, or "tags" neither a
    // list nor null.
    static InputStreamRow fromJson(const QJsonObject &json);
};

// The rows of one list call, in server order, with the total the server reports.
struct InputStreamListResult {
    QList<InputStreamRow> rows;
    int total = 0;
};

} // namespace solmek
