/*
 * Answers the team invites post in three stages: it checks the body, may fail the first send, then
 * builds the saved rows and dispatch counts and moves the walk on. The walk found by `walkOf`
 * holds the failure flag, the recorded commits and the position, so each walk fails once on its
 * own. Both early returns come before the commit is recorded, so a refused send can be repeated
 * from the same step.
 */
#include "onboarding_invites_routes.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::test {

void installOnboardingInvitesRoutes(FakeBackend &backend, const WalkOf &walkOf)
{
    backend.on(u"POST"_s, u"/onboarding/team-invites"_s, [walkOf](const FakeRequest &r) {
        const auto walk = walkOf(r);
        const QJsonValue invites = r.jsonObject().value(u"invites"_s);
        // A missing "invites" key is refused too, as its value is undefined and not an array.
        if (!invites.isArray())
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"invites must be a list"_s}});
        const QJsonArray rows = invites.toArray();
        bool quiet = false;
        // One matching address is enough to make the whole send quiet.
        for (const QJsonValue &row : rows)
            quiet = quiet || row.toObject().value(u"email"_s).toString().endsWith(u"@quiet.test"_s);
        // Empty and quiet sends leave the flag alone, so the next ordinary send still fails.
        if (!quiet && !rows.isEmpty() && !walk->invitesSendFailed) {
            walk->invitesSendFailed = true;
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Invitations service unavailable"_s}});
        }
        QJsonArray saved;
        QJsonArray failures;
        // Ids restart at "invite-1" in each request, so they are unique within one reply only.
        int n = 0;
        for (const QJsonValue &row : rows) {
            const QJsonObject invite = row.toObject();
            const QString email = invite.value(u"email"_s).toString();
            saved.append(QJsonObject{{u"id"_s, u"invite-"_s + QString::number(++n)},
                                     {u"email"_s, email},
                                     {u"role"_s, invite.value(u"role"_s)},
                                     {u"status"_s, u"PENDING"_s}});
            // The row is already in `saved`, so three rows with one bounce give three saved
            // invites, two sent and one failed.
            if (email.endsWith(u"@bounce.test"_s))
                failures.append(QJsonObject{{u"email"_s, email}, {u"reason"_s, u"Mailbox unavailable"_s}});
        }
        walk->commits.append(r.jsonObject());
        if (walk->step < walk->opening.size() &&
            walk->opening.at(walk->step).current.value(u"moduleId"_s).toString() == u"team-invites"_s)
            ++walk->step;
        // Decided only now, so the client gets no body although the walk has already moved.
        if (quiet)
            return FakeResponse::empty(200).withDelay(300);
        return FakeResponse::json(
                   QJsonObject{{u"teamInvites"_s, QJsonObject{{u"invites"_s, saved}}},
                               {u"dispatch"_s, QJsonObject{{u"sent"_s, int(rows.size() - failures.size())},
                                                           {u"failed"_s, int(failures.size())},
                                                           {u"failures"_s, failures}}}})
            .withDelay(300);
    });
}

} // namespace solmek::test
