#pragma once

#include "fake_backend.h"
#include "models/session_context.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Records and wire bodies the tests build again and again.
namespace solmek::test {

// The object of a JSON text; empty when the text is no object.
QJsonObject parseObject(const QByteArray &json);

// User "u1" with an own workspace and no teams.
SessionContext operatorSession(bool onboardingComplete = true);

// User "u1" in the team of "leader-1" ("Lena").
SessionTeamMembership teamMembership(const TeamMemberPermissions &permissions);

// One team membership as the session endpoint sends it; "role" only when given.
QJsonObject membershipJson(const QString &leaderId, const QString &leaderName,
                           const QJsonObject &permissions = {{QStringLiteral("task_view"), true}},
                           const QString &role = {});

// The answer of the session endpoint: {"status": "success", "data": …}.
FakeResponse sessionAnswer(const QJsonObject &data);
FakeResponse sessionAnswer(const SessionContext &session);

// One operated subject as the scope endpoints send it.
QJsonObject subjectJson(const QString &id, const QString &name, const QString &category);

// One stored chat message as the conversation endpoint sends it: an odd `i` is the user's, an
// even one the assistant's, `i` minutes after `start`; `extra` joins (and may override) its
// metadata.
QJsonObject chatMessageJson(const QString &conversationId, const QString &id, int i, const QString &content,
                            const QDateTime &start, const QJsonObject &extra = {});

// The conversation endpoint's answer: {"status": "success", "data": {id, title, messages,
// totalMessages}}.
FakeResponse conversationAnswer(const QString &id, const QJsonArray &messages, int total,
                                const QString &title = QStringLiteral("Spring menu"));

} // namespace solmek::test
