#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// How much the assistant knew when it drafted an item.
enum class ActionItemContextStatus { sufficient, insufficient, coldStart };

template <>
struct WireTable<ActionItemContextStatus> {
    static constexpr WireEntry<ActionItemContextStatus> entries[] = {
        {ActionItemContextStatus::sufficient, "sufficient"},
        {ActionItemContextStatus::insufficient, "insufficient"},
        {ActionItemContextStatus::coldStart, "coldStart"},
    };
};

// Which items a bulk operator acts on.
enum class BulkOperatorScope { all, sufficientContext };

template <>
struct WireTable<BulkOperatorScope> {
    static constexpr WireEntry<BulkOperatorScope> entries[] = {
        {BulkOperatorScope::all, "all"},
        {BulkOperatorScope::sufficientContext, "sufficient-context"},
    };
};

// The records below read strictly: a present value of another JSON kind than the field's
// throws JsonRecordError.

struct ActionItemPrimaryAction {
    QString label = QStringLiteral("Send");
    QString kind = QStringLiteral("send");

    static ActionItemPrimaryAction fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// One action the assistant drafted from an incoming item.
struct ActionItem {
    QString id;
    QString source;
    // Local time; the moment of reading when the wire had no usable time.
    QDateTime sourceTimestamp;
    std::optional<QString> context;
    std::optional<QString> draft;
    ActionItemContextStatus contextStatus = ActionItemContextStatus::sufficient;
    ActionItemPrimaryAction primaryAction;
    std::optional<QJsonObject> payload;

    static ActionItem fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    std::optional<QString> messageMode() const;
    bool isVip() const;
};

struct BulkOperator {
    QString id;
    QString label;
    int count = 0;
    BulkOperatorScope appliesTo = BulkOperatorScope::sufficientContext;

    static BulkOperator fromJson(const QJsonObject &json);
    OrderedJson toJson() const;
};

// The drafted actions of a card, with the bulk operators over them.
struct ActionQueue {
    QList<ActionItem> items;
    QList<BulkOperator> bulkOperators;
    QString synthesisOnEmpty;

    static ActionQueue fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    bool hasRenderableContent() const { return !items.isEmpty() || !synthesisOnEmpty.isEmpty(); }
};

} // namespace solmek
