/*
 * Answers the profile reads and saves of a fake API host, and can make some of them fail on
 * request. The prompt texts live in one shared object that the GET and PUT handlers both hold, so
 * a save shows up in the next read. The leader context is computed afresh from a request header
 * and keeps no state. The failure routes are fixed replies that never touch the prompts.
 */
#include "profile_routes.h"

#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Shape of every error with a body here: a "status" of "error" and a readable "message".
FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

// Checks only that the header starts with the scheme, including the space after it; the token
// itself is not compared with anything, so any account passes.
bool signedIn(const FakeRequest &r) { return r.header(u"Authorization"_s).startsWith(u"Bearer "_s); }

// The keys matter as much as the texts: PUT accepts just the keys present here, so a new prompt
// must be added to this object before it can be saved.
QJsonObject startingPrompts()
{
    return {
        {u"relevancePrompt"_s,
         u"Anything about our two sites, brunch and catering in the old market quarter, the council's parking plans, "
         "and what Harbour Street Deli and The Copper Pot are doing. Skip national food news unless it changes prices."_s},
        {u"tweetCreationPrompt"_s,
         u"Warm and short. One idea a post, a photo when we have one, no more than two hashtags."_s},
        {u"linkedinPostCreationPrompt"_s,
         u"Speak to office managers who book catering: reliability, menus for dietary needs, a clear next step."_s},
        {u"posterCreationPrompt"_s, u"Our cream and terracotta palette, the hand-drawn logo, big dates and prices."_s},
        {u"videoCreationPrompt"_s, u"Under 30 seconds, kitchen sounds, captions on, end on the booking link."_s},
        {u"memeCreationPrompt"_s, QString()},
    };
}

// An unknown or absent leader id falls through to the first leader, and the reply then names
// "demo-leader-1" rather than the id asked for. The two differ on purpose of coverage: the second
// has a null user name but a profile name, the first a user name and no profile name.
QJsonObject leaderContext(const QString &leaderId)
{
    if (leaderId == u"demo-leader-2"_s) {
        return {{u"user"_s, QJsonObject{{u"id"_s, leaderId},
                                        {u"name"_s, QJsonValue::Null},
                                        {u"email"_s, u"owner@northwind.test"_s},
                                        {u"avatar"_s, QJsonValue::Null}}},
                {u"profile"_s,
                 QJsonObject{{u"name"_s, u"Northwind Studio"_s},
                             {u"introduction"_s, u"A two-person design studio making brand kits for local shops."_s},
                             {u"researchContext"_s, u"Northwind Studio designs brand kits and shop signage for small "
                                                    "retailers in the county. Most work comes by referral."_s}}}};
    }
    return {{u"user"_s, QJsonObject{{u"id"_s, u"demo-leader-1"_s},
                                    {u"name"_s, u"Demo Leader"_s},
                                    {u"email"_s, u"leader@solmek.test"_s},
                                    {u"avatar"_s, QJsonValue::Null}}},
            {u"profile"_s,
             QJsonObject{{u"introduction"_s, u"Runs the Lakes North community kitchen and its volunteer rota."_s},
                         {u"researchContext"_s,
                          u"The Lakes North community kitchen serves 200 meals a week with "
                          "volunteers and a small grant. Donors and volunteers are the audience."_s}}}};
}

} // namespace

void installProfileRoutes(FakeBackend &backend)
{
    // Shared ownership keeps the texts alive after this function returns, for as long as a handler
    // holds them. Each install starts from a new copy of the seed.
    auto prompts = std::make_shared<QJsonObject>(startingPrompts());
    backend.on(u"GET"_s, u"/user/prompts"_s, [prompts](const FakeRequest &r) {
        if (!signedIn(r))
            return failure(401, u"Unauthorized"_s);
        return FakeResponse::json(*prompts);
    });
    backend.on(u"PUT"_s, u"/user/prompts"_s, [prompts](const FakeRequest &r) {
        if (!signedIn(r))
            return failure(401, u"Unauthorized"_s);
        const QJsonObject body = r.jsonObject();
        if (body.isEmpty())
            return failure(400, u"Nothing to save"_s);
        // Checks every entry before the first write, so a save is all or nothing: one good key
        // beside one unknown key gives 400 and leaves both the good key and the rest unchanged.
        for (auto it = body.begin(); it != body.end(); ++it)
            if (!prompts->contains(it.key()) || !it.value().isString())
                return failure(400, u"Unknown or malformed prompt: "_s + it.key());
        // Merges into the stored object; prompts the body does not mention keep their text.
        for (auto it = body.begin(); it != body.end(); ++it)
            prompts->insert(it.key(), it.value());
        // The save wraps the full set of prompts in "data", whereas the GET above returns the same
        // object bare.
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, *prompts}});
    });
    backend.on(u"GET"_s, u"/user/context-for-llm"_s, [](const FakeRequest &r) {
        if (!signedIn(r))
            return failure(401, u"Unauthorized"_s);
        // Only this header selects the leader; the bearer token plays no part in the choice.
        const QString leader = r.header(u"X-Velsaron-Effected-Id"_s);
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, leaderContext(leader)}});
    });
}

// With both switches off this registers nothing. "/user/prompts" is also registered for PUT by
// installProfileRoutes, so the order of installing matters for that path too.
void installProfileSwitchRoutes(FakeBackend &backend, ProfileSwitches switches)
{
    if (switches.failingPut) {
        // Fixed replies without a sign-in check: the 500 comes even when the request has no bearer
        // token. Reading "/user/prompts" still works.
        for (const QString &path : {u"/user/profile"_s, u"/user/prompts"_s})
            backend.on(u"PUT"_s, path, failure(500, u"Profile store unavailable"_s));
    }
    if (switches.bodylessGet)
        backend.on(u"GET"_s, u"/user/profile"_s, FakeResponse::empty(204));
}

} // namespace solmek::test
