#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// How often a watched source may be checked, in minutes.
struct CadenceOption {
    QString label;
    int value = 360;

    static CadenceOption fromJson(const QJsonObject &json);
};

// One proposed source to watch.
struct WatchTableRow {
    std::optional<QString> candidateId;
    QString label;
    QString identifier;
    QString rationale;
    int defaultCadenceMinutes = 360;
    QList<CadenceOption> cadenceOptions;
    QStringList forGoalIds;

    static WatchTableRow fromJson(const QJsonObject &json);
};

struct WatchPlanSection {
    QString key;
    QString title;
    QString kind;
    QList<WatchTableRow> rows;

    static WatchPlanSection fromJson(const QJsonObject &json);
};

// A source the server sets up by itself.
struct AutomaticRow {
    QString label;
    std::optional<QString> provider; // read, not shown

    static AutomaticRow fromJson(const QJsonObject &json);
};

// A kind of source the research failed to gather.
struct WatchPlanFailure {
    QString kind;
    std::optional<QString> reason; // read, not shown

    static WatchPlanFailure fromJson(const QJsonObject &json);
};

// The proposal: "warming" until the server has it ready; only failures are read while warming.
struct WatchPlanResponse {
    QString status = QStringLiteral("warming");
    QList<WatchPlanSection> sections;
    QList<AutomaticRow> automatic;
    QList<WatchPlanFailure> failures;
    std::optional<QString> timezone;
    std::optional<QString> timezoneRegionLabel;

    bool isReady() const { return status == QLatin1String("ready"); }
    static WatchPlanResponse empty() { return {}; }
    static WatchPlanResponse fromJson(const QJsonObject &json);
};

// One row the user commits; "kind" and "identifier" always, the rest only when set.
struct WatchPlanCommitRow {
    std::optional<QString> candidateId;
    QString kind;
    QString identifier;
    std::optional<QString> label;
    std::optional<int> cadenceMinutes;

    OrderedJson toJson() const;
};

struct WatchPlanCommitResult {
    QString committedAt;
    std::optional<QString> activatedAt;

    static WatchPlanCommitResult empty() { return {}; }
    static WatchPlanCommitResult fromJson(const QJsonObject &json);
};

} // namespace solmek
