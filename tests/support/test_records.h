#pragma once

#include "fake_backend.h"
#include "models/session_context.h"

#include <QByteArray>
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

} // namespace solmek::test
