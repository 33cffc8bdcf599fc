/*
 * Serves a small set of projects from memory, with routes to list, read, change the status of and
 * delete them. The seed table is turned once into a store of JSON objects, which all handlers
 * share, so a change or a deletion is seen by later requests. Members and context are kept apart
 * from the project record and looked up by the project's id. Each install builds its own store, so
 * changes last no longer than its handlers.
 */
#include "project_routes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// A linked item: a record the other routes serve (its id there), as the project names it.
struct MemberSeed {
    // Also the key under which the project's "memberCounts" counts this item.
    const char *kind;
    const char *id;
    const char *name;
    // Null leaves the "role" key out of the member's JSON.
    const char *role = nullptr;
};

// `brief` and `targetDate` may be null, which leaves their keys out of the project; the other
// texts must be set, as they are converted without a check.
struct ProjectSeed {
    const char *id;
    const char *name;
    const char *status;
    const char *brief;
    // Sent as it stands and never parsed, so it can be a plain date, a full timestamp or free text
    // such as "end of summer".
    const char *targetDate;
    QList<MemberSeed> members;
    QStringList files;
};

// The order here is the order of the list reply. The rows cover the odd cases a client meets: a
// brief of spaces only, a missing brief or date, no members or files, and the status "paused",
// which PATCH does not accept.
QList<ProjectSeed> seeds()
{
    return {
        {"proj-spring-menu",
         "Spring menu launch",
         "active",
         "Six new plates on the menu by the first weekend of spring, with photos, the printed card and a tasting "
         "evening for regulars.",
         "2027-03-20",
         {{"task", "t1", "Book the photographer", "owner"},
          {"note", "note-supplier-call", "Supplier prices for spring greens"},
          {"routine", "routine-weekly-menu", "Weekly menu check-in", "cadence"},
          {"subject", "subj-vegetarian", "Reviews mentioning the new plates"},
          {"sequence", "seq-reviews", "Invite regulars to the tasting", "outreach"},
          {"task", "t2", "Print the new menu card"},
          {"note", "note-menu-photos", "Plating ideas from the kitchen"},
          {"campaign", "bc-301", "Spring social posts"}},
         {u"spring_menu_draft.pdf"_s, u"plate_costs.xlsx"_s, u"tasting_guest_list.csv"_s}},
        {"proj-product-page",
         "Redesign the product page",
         "active",
         "A clearer page for the catering boxes: prices up front, three photos and an order button that works on "
         "phones.",
         "2027-08-31",
         {{"task", "t8", "Collect the new box photos"},
          {"note", "note-allergen-card", "What customers asked about last month"}},
         {u"page_sketch.png"_s}},
        {failingProjectId,
         "Food fair stand",
         "active",
         "A stand at the county food fair: samples, the loyalty sign-up and a small menu.",
         "2027-05-12",
         {{"routine", "routine-spring-launch", "Fair prep check-in"},
          {"task", "t9", "Order the stand banner", "owner"}},
         {}},
        {"proj-loyalty",
         "Loyalty card programme",
         "done",
         "Stamp cards for lunch regulars: the tenth lunch is on the house.",
         "2026-11-30",
         {{"subject", "subj-regulars", "Loyalty card mentions"},
          {"sequence", "seq-onboarding", "Welcome message for new members"}},
         {u"loyalty_card_final.pdf"_s}},
        {"proj-office-catering",
         "Office catering offer",
         "abandoned",
         "Weekday lunch trays for the offices on the high street.",
         "2026-10-01",
         {{"note", "note-landlord", "Price list sent to the first three offices"}},
         {}},
        {"proj-terrace", "Terrace opening", "active", "   ", nullptr, {}, {}},
        {"proj-weekend-cooks",
         "Hire two weekend cooks",
         "done",
         nullptr,
         "2026-09-15T09:00:00Z",
         {{"task", "t4", "Trial shifts for the shortlist"}},
         {}},
        {"proj-podcast",
         "Guest spot on the local food podcast",
         "paused",
         "Tell the story of the restaurant's first year.",
         "end of summer",
         {{"note", "note-wine-list", "Talking points"}, {"subject", "subj-city-gazette", "Podcast episode reactions"}},
         {u"talking_points.docx"_s}},
    };
}

// Three containers for one set of projects: the list keeps the order, the two hashes are keyed by
// project id. An id in the list has an entry in both hashes, and deleting must keep it so.
struct ProjectStore {
    QList<QJsonObject> projects;
    QHash<QString, QJsonArray> members;
    QHash<QString, QJsonObject> contexts;

