/*
 * Answers the competitor routes of the fake backend from an in-memory list of persons, each
 * holding its tracked accounts. The list is built from fixed seeds, with activity dated back from
 * the given time, and then lives in one store that the four handlers share. Adding and deleting
 * change that store, so later list and detail requests show the result. List and detail go through
 * the same serialiser, and each reply carries a status field that marks success or error.
 */
#include "competitor_routes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

struct Person {
    QString id;
    QString name;
    QList<QJsonObject> accounts;
    QJsonArray activity;
};

// The order of persons is the order the list route returns; new persons go to the front.
struct CompetitorStore {
    QList<Person> persons;
    // One counter serves persons and accounts alike. The first add under an unknown label gives
    // comp-new-1 and acc-new-2; a second channel for that person gives acc-new-3.
    int nextId = 1;

    // Exact, case-sensitive match, -1 when absent. The index holds only until a person is
    // prepended or removed.
    int indexOf(const QString &id) const
    {
        for (int i = 0; i < persons.size(); ++i) {
            if (persons.at(i).id == id)
                return i;
        }
        return -1;
    }
    QJsonObject personJson(const Person &p, bool detail) const
    {
        QJsonArray accounts;
        for (const QJsonObject &a : p.accounts)
            accounts.append(a);
        QJsonObject json{{u"competitorUserId"_s, p.id}, {u"name"_s, p.name}, {u"accounts"_s, accounts}};
        // Activity goes out with the detail only, which keeps the list answer short.
        if (detail) {
            json.insert(u"activity"_s, p.activity);
            // 720 hours are the 30 days over which orbitActivity spreads its items. The window is
            // sent even for a person whose activity is empty.
            json.insert(u"activityWindowHours"_s, 720);
        }
        return json;
    }
};

QJsonObject account(const QString &id, const char *platform, const char *handle, const char *label = nullptr,
                    const char *displayName = nullptr)
{
    QJsonObject a{
        {u"id"_s, id}, {u"platform"_s, QString::fromUtf8(platform)}, {u"platformHandle"_s, QString::fromUtf8(handle)}};
    // The label key is present even without a label, then as JSON null, whereas displayName is
    // left out altogether.
    a.insert(u"label"_s, label ? QJsonValue(QString::fromUtf8(label)) : QJsonValue());
    if (displayName)
        a.insert(u"displayName"_s, QString::fromUtf8(displayName));
    return a;
}

// 120 posts and mentions over the last 30 days, newest first, of four kinds.
QJsonArray orbitActivity(const QDateTime &now)
{
    struct Kind {
        const char *source;
        const char *platform;
        const char *title;
        const char *url;
    };
    const Kind kinds[] = {
        {"NEW_TWEET", "TWITTER", "Orbit Co teases a spring menu", "https://x.com/orbitco/status/"},
        {"NEW_NEWS", "NEWS", "Local paper covers Orbit Co's new branch", "https://news.example.com/orbit/"},
        {"NEW_YOUTUBE_VIDEO", "YOUTUBE", "Behind the counter at Orbit Co", "https://youtube.com/watch?v=orbit"},
        {"INSTAGRAM_POST", "INSTAGRAM", "Orbit Co shares a customer photo", "https://instagram.com/p/orbit"},
    };
    QJsonArray items;
    for (int i = 0; i < 120; ++i) {
        // The kinds take turns: items 0, 4, 8 are tweets, 1, 5, 9 news, so each kind gets 30 of
        // the 120.
        const Kind &k = kinds[i % 4];
        // One item every 360 minutes: item 0 is 3 minutes old and item 119 is 119 * 360 + 3 =
        // 42843 minutes old, just inside the 43200 minutes of the window.
        const qint64 minutes = qint64(i) * 30 * 24 * 60 / 120 + 3;
        // The number in the title falls with age, from (120) on the newest to (1) on the oldest,
        // while the ids and URLs count up from 0.
        items.append(QJsonObject{{u"id"_s, u"orbit-act-%1"_s.arg(i)},
                                 {u"title"_s, QString::fromUtf8(k.title) + u" (%1)"_s.arg(120 - i)},
                                 {u"source"_s, QString::fromUtf8(k.source)},
                                 {u"platform"_s, QString::fromUtf8(k.platform)},
                                 {u"sourceUrl"_s, QString::fromUtf8(k.url) + QString::number(i)},
                                 {u"createdAt"_s, now.addSecs(-60 * minutes).toUTC().toString(Qt::ISODate)}});
    }
    return items;
}

