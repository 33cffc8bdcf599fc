#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek::lab_dashboard {

// One watched subject of the first morning report: a platform or a glyph marks it.
struct ReportSubject {
    QString name;
    QStringList observations;
    std::optional<QString> platform;
    std::optional<char32_t> icon;
};

// One persona's first report and what the assistant prepared overnight.
struct ReportContent {
    QList<ReportSubject> subjects;
    QString reviewText;
};

// The persona's report; the default persona's for an id the map lacks.
const ReportContent &reportContentFor(const QString &personaId);
// Whether the map has an entry of its own for the id.
bool hasReportContent(const QString &personaId);

} // namespace solmek::lab_dashboard