    // Gives the position in the list, or -1 for an unknown id. A deletion shifts the later
    // positions, so look the position up again for every request.
    int indexOf(const QString &id) const
    {
        for (int i = 0; i < projects.size(); ++i) {
            if (projects.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
};

std::shared_ptr<ProjectStore> makeStore()
{
    auto store = std::make_shared<ProjectStore>();
    // Both counters run on across projects, so ids are unique in the whole store: the first
    // project's eight members take 1 to 8 and the second project starts at 9.
    int memberId = 1;
    int fileId = 1;
    for (const ProjectSeed &seed : seeds()) {
        const QString id = QString::fromLatin1(seed.id);
        QJsonObject counts;
        QJsonArray members;
        for (const MemberSeed &m : seed.members) {
            const QString kind = QString::fromLatin1(m.kind);
            // A kind not yet counted reads as 0, so its first item makes it 1. The first project
            // ends with two tasks, two notes and one each of routine, subject, sequence and
            // campaign.
            counts.insert(kind, counts.value(kind).toInt() + 1);
            // "id" numbers the link between project and item, while "memberId" is the id of the
            // linked item itself.
            QJsonObject member{{u"id"_s, memberId},
                               {u"memberId"_s, QString::fromLatin1(m.id)},
                               {u"memberKind"_s, kind},
                               {u"memberName"_s, QString::fromUtf8(m.name)},
                               {u"createdAt"_s, u"2026-12-01T10:00:00Z"_s}};
            if (m.role)
                member.insert(u"role"_s, QString::fromLatin1(m.role));
            members.append(member);
            ++memberId;
        }
        QJsonObject project{{u"id"_s, id},
                            {u"name"_s, QString::fromUtf8(seed.name)},
                            {u"status"_s, QString::fromLatin1(seed.status)},
                            {u"memberCounts"_s, counts},
                            {u"createdAt"_s, u"2026-11-02T08:30:00Z"_s},
                            {u"updatedAt"_s, u"2026-12-20T16:00:00Z"_s}};
        if (seed.brief)
            project.insert(u"brief"_s, QString::fromUtf8(seed.brief));
        if (seed.targetDate)
            project.insert(u"targetDate"_s, QString::fromLatin1(seed.targetDate));
        QJsonArray files;
        for (const QString &name : seed.files) {
            // The entries of a braced list are evaluated in order, so the size already sees the
            // raised counter: file 1 gets 48200 + 1000 * 2 = 50200 bytes. Moving "sizeBytes" ahead
            // of "id" would change the sizes.
            files.append(QJsonObject{{u"id"_s, fileId++},
                                     {u"name"_s, name},
                                     {u"url"_s, u"https://files.example.test/projects/"_s + name},
                                     {u"sizeBytes"_s, 48200 + 1000 * fileId}});
        }
        store->projects.append(project);
        // Stored even when the project has no members, so its members route answers with an empty
        // array.
        store->members.insert(id, members);
        store->contexts.insert(
            id, QJsonObject{{u"files"_s, files}, {u"summary"_s, QString::fromUtf8(seed.name) + u" so far."_s}});
    }
    return store;
}

// Envelope of the successful replies, except for the one to DELETE.
FakeResponse data(const QJsonValue &value) { return FakeResponse::json(QJsonObject{{u"data"_s, value}}); }

FakeResponse notFound() { return FakeResponse::json(404, QJsonObject{{u"message"_s, u"Project not found"_s}}); }

} // namespace

void installProjectRoutes(FakeBackend &backend)
{
    auto store = makeStore();
    backend.on(u"GET"_s, u"/projects"_s, [store](const FakeRequest &) {
        QJsonArray list;
        // The const view keeps the loop from detaching the list, which would copy it if it were
        // shared.
        for (const QJsonObject &project : std::as_const(store->projects))
            list.append(project);
        return data(QJsonObject{{u"items"_s, list}});
    });
    backend.on(u"GET"_s, u"/projects/:id"_s, [store](const FakeRequest &r) {
        const int at = store->indexOf(r.param(u"id"_s));
        return at < 0 ? notFound() : data(store->projects.at(at));
    });
    backend.on(u"GET"_s, u"/projects/:id/members"_s, [store](const FakeRequest &r) {
        // Needed because the hash lookup gives an empty array for an unknown id, which would look
        // like a project without members.
        if (store->indexOf(r.param(u"id"_s)) < 0)
            return notFound();
        return data(store->members.value(r.param(u"id"_s)));
    });
    backend.on(u"GET"_s, u"/projects/:id/context"_s, [store](const FakeRequest &r) {
        if (store->indexOf(r.param(u"id"_s)) < 0)
            return notFound();
        return data(store->contexts.value(r.param(u"id"_s)));
    });
    backend.on(u"PATCH"_s, u"/projects/:id"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        const int at = store->indexOf(id);
        if (at < 0)
            return notFound();
        // Comes after the lookup and before the status check: this project answers 500 whatever
        // status is sent and keeps its old one, but once deleted it answers 404 like any other.
        if (id == QLatin1String(failingProjectId))
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"The project store is busy"_s}});
        // Only "status" is read; other keys in the body are ignored. A missing or non-text status
        // matches none of the three names and gives 400.
        const QString status = r.jsonObject().value(u"status"_s).toString();
        if (status != u"active"_s && status != u"done"_s && status != u"abandoned"_s)
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Unknown status"_s}});
        // A "paused" project can move to one of the three accepted values but cannot be set back.
        // "updatedAt" keeps its seeded value.
        store->projects[at].insert(u"status"_s, status);
        return data(store->projects.at(at));
    });
    backend.on(u"DELETE"_s, u"/projects/:id"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        const int at = store->indexOf(id);
        if (at < 0)
            return notFound();
        // All three containers must drop the id together, or members and context would stay behind
        // for a project that no longer exists. A second DELETE of the same id gets 404.
        store->projects.removeAt(at);
        store->members.remove(id);
        store->contexts.remove(id);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
}

} // namespace solmek::test
