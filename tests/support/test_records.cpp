/*
 * Builds the session, team, subject and chat data that tests feed to the client, partly as model
 * objects and partly as the JSON bodies an endpoint would send. The model builders share the user
 * id "u1", so a session and a membership made here belong together. The answer builders wrap their
 * data in the same success envelope and return a FakeResponse ready to be put on a route.
 */
#include "test_records.h"

#include <QJsonDocument>

namespace solmek::test {

// A parse error gives a null document, whose object() is empty, so broken JSON, an array and "{}"
// look the same to the caller.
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
    // An empty role leaves the key out altogether, so the client meets a missing field and not an
    // empty string.
    if (!role.isEmpty())
        membership.insert(QStringLiteral("role"), role);
    return membership;
}

FakeResponse sessionAnswer(const QJsonObject &data)
{
    return FakeResponse::json(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("data"), data}});
}

// Goes through the model's own toJson, so a test can set fields on a SessionContext and serve
// exactly that state.
FakeResponse sessionAnswer(const SessionContext &session) { return sessionAnswer(session.toJson()); }

QJsonObject subjectJson(const QString &id, const QString &name, const QString &category)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("category"), category}};
}

QJsonObject chatMessageJson(const QString &conversationId, const QString &id, int i, const QString &content,
                            const QDateTime &start, const QJsonObject &extra)
{
    // The parity decides both the role and the direction: i = 3 is a "user" message and
    // "OUTBOUND", i = 4 an "assistant" one and "INBOUND". Comparing with != 0 also holds for a
    // negative odd i.
    const bool user = i % 2 != 0;
    QJsonObject metadata{{QStringLiteral("role"), user ? QStringLiteral("user") : QStringLiteral("assistant")}};
    // Inserted after the role, so an equal key in extra replaces it. The direction still follows i
    // in that case.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        metadata.insert(it.key(), it.value());
    // i = 3 gives a time 180 seconds after start. Both createdAt and updatedAt take it, so
    // messages sort by i.
    const QString at = start.addSecs(i * 60).toString(Qt::ISODateWithMs);
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("conversationId"), conversationId},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("type"), QStringLiteral("TEXT")},
                       {QStringLiteral("direction"), user ? QStringLiteral("OUTBOUND") : QStringLiteral("INBOUND")},
                       {QStringLiteral("metadata"), metadata},
                       {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                       {QStringLiteral("createdAt"), at},
                       {QStringLiteral("updatedAt"), at}};
}

// The total is given apart from the list, so a test can serve one page of a longer conversation,
// such as 20 messages with a total of 50.
FakeResponse conversationAnswer(const QString &id, const QJsonArray &messages, int total, const QString &title)
{
    return FakeResponse::json(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                    {QStringLiteral("data"), QJsonObject{{QStringLiteral("id"), id},
                                                         {QStringLiteral("title"), title},
                                                         {QStringLiteral("messages"), messages},
                                                         {QStringLiteral("totalMessages"), total}}}});
}

} // namespace solmek::test
