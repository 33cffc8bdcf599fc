#include "models/session_team_membership.h"

#include "models/session_record_json.h"

namespace solmek {

namespace {

QDateTime parseIso(const QString &text)
{
    QString s = text.trimmed();
    if (s.size() > 10 && s.at(10) == QLatin1Char(' '))
        s[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        throw SessionRecordError(QStringLiteral("invalid date-time: \"") + text + QLatin1Char('"'));
    // A zone of any kind makes a UTC time; no zone keeps it local.
    if (dt.timeSpec() != Qt::LocalTime)
        dt = dt.toUTC();
    return dt;
}

QString isoText(const QDateTime &dt)
{
    if (dt.timeSpec() == Qt::UTC)
        return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

} // namespace

SessionTeamMembership SessionTeamMembership::fromJson(const QJsonObject &json)
{
    using namespace session_json;
    SessionTeamMembership m;
    m.leaderId = string(json, QStringLiteral("leaderId"));
    const QString operatorId = string(json, QStringLiteral("operatorId"));
    m.operatorId = operatorId.isEmpty() ? m.leaderId : operatorId;
    m.leaderName = string(json, QStringLiteral("leaderName"));
    m.leaderEmail = string(json, QStringLiteral("leaderEmail"));
    m.role = string(json, QStringLiteral("role"), QStringLiteral("MEMBER"));
    m.isPrimary = boolean(json, QStringLiteral("isPrimary"));
    if (const auto permissions = optObject(json, QStringLiteral("permissions")))
        m.permissions = TeamMemberPermissions::fromJson(*permissions);
    const auto joinedAt = optString(json, QStringLiteral("joinedAt"));
    m.joinedAt = joinedAt ? parseIso(*joinedAt) : QDateTime::currentDateTime();
    return m;
}

QJsonObject SessionTeamMembership::toJson() const
{
    return {{QStringLiteral("operatorId"), operatorId},
            {QStringLiteral("leaderId"), leaderId},
            {QStringLiteral("leaderName"), leaderName},
            {QStringLiteral("leaderEmail"), leaderEmail},
            {QStringLiteral("role"), role},
            {QStringLiteral("isPrimary"), isPrimary},
            {QStringLiteral("permissions"), permissions.toJson()},
            {QStringLiteral("joinedAt"), isoText(joinedAt)}};
}

} // namespace solmek
