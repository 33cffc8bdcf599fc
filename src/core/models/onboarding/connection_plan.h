#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The provider and product an OAuth connect of a plan row goes through.
struct ConnectVia {
    QString provider;
    QString product;

    static ConnectVia fromJson(const QJsonObject &json);
};

struct ConnectionPlanRow {
    QString provider;
    QString displayName;
    QString why;
    std::optional<QString> maturity; // read, not shown
    QStringList forGoalIds;
    std::optional<ConnectVia> connectVia;
    std::optional<QString> setupRoute;
    bool assisted = false;
    std::optional<QString> assistedCategory;
    bool requested = false;

    static ConnectionPlanRow fromJson(const QJsonObject &json);
};

struct NoConnectionNeededEntry {
    QString goalId;
    QString note;

    static NoConnectionNeededEntry fromJson(const QJsonObject &json);
};

// Which outside accounts the goals the user picked need: working already, needed, optional,
// and the goals that need none.
struct ConnectionPlanResponse {
    QList<ConnectionPlanRow> connected;
    QList<ConnectionPlanRow> needed;
    QList<ConnectionPlanRow> optional;
    QList<NoConnectionNeededEntry> noConnectionNeeded;
    QString derivedAt;
    bool degraded = false;

    // From the map under the reply's "data"; lists, maps and "derivedAt" of the wrong kind read
    // as empty, a row's text field of another kind fails (JsonRecordError).
    static ConnectionPlanResponse fromJson(const QJsonObject &json);
};

struct ConnectionPlanAck {
    QStringList skippedProviders;
    QMap<QString, QString> choices;

    // {"skippedProviders", "choices"}, each only when not empty: {} when neither.
    OrderedJson toJson() const;
};

struct ConnectionPlanAckResult {
    QString ackedAt;

    static ConnectionPlanAckResult fromJson(const QJsonObject &json);
};

} // namespace solmek
