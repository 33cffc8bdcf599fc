#pragma once

#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

enum class SpecialReportStatus { pending, processing, completed, failed, unknown };

template <>
struct WireTable<SpecialReportStatus> {
    static constexpr WireEntry<SpecialReportStatus> entries[] = {
        {SpecialReportStatus::pending, "pending"},     {SpecialReportStatus::processing, "processing"},
        {SpecialReportStatus::completed, "completed"}, {SpecialReportStatus::failed, "failed"},
        {SpecialReportStatus::unknown, "unknown"},
    };
};

// A status word in any case; "RUNNING" is still processing.
SpecialReportStatus specialReportStatusFromJson(const QJsonValue &value);

// A capability report (a mentions dossier, a social-media audit) that opens its own page.
struct SpecialReportItem {
    QString id;
    QString capabilityLabel;
    QString title;
    std::optional<QString> subtitle;
    SpecialReportStatus status = SpecialReportStatus::unknown;
    QDateTime generatedAt; // the time of reading when none parses
    QString detailRoute;   // an in-app route; empty opens nothing

    // Throws JsonRecordError when a text field holds another type.
    static SpecialReportItem fromJson(const QJsonObject &json);
};

struct SpecialReportsListResponse {
    QList<SpecialReportItem> rows;

    static SpecialReportsListResponse fromJson(const QJsonObject &json);
};

} // namespace solmek
