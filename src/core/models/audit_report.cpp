/*
 * Reads an audit report from JSON strictly and derives the texts shown for it. Each field goes
 * through a check that separates absent or null, which keeps a default, from a wrong type, which
 * throws. The first bad field ends the read, so a caller gets either a whole report or an
 * exception. The label and summary are worked out from the stored fields on each call.
 */
#include "models/audit_report.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace solmek {

namespace {

// Being noreturn, this lets callers use the value right after a failed check without an else
// branch. A message reads: AuditReport: "userCount" is not an integer.
[[noreturn]] void fail(const QString &key, const char *what)
{
    throw JsonRecordError(QStringLiteral("AuditReport: \"") + key + QStringLiteral("\" ") + QLatin1String(what));
}

bool absent(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }

QDateTime dateOf(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    // Each absent date takes its own clock reading, so reading the same JSON twice can give
    // reports that do not compare equal.
    if (absent(v))
        return QDateTime::currentDateTime();
    if (!v.isString())
        fail(key, "is not text");
    const QDateTime parsed = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        fail(key, "is not an ISO-8601 date");
    return parsed;
}

QStringList textsOf(const QJsonObject &json, const QString &key)
{
    const QJsonValue v = json.value(key);
    if (absent(v))
        return {};
    if (!v.isArray())
        fail(key, "is not a list");
    QStringList out;
    // One bad element, null included, fails the whole read instead of being skipped, so the list
    // matches the JSON in length and order.
    for (const QJsonValue &element : v.toArray()) {
        if (!element.isString())
            fail(key, "holds a value that is not text");
        out.append(element.toString());
    }
    return out;
}

QString monthDayYear(const QDateTime &at)
{
    // The date is taken in the zone the value already carries, with no conversion to local time. A
    // time parsed from text ending in "Z" therefore shows its UTC day.
    const QDate d = at.date();
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

} // namespace

AuditReport AuditReport::fromJson(const QJsonObject &json)
{
    AuditReport r;
    r.id = optionalJsonText(json, QStringLiteral("id"), "AuditReport").value_or(QString());
    r.status = optionalJsonText(json, QStringLiteral("status"), "AuditReport").value_or(QStringLiteral("PENDING"));
    r.startDate = dateOf(json, QStringLiteral("startDate"));
    r.endDate = dateOf(json, QStringLiteral("endDate"));
    r.platforms = textsOf(json, QStringLiteral("platforms"));
    const QJsonValue competitors = json.value(QStringLiteral("includeCompetitors"));
    // When the key is absent or null the field keeps its initial false.
    if (!absent(competitors)) {
        if (!competitors.isBool())
            fail(QStringLiteral("includeCompetitors"), "is not a boolean");
        r.includeCompetitors = competitors.toBool();
    }
    r.auditedUserIds = textsOf(json, QStringLiteral("auditedUserIds"));
    const QJsonValue count = json.value(QStringLiteral("userCount"));
    if (!absent(count)) {
        const double n = count.toDouble();
        if (!count.isDouble() || n != std::trunc(n) || std::abs(n) > 2.0e9)
            fail(QStringLiteral("userCount"), "is not an integer");
        r.userCount = int(n);
    }
    r.dashboardTeaser = optionalJsonText(json, QStringLiteral("dashboardTeaser"), "AuditReport");
    r.executiveBriefing = optionalJsonText(json, QStringLiteral("executiveBriefing"), "AuditReport");
    const QJsonValue analysis = json.value(QStringLiteral("aiAnalysis"));
    if (!absent(analysis)) {
        if (!analysis.isObject())
            fail(QStringLiteral("aiAnalysis"), "is not a map");
        r.aiAnalysis = analysis.toObject();
    }
    r.errorMessage = optionalJsonText(json, QStringLiteral("errorMessage"), "AuditReport");
    r.createdAt = dateOf(json, QStringLiteral("createdAt"));
    const QJsonValue users = json.value(QStringLiteral("auditedUsers"));
    if (!absent(users)) {
        if (!users.isObject())
            fail(QStringLiteral("auditedUsers"), "is not a map");
        const QJsonObject map = users.toObject();
        // This map is read more leniently than the lists above: a value with no scalar text keeps
        // its key and gets an empty string, so no user id is dropped.
        for (auto it = map.begin(); it != map.end(); ++it)
            r.auditedUsers.insert(it.key(), jsonScalarText(it.value()).value_or(QString()));
    }
    return r;
}

QString AuditReport::dateRangeLabel() const
{
    return monthDayYear(startDate) + QStringLiteral(" - ") + monthDayYear(endDate);
}

std::optional<QString> AuditReport::displaySummary() const
{
    // An empty teaser counts as missing and lets the briefing take its place. Text made only of
    // spaces is not empty and is returned as it is.
    if (dashboardTeaser && !dashboardTeaser->isEmpty())
        return dashboardTeaser;
    if (executiveBriefing && !executiveBriefing->isEmpty())
        return executiveBriefing;
    return std::nullopt;
}

} // namespace solmek
