#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

// One prospect of the sales pipeline, read from one observation row of the dashboard.
struct PipelineProspect {
    QString name;
    std::optional<QString> company;
    std::optional<QString> stage;
    std::optional<QDateTime> nextFollowUp;
    std::optional<QDateTime> lastTouch;
    std::optional<QString> nextAction;

    static inline const QString unnamed = QStringLiteral("Unnamed prospect");

    // Each field from the first of its keys whose value, in text form and trimmed, is not
    // empty; the dates then parse as ISO 8601 (keeping the zone the text gives) or stay absent.
    static PipelineProspect fromRow(const QJsonObject &row);
    // The follow-up's calendar date, as the value holds it, lies before `today`.
    bool isOverdue(const QDate &today = QDate::currentDate()) const;

    bool operator==(const PipelineProspect &) const = default;
};

// The result of one pipeline load. Prospects are empty without a sales subject.
struct PipelineData {
    bool hasSalesSubject = false;
    std::optional<QString> subjectName;
    QList<PipelineProspect> prospects;

    static const PipelineData &empty();
};

// An ISO 8601 date or date-time ("2026-05-02", "2026-05-02T10:00:00Z", with a blank in place
// of the "T"); none when it does not parse.
std::optional<QDateTime> parsePipelineDate(const QString &text);

} // namespace solmek