// Platforms are kept as written here, so the lower-case "twitter" of comp-quill reaches the client
// unchanged, unlike those added by POST, which are upper-cased. comp-broken is an ordinary entry:
// it appears in the list, and only its detail request fails.
QList<Person> seeds(const QDateTime &now)
{
    QList<Person> out{
        {u"comp-orbit"_s,
         u"Orbit Co"_s,
         {account(u"acc-orbit-x"_s, "TWITTER", "orbitco", "Main rival", "Orbit Co"),
          account(u"acc-orbit-li"_s, "LINKEDIN", "company/orbit", "Main rival"),
          account(u"acc-orbit-ig"_s, "INSTAGRAM", "orbit.studio", "Main rival"),
          account(u"acc-orbit-yt"_s, "YOUTUBE", "orbitcreates", "Main rival"),
          account(u"acc-orbit-tt"_s, "TIKTOK", "orbitdances", "Main rival")},
         orbitActivity(now)},
        {u"comp-north"_s,
         u"North Star Media"_s,
         {account(u"acc-north-x"_s, "TWITTER", "northstarmedia"),
          account(u"acc-north-li"_s, "LINKEDIN", "in/north-star")},
         {}},
        {u"comp-crumb"_s,
         u"Crumb & Co"_s,
         {account(u"acc-crumb-ig"_s, "INSTAGRAM", "crumbandco", "Bakery across the road"),
          account(u"acc-crumb-fb"_s, "FACEBOOK", "crumbandco.cafe")},
         {}},
        {u"comp-mill"_s, u"Mill Street Bakes"_s, {account(u"acc-mill-ig"_s, "INSTAGRAM", "millstreetbakes")}, {}},
        {u"comp-river"_s,
         u"Blue River Bakery"_s,
         {account(u"acc-river-yt"_s, "YOUTUBE", "blueriverbakes"), account(u"acc-river-tt"_s, "TIKTOK", "blueriver")},
         {}},
        {u"comp-thread"_s, u"Threadline"_s, {account(u"acc-thread-rd"_s, "REDDIT", "threadline")}, {}},
        {u"comp-quill"_s,
         u"Quill & Ink Stationers"_s,
         {account(u"acc-quill-x"_s, "twitter", "quillink"),
          account(u"acc-quill-li"_s, "LINKEDIN", "company/quill-ink")},
         {}},
        {u"comp-harbor"_s, u"Harbor Lane Cafe"_s, {account(u"acc-harbor-fb"_s, "FACEBOOK", "harborlanecafe")}, {}},
        {u"comp-unnamed"_s, QString(), {account(u"acc-unnamed-x"_s, "TWITTER", "anon_rival")}, {}},
        {u"comp-snap"_s, u"Pixel Pop"_s, {account(u"acc-snap-sc"_s, "SNAPCHAT", "pixelpop")}, {}},
        {u"comp-empty"_s, u"Candidate Lee"_s, {}, {}},
        {u"comp-broken"_s, u"Stormfront Outfitters"_s, {account(u"acc-storm-ig"_s, "INSTAGRAM", "stormfront")}, {}},
    };
    return out;
}

} // namespace

void installCompetitorRoutes(FakeBackend &backend, const QDateTime &now)
{
    // Each handler holds its own shared_ptr copy, so the store outlives this function and lasts as
    // long as the handlers do. A further call would build a fresh store from the seeds.
    auto store = std::make_shared<CompetitorStore>();
    store->persons = seeds(now);

    backend.on(u"GET"_s, u"/competitors"_s, [store](const FakeRequest &) {
        QJsonArray items;
        for (const Person &p : std::as_const(store->persons))
            items.append(store->personJson(p, false));
        return success(QJsonObject{{u"items"_s, items}});
    });
    backend.on(u"GET"_s, u"/competitors/person/:id"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        // Tested before the lookup, so the 500 comes back even after the person's only channel has
        // been deleted.
        if (id == u"comp-broken")
            return failure(500, u"The activity collector is down"_s);
        const int at = store->indexOf(id);
        if (at < 0)
            return failure(404, u"Competitor not found"_s);
        return success(store->personJson(store->persons.at(at), true));
    });
    backend.on(u"POST"_s, u"/competitors"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString platform = body.value(u"platform"_s).toString().toUpper();
        const QString handle = body.value(u"handle"_s).toString().trimmed();
        const QString label = body.value(u"label"_s).toString().trimmed();
        // The platform is already upper-cased, so any spelling of TikTok is caught. This test
        // comes first, so TikTok without a handle gives 422, not 400.
        if (platform == u"TIKTOK")
            return failure(422, u"TikTok channels cannot be tracked yet"_s);
        if (platform.isEmpty() || handle.isEmpty())
            return failure(400, u"platform and handle are required"_s);
        // Channels added under one label belong to one person.
        int at = -1;
        // The label is compared with the person's name, not with the labels of existing accounts:
        // "orbit co" joins Orbit Co, while "Main rival" starts a new person. An empty label skips
        // the loop, so it never matches the person without a name. With several matches the last
        // one wins.
        for (int i = 0; i < store->persons.size() && !label.isEmpty(); ++i) {
            if (store->persons.at(i).name.compare(label, Qt::CaseInsensitive) == 0)
                at = i;
        }
        if (at < 0) {
            // Without a label the handle becomes the person's name, so a later add labelled with
            // that handle joins this person. Prepending puts the new entry at index 0.
            store->persons.prepend(
                Person{u"comp-new-%1"_s.arg(store->nextId++), label.isEmpty() ? handle : label, {}, {}});
            at = 0;
        }
        // Handles are not compared with existing ones; adding the same channel twice gives two
        // accounts with different ids.
        QJsonObject a{{u"id"_s, u"acc-new-%1"_s.arg(store->nextId++)},
                      {u"platform"_s, platform},
                      {u"platformHandle"_s, handle},
                      {u"label"_s, label.isEmpty() ? QJsonValue() : QJsonValue(label)}};
        store->persons[at].accounts.append(a);
        return success(a);
    });
    // The id here is that of an account, not of a person, so the search runs through the accounts
    // of all persons. A person seeded without accounts can't be reached this way.
    backend.on(u"DELETE"_s, u"/competitors/:id"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        for (int i = 0; i < store->persons.size(); ++i) {
            QList<QJsonObject> &accounts = store->persons[i].accounts;
            for (int j = 0; j < accounts.size(); ++j) {
                if (accounts.at(j).value(u"id"_s).toString() != id)
                    continue;
                accounts.removeAt(j);
                // Removing the person also ends the life of the list that the accounts reference
                // points to, so nothing may touch it afterwards; the return below leaves both
                // loops at once.
                if (accounts.isEmpty())
                    store->persons.removeAt(i);
                return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
            }
        }
        return failure(404, u"Tracked account not found"_s);
    });
}

} // namespace solmek::test
