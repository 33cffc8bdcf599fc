#include "test_records.h"

#include <QJsonDocument>

namespace solmek::test {

QJsonObject parseObject(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

SessionContext operatorSession(bool onboardingComplete)
{
    SessionContext session;
    session.userId = QStringLiteral("u1");
    session.hasOwnWorkspace = true;
    session.ownWorkspace = OwnWorkspace{onboardingComplete, std::nullopt};
    return session;
}

SessionTeamMembership teamMembership(const TeamMemberPermissions &permissions)
{
    SessionTeamMembership membership;
    membership.operatorId = QStringLiteral("u1");
    membership.leaderId = QStringLiteral("leader-1");
    membership.leaderName = QStringLiteral("Lena");
    membership.permissions = permissions;
    return membership;
}

QJsonObject membershipJson(const QString &leaderId, const QString &leaderName, const QJsonObject &permissions,
                           const QString &role)
{
    QJsonObject membership{{QStringLiteral("leaderId"), leaderId},
                           {QStringLiteral("leaderName"), leaderName},
                           {QStringLiteral("leaderEmail"), leaderId + QStringLiteral("@example.com")},
                           {QStringLiteral("permissions"), permissions},
                           {QStringLiteral("joinedAt"), QStringLiteral("2024-02-01T10:00:00Z")}};
    if (!role.isEmpty())
        membership.insert(QStringLiteral("role"), role);
    return membership;
}

FakeResponse sessionAnswer(const QJsonObject &data)
{
    return FakeResponse::json(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), data}});
}

FakeResponse sessionAnswer(const SessionContext &session) { return sessionAnswer(session.toJson()); }

QJsonObject subjectJson(const QString &id, const QString &name, const QString &category)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("category"), category}};
}

} // namespace solmek::test
