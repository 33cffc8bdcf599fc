/*
 * Serves the operated subjects and the constituency catalogue on the fake API host. The four
 * subject handlers share one SubjectStore through a shared_ptr, so an add, rename or delete shows
 * in the next list, and each new install starts again from the seed. The catalogue is computed
 * from loop indices and is the same on each call. A subject added with a canonicalId takes its
 * name from that catalogue, which ties the two halves together.
 */
#include "operates_subject_routes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

FakeResponse success(int status, const QJsonValue &data)
{
    return FakeResponse::json(status, QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

FakeResponse failure(const QString &message)
{
    return FakeResponse::json(500, QJsonObject{{u"success"_s, false}, {u"message"_s, message}});
}

// Keeps subjects in the order they were added. Ids come from a counter that only grows, so
// deleting "op-30" and adding again gives "op-31" and an old id is not handed out twice.
struct SubjectStore {
    QList<QJsonObject> subjects;
    int nextId = 1;

    int indexOf(const QString &id) const
    {
        for (int i = 0; i < subjects.size(); ++i) {
            if (subjects.at(i).value(u"id"_s).toString() == id)
                return i;
        }
        return -1;
    }
    void add(const QString &name, const QString &category, const QString &canonicalId = {})
    {
        QJsonObject s{{u"id"_s, u"op-"_s + QString::number(nextId++)},
                      {u"name"_s, name},
                      {u"category"_s, category},
                      {u"aliases"_s, QJsonArray()}};
        // The key is left out, not sent empty, for a subject that did not come from the catalogue.
        if (!canonicalId.isEmpty())
            s.insert(u"canonicalId"_s, canonicalId);
        subjects.append(s);
    }
};

QList<QJsonObject> catalogue()
{
    static const QStringList inStates = {u"Tamil Nadu"_s, u"Andhra Pradesh"_s, u"Karnataka"_s,
                                         u"Kerala"_s,     u"Maharashtra"_s,    u"Telangana"_s};
    static const QStringList usStates = {u"Texas"_s, u"Ohio"_s, u"Georgia"_s, u"Arizona"_s, u"Michigan"_s};
    static const QStringList inPlaces = {u"Mylapore"_s, u"Rajahmundry"_s, u"Tirupati"_s, u"Hampi"_s,  u"Kochi"_s,
                                         u"Nashik"_s,   u"Warangal"_s,    u"Salem"_s,    u"Guntur"_s, u"Mysuru"_s};
    static const QStringList usPlaces = {u"Cedar"_s,     u"Maple"_s,    u"Riverside"_s, u"Lakeview"_s,
                                         u"Pinecrest"_s, u"Fairmont"_s, u"Oakridge"_s,  u"Brookfield"_s};
    QList<QJsonObject> out;
    for (int i = 0; i < 300; ++i) {
        // Each field cycles through its own list. For i = 12 the entry is "in-13", named "Tirupati
        // 2" (12 % 10 = 2, 12 / 10 + 1 = 2), in Tamil Nadu, parliamentary, and without a district
        // because 12 % 4 is 0.
        QJsonObject c{{u"id"_s, u"in-"_s + QString::number(i + 1)},
                      {u"name"_s, inPlaces.at(i % inPlaces.size()) + u' ' + QString::number(i / inPlaces.size() + 1)},
                      {u"state"_s, inStates.at(i % inStates.size())},
                      {u"level"_s, i % 3 == 0 ? u"parliamentary"_s : u"assembly"_s},
                      {u"country"_s, u"IN"_s}};
        // Some entries have no district, and some an empty level, as the catalogue does.
        if (i % 4 != 0)
            c.insert(u"district"_s, inPlaces.at((i + 3) % inPlaces.size()) + u" district"_s);
        // Hits i = 7, 32, 57 and so on, 12 of the 300. A level filter skips these entries; they
        // show only when no level is asked for.
        if (i % 25 == 7)
            c.insert(u"level"_s, QString());
        out.append(c);
    }
    for (int i = 0; i < 200; ++i) {
        // The number grows once per round of the eight places: i = 9 gives "us-10", "Maple
        // District 2", in Michigan, a state house seat without a district.
        QJsonObject c{{u"id"_s, u"us-"_s + QString::number(i + 1)},
                      {u"name"_s, usPlaces.at(i % usPlaces.size()) + u" District "_s + QString::number(i / 8 + 1)},
                      {u"state"_s, usStates.at(i % usStates.size())},
                      {u"level"_s, i % 2 == 0 ? u"congressional"_s : u"state house"_s},
                      {u"country"_s, u"US"_s}};
        if (i % 3 != 0)
            c.insert(u"district"_s, usPlaces.at((i + 5) % usPlaces.size()) + u" County"_s);
        out.append(c);
    }
    return out;
}

} // namespace

void installOperatesSubjectRoutes(FakeBackend &backend)
{
    auto store = std::make_shared<SubjectStore>();
    // Seeding order fixes the ids: branches are op-1 to op-10, regions op-11 to op-18, sites op-19
    // to op-24 and farms op-25 to op-30. Inserting a name in the middle shifts the ids after it.
    const char *branches[] = {"Anna Nagar",   "T. Nagar", "Velachery", "Adyar",  "online store",
                              "Besant Nagar", "Tambaram", "Porur",     "Egmore", "Kilpauk"};
    for (const char *b : branches)
        store->add(QString::fromUtf8(b), u"ORGANIZATION"_s);
    const char *regions[] = {"Mylapore", "Rajahmundry City", "Tirupati",      "Guntur West",
                             "Kochi",    "Salem North",      "Warangal East", "Hampi"};
    for (const char *r : regions)
        store->add(QString::fromUtf8(r), u"REGION"_s);
    const char *sites[] = {"Warehouse 2", "Émile's depot", "cold store",
                           "Head office", "Pop-up stall",  "Ambattur plant"};
    for (const char *s : sites)
        store->add(QString::fromUtf8(s), u"PLACE"_s);
    const char *farms[] = {"Poultry shed A", "poultry shed B", "Godavari contract farm",
                           "Hatchery",       "Feed mill farm", "Mango grove"};
    for (const char *f : farms)
        store->add(QString::fromUtf8(f), u"FARM"_s);

    backend.on(u"GET"_s, u"/user/operates-subjects"_s, [store](const FakeRequest &) {
        QJsonArray list;
        for (const QJsonObject &s : std::as_const(store->subjects))
            list.append(s);
        return success(200, list);
    });
    backend.on(u"POST"_s, u"/user/operates-subjects"_s, [store](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString canonicalId = body.value(u"canonicalId"_s).toString();
        QString name = body.value(u"name"_s).toString();
        QString category = body.value(u"category"_s).toString();
        if (name.contains(u"fail"_s, Qt::CaseInsensitive))
            return failure(u"Could not save the subject"_s);
        // A catalogue pick overrides what the client sent: the name is the catalogue's and the
        // category is REGION. An id the catalogue does not hold keeps the sent name but still
        // becomes a REGION.
        if (!canonicalId.isEmpty()) {
            for (const QJsonObject &c : catalogue()) {
                if (c.value(u"id"_s).toString() == canonicalId)
                    name = c.value(u"name"_s).toString();
            }
            category = u"REGION"_s;
        }
        // Checked after the lookup, so a request with only a known canonicalId passes.
        if (name.isEmpty())
            return FakeResponse::json(400, QJsonObject{{u"success"_s, false}, {u"message"_s, u"name is required"_s}});
        store->add(name, category.isEmpty() ? u"OTHER"_s : category, canonicalId);
        return success(201, store->subjects.last());
    });
    backend.on(u"PATCH"_s, u"/user/operates-subjects/:id"_s, [store](const FakeRequest &r) {
        const int i = store->indexOf(r.param(u"id"_s));
        if (i < 0)
            return FakeResponse::json(404, QJsonObject{{u"success"_s, false}, {u"message"_s, u"Not found"_s}});
        const QString name = r.jsonObject().value(u"name"_s).toString();
        if (name.contains(u"fail"_s, Qt::CaseInsensitive))
            return failure(u"Could not rename the subject"_s);
        // Changes the name in place; id, category and canonicalId stay, and so does the position
        // in the list.
        store->subjects[i].insert(u"name"_s, name);
        return success(200, store->subjects.at(i));
    });
    backend.on(u"DELETE"_s, u"/user/operates-subjects/:id"_s, [store](const FakeRequest &r) {
        const int i = store->indexOf(r.param(u"id"_s));
        if (i < 0)
            return FakeResponse::json(404, QJsonObject{{u"success"_s, false}, {u"message"_s, u"Not found"_s}});
        if (store->subjects.at(i).value(u"name"_s).toString().contains(u"fail"_s, Qt::CaseInsensitive))
            return failure(u"Could not remove the subject"_s);
        store->subjects.removeAt(i);
        return FakeResponse::json(QJsonObject{{u"success"_s, true}});
    });
    // Built once for this route and held const, so requests share the list without copying it.
    auto entries = std::make_shared<const QList<QJsonObject>>(catalogue());
    backend.on(u"GET"_s, u"/catalog/constituencies"_s, [entries](const FakeRequest &r) {
        const QString country = r.queryValue(u"country"_s);
        const QString state = r.queryValue(u"state"_s);
        const QString level = r.queryValue(u"level"_s);
        const QString q = r.queryValue(u"q"_s);
        // A missing or unreadable limit reads as 0 and is raised to 1; 500 is cut to 200.
        const int limit = std::clamp(r.queryValue(u"limit"_s).toInt(), 1, 200);
        QJsonArray out;
        for (const QJsonObject &c : *entries) {
            if (out.size() >= limit)
                break;
            // The country must match exactly, so a request without one gets an empty list. The
            // filters below are skipped when empty and ignore case.
            if (c.value(u"country"_s).toString() != country)
                continue;
            if (!state.isEmpty() && c.value(u"state"_s).toString().compare(state, Qt::CaseInsensitive) != 0)
                continue;
            if (!level.isEmpty() && c.value(u"level"_s).toString().compare(level, Qt::CaseInsensitive) != 0)
                continue;
            if (!q.isEmpty() && !c.value(u"name"_s).toString().contains(q, Qt::CaseInsensitive))
                continue;
            out.append(c);
        }
        return success(200, out);
    });
}

} // namespace solmek::test
