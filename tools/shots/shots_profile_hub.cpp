// The profile hub at 1280 and 700 wide: loaded (a profile with its introduction, prompts,
// decisions of every status and two competitors), a first load that failed, and an empty one.
#include "shot_backend.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/profile/profile_page.h"
#include "services/http/data_cache.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// Wraps a payload as {status, data}. Decisions and competitors are answered this way, while
// profile and prompts go out as bare objects.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// Adds the paging block to a list of decisions. The total is the number of items given, so the
// four of the loaded hub give total 4 under a limit of 5, a single page, and an empty list gives
// 0.
FakeResponse decisions(const QJsonArray &items)
{
    return success(
        QJsonObject{{u"items"_s, items},
                    {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 5}, {u"total"_s, int(items.size())}}}});
}

// Ids and enum words are plain ASCII and read as Latin-1. The three texts are read as UTF-8,
// because some hold characters such as é and °, which Latin-1 would turn into two wrong ones each.
QJsonObject decision(const char *id, const char *status, const char *priority, const char *description,
                     const char *condition, const char *action)
{
    return {{u"id"_s, QString::fromLatin1(id)},
            {u"status"_s, QString::fromLatin1(status)},
            {u"priority"_s, QString::fromLatin1(priority)},
            {u"description"_s, QString::fromUtf8(description)},
            {u"condition"_s, QString::fromUtf8(condition)},
            {u"action"_s, QString::fromUtf8(action)}};
}

// Fills the routes only on the first call, and points the app at the backend on every call. The
// null test has to come before pointedBackend, which is handed the pointer.
FakeBackend *loadedBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/user/profile"_s,
              FakeResponse::json(QJsonObject{
                  {u"name"_s, u"Asha Menon"_s},
                  {u"email"_s, u"asha@hearthandcrumb.test"_s},
                  {u"introduction"_s, u"I run two bakeries on Mill Street and sell to four cafés nearby. Most orders "
                                      "come in by message the night before."_s},
                  {u"researchContext"_s, u"Family bakery since 1987. Sourdough, rye and seasonal buns; weekend "
                                         "orders close on Thursday at noon. Wholesale for cafés and small shops."_s}}));
        b->on(u"GET"_s, u"/user/prompts"_s,
              FakeResponse::json(QJsonObject{
                  {u"relevancePrompt"_s, u"Anything about flour prices, local food fairs and cafés opening nearby."_s},
                  {u"tweetCreationPrompt"_s, u"Short and warm. Use one emoji."_s},
                  {u"videoCreationPrompt"_s, u"Under 30 seconds, kitchen sounds."_s}}));
        // The four entries differ in both status and priority, so each badge value used here shows
        // once. dec-2 has an empty description, which leaves its row only the condition and action
        // to show.
        b->on(u"GET"_s, u"/decisions"_s,
              decisions(QJsonArray{
                  decision("dec-1", "ACTIVE", "HIGH", "Quote wholesale orders",
                           "A café asks for a wholesale price list or a quote for more than 20 loaves",
                           "Draft a quote from the wholesale sheet and ask me before sending"),
                  decision("dec-2", "PAUSED", "MEDIUM", "", "Flour goes up by more than 5 % at the mill",
                           "Tell me in the morning brief"),
                  decision("dec-3", "COMPLETED", "LOW", "Harvest fair stall", "The fair opens its stall booking",
                           "Book stall 14"),
                  decision("dec-4", "ARCHIVED", "CRITICAL", "Oven alarm", "The oven sensor reports over 300 °C",
                           "Call me at once"),
              }));
        // Builds a competitor with exactly one account, whose id is derived from the person's:
        // "c1" gives "c1-a".
        const auto person = [](const char *id, const char *name, const char *platform, const char *handle) {
            return QJsonObject{
                {u"competitorUserId"_s, QString::fromLatin1(id)},
                {u"name"_s, QString::fromLatin1(name)},
                {u"accounts"_s, QJsonArray{QJsonObject{{u"id"_s, QString::fromLatin1(id) + u"-a"_s},
                                                       {u"platform"_s, QString::fromLatin1(platform)},
                                                       {u"platformHandle"_s, QString::fromLatin1(handle)}}}}};
        };
        b->on(u"GET"_s, u"/competitors"_s,
              success(QJsonArray{person("c1", "Rival Rye", "INSTAGRAM", "rivalrye"),
                                 person("c2", "Mill Bakes", "TWITTER", "millbakes")}));
    }
    return b;
}

// Only the profile call fails, with a 500; competitors succeed with an empty list. This backend
// sets no route for prompts or decisions.
FakeBackend *failingBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}));
        b->on(u"GET"_s, u"/competitors"_s, success(QJsonArray{}));
    }
    return b;
}

// Every call succeeds but brings nothing except a name. This keeps the empty hub apart from the
// failed one, where the profile call itself returns an error.
FakeBackend *emptyBackend()
{
    static FakeBackend *held = nullptr;
    const bool first = !held;
    FakeBackend *b = pointedBackend(held);
    if (first) {
        b->on(u"GET"_s, u"/user/profile"_s, FakeResponse::json(QJsonObject{{u"name"_s, u"New owner"_s}}));
        b->on(u"GET"_s, u"/user/prompts"_s, FakeResponse::json(QJsonObject{}));
        b->on(u"GET"_s, u"/decisions"_s, decisions({}));
        b->on(u"GET"_s, u"/competitors"_s, success(QJsonArray{}));
    }
    return b;
}

// Holds the backend as a function pointer, so listing the shots starts no server; the function is
// called when the shot is taken.
struct HubShot {
    const char *name;
    FakeBackend *(*backend)();
};

} // namespace

// The lambda is called on the spot to initialize this constant, which registers the shots during
// static initialization, before main. No widget or backend may be created at that point, so the
// loop only stores closures. The value itself carries no information.
const bool kProfileHubShots = [] {
    const HubShot shots[] = {
        {"profile-hub-loaded", &loadedBackend},
        {"profile-hub-error", &failingBackend},
        {"profile-hub-empty", &emptyBackend},
    };
    for (const HubShot &shot : shots) {
        // Three states at two widths make six shots, named after both, such as
        // "profile-hub-loaded-1280" and "profile-hub-loaded-700".
        for (const int width : {1280, 700}) {
            // The inner closure takes shot and width by value, since both loop variables and the
            // array are gone by the time it runs.
            ShotRegistry::add(Shot(
                QString::fromLatin1(shot.name) + u'-' + QString::number(width),
                [shot, width](QWidget *w) {
                    // The order matters: first the backend, then the cache, then the page. A page
                    // built earlier could ask the previous shot's backend or find its data still
                    // cached, and the empty hub would show the loaded one's content.
                    shot.backend();
                    // Each visit reads the server anew.
                    DataCache::clearAll();
                    w->resize(width, 1400);
                    return new ProfilePage(test::services());
                },
                QSize(width, 1400), 1500));
        }
    }
    return true;
}();

} // namespace solmek::shots
