#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One goal of the strategize step and where its planning session stands.
struct StrategizeGoalEntry {
    QString goalId;
    QString goalName;
    QString category;
    QString sessionStatus = QStringLiteral("not_started"); // not_started, in_progress, ratified, skipped
    std::optional<QString> conversationId;

    bool isVigilance() const { return category == QLatin1String("VIGILANCE"); }
    bool isRatified() const { return sessionStatus == QLatin1String("ratified"); }
    bool isSkipped() const { return sessionStatus == QLatin1String("skipped"); }
    bool isResolved() const { return isRatified() || isSkipped(); }

    static StrategizeGoalEntry fromJson(const QJsonObject &json);
};

struct StartSessionResult {
    QString conversationId;

    static StartSessionResult fromJson(const QJsonObject &json);
};

} // namespace solmek
