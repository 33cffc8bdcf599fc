#pragma once

#include "models/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// A rule that raises a match to the user. Sent back whole, selected or not.
struct RulesPlanFlagRow {
    QString key;
    QString condition;
    QString matters = QStringLiteral("routine");
    QStringList streams;
    QString action;
    bool selected = true;

    static RulesPlanFlagRow fromJson(const QJsonObject &json);
    OrderedJson toJson() const; // key, condition, matters, streams, action, selected
};

// A rule that drops matching items.
struct RulesPlanSkipRow {
    QString key;
    QString condition;
    QStringList streams;
    bool selected = true;

    static RulesPlanSkipRow fromJson(const QJsonObject &json);
    OrderedJson toJson() const; // key, condition, streams, selected
};

struct RulesPlanData {
    QStringList floorLabels;
    QList<RulesPlanFlagRow> flag;
    QList<RulesPlanSkipRow> skip;
    QString judgeText;
    std::optional<QString> committedAt;
    bool degraded = false;

    static RulesPlanData fromJson(const QJsonObject &json);
};

struct CommitRulesPlanResult {
    QString committedAt;

    static CommitRulesPlanResult fromJson(const QJsonObject &json);
};

} // namespace solmek
