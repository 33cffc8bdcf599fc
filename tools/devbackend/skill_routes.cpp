/*
 * Serves a fixed list of skills as JSON and lets a client switch one of them on or off.
 * installSkillRoutes() builds the list once through catalogue(), and both handlers capture the
 * same shared pointer, so a PATCH shows in the next GET. Each skill is kept as the very JSON
 * object that is sent, so a switch edits that object and needs no conversion. Installing the
 * routes again starts from a fresh catalogue.
 */
#include "skill_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

QJsonObject skill(const QString &key, const QString &label, const QString &category, bool on,
                  const QString &description)
{
    // "status" is the same for every skill; of these members only "isEnabled" is changed later, by
    // the PATCH handler.
    return {{u"key"_s, key},          {u"label"_s, label},  {u"category"_s, category},
            {u"status"_s, u"live"_s}, {u"isEnabled"_s, on}, {u"description"_s, description}};
}

QList<QJsonObject> catalogue()
{
    // The GET reply keeps this order. The PATCH handler stops at the first matching key, so keys
    // must stay unique.
    return {
        skill(u"proposal"_s, u"Proposals"_s, u"documents"_s, true,
              u"A two-page proposal with your pricing, ready to download and send."_s),
        skill(u"invoice"_s, u"Invoices"_s, u"documents"_s, true, u"Invoices in your letterhead, numbered for you."_s),
        skill(u"contract"_s, u"Simple contracts"_s, u"documents"_s, false,
              u"Service agreements from your usual terms, for you to check."_s),
        skill(u"one-pager"_s, u"One-pagers"_s, u"documents"_s, false,
              u"A one-page summary of an offer or a product."_s),
        skill(u"newsletter"_s, u"Newsletters"_s, u"marketing"_s, true,
              u"A monthly letter to your customers in your house tone."_s),
        skill(u"press-release"_s, u"Press release"_s, u"marketing"_s, false,
              u"An announcement for the local press, with a quote from you."_s),
        skill(u"flyer"_s, u"Flyers"_s, u"marketing"_s, false, u"A printable flyer in your colours."_s),
        skill(u"poster"_s, u"Posters"_s, u"social"_s, true, u"Square and story posters for your accounts."_s),
        skill(u"tweet"_s, u"Posts for X"_s, u"social"_s, false, u"Short posts drafted from your news."_s),
        skill(u"linkedin-post"_s, u"LinkedIn posts"_s, u"social"_s, true, u"Longer posts for your company page."_s),
        skill(u"reel-script"_s, u"Reel scripts"_s, u"social"_s, false, u"A 30-second script with shots to film."_s),
        skill(u"market-brief"_s, u"Market briefs"_s, u"research"_s, true,
              u"What changed in your market this week, on one page."_s),
        skill(u"competitor-brief"_s, u"Competitor briefs"_s, u"research"_s, false,
              u"What your competitors posted and priced lately."_s),
        skill(u"price-check"_s, u"Price checks"_s, u"research"_s, false,
              u"Your prices beside those of nearby businesses."_s),
    };
}

} // namespace

void installSkillRoutes(FakeBackend &backend)
{
    // The handlers outlive this function, so the list has to be owned by the pointer they share
    // and not by a local.
    auto skills = std::make_shared<QList<QJsonObject>>(catalogue());
    backend.on(u"GET"_s, u"/skills"_s, [skills](const FakeRequest &) {
        QJsonArray list;
        for (const QJsonObject &s : std::as_const(*skills))
            list.append(s);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, list}});
    });
    backend.on(u"PATCH"_s, u"/skills/:key"_s, [skills](const FakeRequest &r) {
        const QString key = r.param(u"key"_s);
        // Decided before the list is touched, so a later GET still shows this skill with its old
        // setting.
        if (key == u"press-release"_s)
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Press releases cannot be switched now."_s}});
        // Iterates by reference: a copy would be changed and answered, but the next GET would not
        // show the switch.
        for (QJsonObject &s : *skills) {
            if (s.value(u"key"_s).toString() != key)
                continue;
            // A missing or non-boolean "isEnabled" reads as false and therefore switches the skill
            // off.
            s.insert(u"isEnabled"_s, r.jsonObject().value(u"isEnabled"_s).toBool());
            return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, s}});
        }
        return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such skill"_s}});
    });
}

} // namespace solmek::test
