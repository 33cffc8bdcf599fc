#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One social-media audit the backend ran over a date range. Only read, never written back.
struct AuditReport {
    QString id;
    QString status = QStringLiteral("PENDING");
    QDateTime startDate;
    QDateTime endDate;
    QStringList platforms;
    bool includeCompetitors = false;
    QStringList auditedUserIds;
    int userCount = 1;
    std::optional<QString> dashboardTeaser;
    std::optional<QString> executiveBriefing;
    std::optional<QJsonObject> aiAnalysis;
    std::optional<QString> errorMessage;
    QDateTime createdAt;
    QMap<QString, QString> auditedUsers;

    // Absent keys and nulls take the defaults (dates: the time of reading); a value of the
    // wrong type, or a date that does not parse, fails the read with JsonRecordError.
    static AuditReport fromJson(const QJsonObject &json);

    bool isProcessing() const { return status == u"PROCESSING" || status == u"PENDING"; }
    bool isCompleted() const { return status == u"COMPLETED"; }
    bool isFailed() const { return status == u"FAILED"; }
    // "1/5/2026 - 2/4/2026": month/day/year without leading zeros.
    QString dateRangeLabel() const;
    // The teaser when not empty, else the executive briefing when not empty, else none.
    std::optional<QString> displaySummary() const;

    bool operator==(const AuditReport &) const = default;
};

} // namespace solmek
