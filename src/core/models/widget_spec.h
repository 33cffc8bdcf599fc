#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

enum class WidgetSize { small, medium, large };

template <>
struct WireTable<WidgetSize> {
    static constexpr WireEntry<WidgetSize> entries[] = {
        {WidgetSize::small, "small"},
        {WidgetSize::medium, "medium"},
        {WidgetSize::large, "large"},
    };
};

// Lower-cased before the lookup; anything else (other words, other types) is no size.
std::optional<WidgetSize> widgetSizeFromString(const QJsonValue &value);

// A dashboard tile as the assistant proposes it and as an approval sends it back.
struct WidgetSpec {
    static QString defaultShapeId() { return QStringLiteral("generic.subject-pulse"); }

    QString shapeId = defaultShapeId();
    QString subjectId; // empty: the subject is created on confirm
    QString synthesisFocus;
    QString actionPolicy;
    std::optional<WidgetSize> size;
    std::optional<int> order;
    std::optional<QString> updatesWidgetId;

    static WidgetSpec fromJson(const QJsonObject &json);
    // The keys in declaration order; size, order and the refreshed tile only when present.
    OrderedJson toJson() const;
};

enum class WidgetProposalDisposition { create, update };

struct WidgetProposalEnvelope {
    WidgetSpec spec;
    WidgetProposalDisposition disposition = WidgetProposalDisposition::create;
    std::optional<QString> existingWidgetName;
    std::optional<QString> headline;
};

// The envelopes of a payload (one object or a list); items without a "spec" object are skipped.
QList<WidgetProposalEnvelope> widgetProposalEnvelopes(const QJsonValue &payload);

} // namespace solmek
