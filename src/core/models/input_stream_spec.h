#pragma once

#include "models/input_stream_enums.h"
#include "models/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// A stream the assistant proposes to watch, as it is proposed and as an approval sends it back.
struct InputStreamSpec {
    QString name;
    InputStreamProvider provider = InputStreamProvider::webhookGeneric;
    QString source;
    InputStreamKind kind = InputStreamKind::poll;
    std::optional<int> cadenceMinutes;
    std::optional<InputStreamWebhookMode> webhookMode;
    std::optional<int> aggregationWindowMinutes;
    std::optional<QString> subjectId;
    QStringList tags;
    std::optional<QString> updatesStreamId;

    static InputStreamSpec fromJson(const QJsonObject &json);
    // The keys in declaration order; optional ones only when present.
    OrderedJson toJson() const;
    // Only the three fields the card edits; a cadence cannot be cleared this way.
    InputStreamSpec copyWith(std::optional<int> cadence, std::optional<QString> newName,
                             std::optional<QString> newSource) const;
};

enum class InputStreamProposalDisposition { create, update };

// "update" in any case is an update; anything else creates.
InputStreamProposalDisposition inputStreamProposalDispositionFromWire(const QJsonValue &value);

// One proposed stream with what the card says about it.
struct InputStreamEnvelope {
    InputStreamSpec spec;
    InputStreamProposalDisposition disposition = InputStreamProposalDisposition::create;
    std::optional<QString> existingStreamName;
};

// The envelopes of a payload (one object or a list); items without a "spec" object are skipped.
QList<InputStreamEnvelope> inputStreamEnvelopes(const QJsonValue &payload);

} // namespace solmek
