/*
 * Serves contacts, contact lists and list members from memory for one run of the fake backend.
 * installContactRoutes fills one shared ContactStore with generated records, then registers
 * handlers that read and change it, so a change made by one request shows in the next. Members are
 * held as contact ids apart from the contacts, and the handlers join the two when they answer,
 * which is where member counts and embedded contacts come from. Contact and list pages take the
 * same path: filter by owner or type, match the search text, then cut out the page with pageOf.
 */
#include "contact_routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// These ids select special answers in the handlers below, so they must equal the ids of the seeded
// lists. The newsletter is seeded with the literal text instead of its constant, so its id has to
// change in both places.
const QString kOldImport = u"list-old-import"_s;
const QString kLocked = u"list-board"_s;
const QString kNewsletter = u"list-newsletter"_s;

FakeResponse serverError()
{
    return FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Internal server error"_s}});
}

// The handlers share one instance. Pages are cut by position, so the order of contacts and lists
// is what a client sees. Membership refers to contacts by id, so deleting a contact must also take
// its id out of members.
struct ContactStore {
    QString ownerId;
    QList<QJsonObject> contacts;
    QList<QJsonObject> lists;
    // A list without an entry counts as empty; the entry is made when the first contact is added.
    QHash<QString, QStringList> members; // list id -> contact ids, in the order added
    // Contacts and lists draw from the same counter, so after contact-new-1 the next list created
    // is list-new-2.
    int nextId = 1;
};

QString stamp(int daysAgo) { return QDateTime::currentDateTimeUtc().addDays(-daysAgo).toString(Qt::ISODateWithMs); }

// Builds contact number i from i alone, apart from the times, so each run has the same people.
// Remainders of i decide which fields are filled, null or left out. For example, i = 6 is owned by
// ownerId (6 % 3 is 0), is public (6 % 4 is 2) and has a null email (6 % 7 is 6).
QJsonObject contactAt(int i, const QString &ownerId)
{
    static const QStringList first{u"Anita"_s, u"Bruno"_s, u"Chloe"_s, u"Dev"_s,   u"Elena"_s, u"Farid"_s, u"Grace"_s,
                                   u"Hiro"_s,  u"Ines"_s,  u"Jonas"_s, u"Kavya"_s, u"Liam"_s,  u"Maya"_s,  u"Nikhil"_s,
                                   u"Olga"_s,  u"Pedro"_s, u"Quinn"_s, u"Rosa"_s,  u"Sami"_s,  u"Tara"_s};
    static const QStringList last{u"Roy"_s, u"Costa"_s, u"Meyer"_s, u"Patel"_s, u"Novak"_s, u"Haddad"_s};
    static const QStringList orgs{u"Greenleaf Dairy"_s, u"Harbour Cafe"_s, u"Northside Bakery"_s, u"Kiln & Co"_s,
                                  u"Lumen Studio"_s,    u"Cedar Hotels"_s, u"Bright Market"_s,    u"Oak Street Deli"_s};
    static const QStringList titles{u"Sales lead"_s, u"Owner"_s, u"Buyer"_s, u"Head chef"_s, u"Marketing manager"_s};
    static const QStringList cities{u"Lisbon"_s, u"Porto"_s, u"Pune"_s, u"Leeds"_s};
    // The surname index moves one extra step with each round of first names: i = 1 gives Bruno
    // Costa, and i = 21 gives (1 + 21) % 6 = 4, Bruno Novak. Names still repeat after 40, as i = 0
    // and i = 40 both give Anita Roy, so tell contacts apart by id.
    const QString name = first.at(i % first.size()) + u' ' + last.at((i / first.size() + i) % last.size());
    const QString handle = name.toLower().replace(u' ', u'.');
    const QString id = i == 0 ? u"contact-anita"_s : u"contact-"_s + QString::number(i + 1).rightJustified(3, u'0');
    // A default QJsonValue is null, so a missing email, phone, organization or title is sent as a
    // key with null. For the 60 seeded contacts createdAt runs from 120 to 61 days ago and
    // updatedAt from 8 to 0, so no update comes before the creation.
    QJsonObject c{{u"id"_s, id},
                  {u"ownerId"_s, i % 3 == 0 ? ownerId : u"user-teammate-"_s + QString::number(i % 4)},
                  {u"createdBy"_s, i % 3 == 0 ? ownerId : u"user-teammate-"_s + QString::number(i % 4)},
                  {u"type"_s, i % 4 == 1 ? u"PRIVATE"_s : u"PUBLIC"_s},
                  {u"name"_s, i == 0 ? u"Anita Roy"_s : name},
                  {u"description"_s, u"Met at the spring trade fair; interested in "_s +
                                         (i % 2 ? u"wholesale plates."_s : u"the cafe range."_s)},
                  {u"email"_s, i % 7 == 6 ? QJsonValue() : QJsonValue(handle + u"@example.com"_s)},
                  {u"phone"_s, i % 5 == 4 ? QJsonValue() : QJsonValue(u"+351 21 555 "_s + QString::number(1000 + i))},
                  {u"organization"_s, i % 6 == 5 ? QJsonValue() : QJsonValue(orgs.at(i % orgs.size()))},
                  {u"title"_s, i % 4 == 3 ? QJsonValue() : QJsonValue(titles.at(i % titles.size()))},
                  {u"tags"_s, QJsonArray{i % 2 ? u"wholesale"_s : u"cafe"_s, i % 3 ? u"lead"_s : u"customer"_s}},
                  {u"recordStatus"_s, i % 11 == 10 ? u"inactive"_s : u"active"_s},
                  {u"createdAt"_s, stamp(120 - i)},
                  {u"updatedAt"_s, stamp(i % 9)}};
    // Odd contacts lack the WhatsApp keys altogether, so a client meets absent keys as well as
    // null ones.
    if (i % 2 == 0) {
        c.insert(u"whatsappCc"_s, u"+351"_s);
        c.insert(u"whatsapp"_s, u"91 555 "_s + QString::number(2000 + i));
    }
    QJsonArray days;
    // The day stays within 1 to 28, so the date exists in any month: i = 58 gives 1998-11-03. The
    // array is inserted below even when no day applies, as for i = 2.
    if (i % 3 != 2)
        days.append(QJsonObject{{u"id"_s, u"day-"_s + id + u"-1"_s},
                                {u"label"_s, u"Birthday"_s},
                                {u"date"_s, QDate(1970 + i % 30, 1 + i % 12, 1 + i % 28).toString(Qt::ISODate)}});
    // This day and the next kind have no id, unlike the birthday, so a reader of special days
    // can't count on one.
    if (i % 5 == 0)
        days.append(QJsonObject{{u"label"_s, u"Work Anniversary"_s},
                                {u"date"_s, QDate(2015 + i % 8, 1 + (i + 3) % 12, 10).toString(Qt::ISODate)}});
    if (i % 7 == 3)
        days.append(QJsonObject{{u"label"_s, u"Shop opening"_s}, {u"date"_s, u"2019-04-12"_s}});
    c.insert(u"specialDays"_s, days);
    QJsonObject metadata{
        {u"socialProfiles"_s, QJsonArray{QJsonObject{{u"label"_s, u"Instagram"_s}, {u"userName"_s, u"@"_s + handle}},
                                         QJsonObject{{u"label"_s, u"LinkedIn"_s}, {u"userName"_s, handle}}}},
        {u"addresses"_s, QJsonArray{QJsonObject{{u"label"_s, u"Work"_s},
                                                {u"street"_s, QString::number(10 + i) + u" Rua das Flores"_s},
                                                {u"city"_s, cities.at(i % cities.size())},
                                                {u"state"_s, QString()},
                                                {u"postalCode"_s, u"1200-"_s + QString::number(100 + i)},
                                                {u"country"_s, u"Portugal"_s}}}},
    };
    // Websites, extra emails and extra phones depend on different remainders, and a kind that does
    // not apply has no key. i = 0 gets a website and an extra email but no extra phone.
    if (i % 3 == 0)
        metadata.insert(u"websites"_s, QJsonArray{QJsonObject{{u"label"_s, u"Shop"_s},
                                                              {u"url"_s, u"https://"_s + handle + u".example.com"_s}}});
    if (i % 4 == 0)
        metadata.insert(u"additionalEmails"_s,
                        QJsonArray{QJsonObject{{u"label"_s, u"Orders"_s}, {u"address"_s, u"orders@example.com"_s}}});
    if (i % 5 == 1)
        metadata.insert(u"additionalPhones"_s,
                        QJsonArray{QJsonObject{{u"label"_s, u"Mobile"_s}, {u"number"_s, u"+351 91 555 0101"_s}}});
    c.insert(u"metadata"_s, metadata);
    return c;
}

QJsonObject success(const QJsonValue &data) { return {{u"status"_s, u"success"_s}, {u"data"_s, data}}; }

// Callers pass the filtered records, so total counts the matches. With 61 records and a limit of
// 20, (61 + 19) / 20 gives 4 pages, and page 4 holds the one record at index 60. A page past the
// end has no items, and an empty list gives totalPages 0.
QJsonObject pageOf(const QList<QJsonObject> &all, const FakeRequest &r)
{
    const int page = std::max(1, r.queryValue(u"page"_s).toInt());
    // toInt gives 0 for text that is not a number, so such a limit becomes 20, as does 0 itself; a
    // negative one becomes 1. The division below needs a limit of at least 1.
    const int limit = std::max(1, r.queryValue(u"limit"_s).toInt() ? r.queryValue(u"limit"_s).toInt() : 20);
    const int total = int(all.size());
    const int totalPages = (total + limit - 1) / limit;
    QJsonArray items;
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i)
        items.append(all.at(i));
    return success(QJsonObject{{u"items"_s, items},
                               {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                             {u"limit"_s, limit},
                                                             {u"total"_s, total},
                                                             {u"totalPages"_s, totalPages},
                                                             {u"hasNext"_s, page < totalPages},
                                                             {u"hasPrevious"_s, page > 1}}}});
}

// A missing or null field reads as an empty string, which can't contain the search text. That lets
// the same check serve lists, which have no email or organization, and contacts with null fields.
// Spaces at the ends of the search count as part of it.
bool matches(const QJsonObject &record, const QString &search)
{
    if (search.isEmpty())
        return true;
    for (const char *key : {"name", "email", "organization", "description"}) {
        if (record.value(QLatin1String(key)).toString().contains(search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The create handler uses this too, with 0 days, and then replaces the tags. The halving is in
// whole days: a list made 3 days ago was updated 1 day ago.
QJsonObject listAt(const QString &id, const QString &name, const QString &description, const QString &type,
                   const QString &ownerId, int daysAgo)
{
    return {{u"id"_s, id},
            {u"ownerId"_s, ownerId},
            {u"createdBy"_s, ownerId},
            {u"type"_s, type},
            {u"name"_s, name},
            {u"description"_s, description},
            {u"tags"_s, QJsonArray{u"2026"_s}},
            {u"recordStatus"_s, u"active"_s},
            {u"createdAt"_s, stamp(daysAgo)},
            {u"updatedAt"_s, stamp(daysAgo / 2)}};
}

} // namespace

void installContactRoutes(FakeBackend &backend, const QString &ownerId)
{
    // Each handler holds a copy of this pointer, directly or through the helper lambdas, so the
    // store outlives this function and lasts as long as the handlers.
    auto store = std::make_shared<ContactStore>();
    store->ownerId = ownerId;
    for (int i = 0; i < 60; ++i)
        store->contacts.append(contactAt(i, ownerId));
    // Anita shows every card: her days fall around today, so the countdowns show.
    {
        // The reference points into the contacts list, and the append after this block may move
        // its elements, so it must not be used beyond the block.
        QJsonObject &anita = store->contacts.first();
        const QDate today = QDate::currentDate();
        const auto day = [](const QString &label, const QDate &date) {
            return QJsonObject{{u"label"_s, label}, {u"date"_s, date.toString(Qt::ISODate)}};
        };
        // Replaces the days from contactAt. Going forward by days and back by years makes the
        // yearly return fall soon: the birthday comes round in 5 days for her 34th, the work
        // anniversary in 21 days for 6 years, and the shop opening today.
        anita.insert(u"specialDays"_s, QJsonArray{day(u"Birthday"_s, today.addDays(5).addYears(-34)),
                                                  day(u"Work Anniversary"_s, today.addDays(21).addYears(-6)),
                                                  day(u"Shop opening"_s, today.addYears(-3))});
        // toObject returns a copy, so the changed metadata has to be inserted again below.
        // Starting from the existing object keeps her address, website and extra email.
        QJsonObject metadata = anita.value(u"metadata"_s).toObject();
        metadata.insert(
            u"socialProfiles"_s,
            QJsonArray{QJsonObject{{u"label"_s, u"Instagram"_s}, {u"userName"_s, u"@anita.roy"_s}},
                       QJsonObject{{u"label"_s, u"LinkedIn"_s}, {u"userName"_s, u"anita-roy"_s}},
                       QJsonObject{{u"label"_s, u"x"_s}, {u"userName"_s, u"@anitaroy"_s}},
                       QJsonObject{{u"label"_s, u"Mastodon"_s}, {u"userName"_s, u"@anita@social.example"_s}}});
        metadata.insert(u"additionalPhones"_s,
                        QJsonArray{QJsonObject{{u"label"_s, u"Mobile"_s}, {u"number"_s, u"+351 91 555 0101"_s}}});
        anita.insert(u"metadata"_s, metadata);
    }
    // A contact with nothing but a name.
    store->contacts.append(QJsonObject{
        {u"id"_s, u"contact-sparse"_s}, {u"ownerId"_s, ownerId}, {u"type"_s, u"PRIVATE"_s}, {u"name"_s, u"Cher"_s}});
    const QString other = u"user-teammate-1"_s;
    store->lists = {
        listAt(u"list-wholesale"_s, u"Wholesale cafes"_s, u"Cafes that buy plates by the crate"_s, u"PUBLIC"_s, ownerId,
               90),
        listAt(u"list-spring-fair"_s, u"Spring fair leads"_s, u"Everyone we met at the fair"_s, u"PRIVATE"_s, ownerId,
               40),
        listAt(u"list-vip"_s, u"VIP customers"_s, QString(), u"PRIVATE"_s, ownerId, 200),
        listAt(u"list-press"_s, u"Press and bloggers"_s, u"Send launch news first"_s, u"PUBLIC"_s, other, 60),
        listAt(u"list-suppliers"_s, u"Clay and glaze suppliers"_s, QString(), u"PUBLIC"_s, other, 300),
        listAt(u"list-newsletter"_s, u"Newsletter"_s, u"Monthly studio letter"_s, u"PUBLIC"_s, ownerId, 150),
        listAt(u"list-empty"_s, u"Workshop waiting list"_s, u"Nobody yet"_s, u"PRIVATE"_s, ownerId, 3),
        listAt(kOldImport, u"Old import"_s, u"Imported from the previous shop system"_s, u"PRIVATE"_s, ownerId, 500),
        listAt(kLocked, u"Board members"_s, u"Kept by the office; adding is refused"_s, u"PUBLIC"_s, other, 30),
    };
    // One size for each list, in the order above. A list added there needs a size here too,
    // because sizes.at(l) requires a valid index.
    const QList<int> sizes{12, 9, 5, 7, 4, 30, 0, 6, 2};
    for (int l = 0; l < store->lists.size(); ++l) {
        QStringList ids;
        // Steps of 3 within 60 come round after 20 picks, so a larger size brings repeats, which
        // removeDuplicates takes out. The board list, l = 8 with size 2, gets indexes 56 and 59,
        // that is contact-057 and contact-060. The remainder can't reach index 60, so the contact
        // with just a name starts in no list.
        for (int k = 0; k < sizes.at(l); ++k)
            ids << store->contacts.at((l * 7 + k * 3) % 60).value(u"id"_s).toString();
        ids.removeDuplicates();
        // The newsletter reaches everyone: all 60, three pages of members.
        if (store->lists.at(l).value(u"id"_s).toString() == kNewsletter) {
            ids.clear();
            // 7 and 60 share no factor, so this hits each of the 60 indexes once, in a mixed order
            // that starts 5, 12, 19.
            for (int k = 0; k < 60; ++k)
                ids << store->contacts.at((k * 7 + 5) % 60).value(u"id"_s).toString();
        }
        store->members.insert(store->lists.at(l).value(u"id"_s).toString(), ids);
    }

    // Returns a pointer into the store so that a handler can edit the record in place, or nullptr
    // for an unknown id. Adding or removing contacts can invalidate it, so look it up afresh in
    // each request.
    const auto findContact = [store](const QString &id) -> QJsonObject * {
        for (QJsonObject &c : store->contacts) {
            if (c.value(u"id"_s).toString() == id)
                return &c;
        }
        return nullptr;
    };
    const auto findList = [store](const QString &id) -> QJsonObject * {
        for (QJsonObject &l : store->lists) {
            if (l.value(u"id"_s).toString() == id)
                return &l;
        }
        return nullptr;
    };
    // Takes the list by value, so the count goes into the reply and not into the store, where the
    // next add or removal would make it stale.
    const auto withCount = [store](QJsonObject list) {
        list.insert(u"memberCount"_s, int(store->members.value(list.value(u"id"_s).toString()).size()));
        return list;
    };
    // A contact with the lists it belongs to.
    const auto withLists = [store](QJsonObject contact) {
        // Membership is stored by list, so finding a contact's lists means going through all of
        // them.
        QJsonArray lists;
        for (const QJsonObject &l : std::as_const(store->lists)) {
            if (store->members.value(l.value(u"id"_s).toString()).contains(contact.value(u"id"_s).toString()))
                lists.append(QJsonObject{{u"id"_s, l.value(u"id"_s)}, {u"name"_s, l.value(u"name"_s)}});
        }
        contact.insert(u"lists"_s, lists);
        return contact;
    };
    // keep chooses the scope and is called just while this lambda runs, which is why the combined
    // handler can pass one that captures by reference.
    const auto contactsWhere = [store](const FakeRequest &r, const std::function<bool(const QJsonObject &)> &keep) {
        const QString search = r.queryValue(u"search"_s);
        QList<QJsonObject> out;
        for (const QJsonObject &c : std::as_const(store->contacts)) {
            if (keep(c) && matches(c, search))
                out.append(c);
        }
        // The search "slow" answers late, so a newer search can overtake it.
        if (search.trimmed().compare(u"slow"_s, Qt::CaseInsensitive) == 0)
            return FakeResponse::json(pageOf(out, r)).withDelay(2500);
        return FakeResponse::json(pageOf(out, r));
    };
    const auto mine = [store](const QJsonObject &r) { return r.value(u"ownerId"_s).toString() == store->ownerId; };
    const auto isPublic = [](const QJsonObject &r) { return r.value(u"type"_s).toString() == u"PUBLIC"_s; };

    backend.on(u"GET"_s, u"/contacts/mine"_s,
               [contactsWhere, mine](const FakeRequest &r) { return contactsWhere(r, mine); });
    backend.on(u"GET"_s, u"/contacts/public"_s,
               [contactsWhere, isPublic](const FakeRequest &r) { return contactsWhere(r, isPublic); });
    backend.on(u"GET"_s, u"/contacts/combined"_s, [contactsWhere, mine, isPublic](const FakeRequest &r) {
        return contactsWhere(r, [&](const QJsonObject &c) { return mine(c) || isPublic(c); });
    });
    backend.on(u"GET"_s, u"/contacts/:id"_s, [findContact, withLists](const FakeRequest &r) {
        const QJsonObject *c = findContact(r.param(u"id"_s));
        if (!c)
            return FakeResponse::json(404,
                                      QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Contact not found"_s}});
        return FakeResponse::json(success(withLists(*c)));
    });
    // Writes each key of the body over the record and leaves the other keys as they were, so a PUT
    // may send just the changed fields. updatedAt is set after the loop so that the current time
    // wins over a value in the body.
    const auto applyFields = [](QJsonObject &c, const QJsonObject &body) {
        for (auto it = body.begin(); it != body.end(); ++it)
            c.insert(it.key(), it.value());
        c.insert(u"updatedAt"_s, stamp(0));
    };
    backend.on(u"POST"_s, u"/contacts"_s, [store, applyFields](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        if (body.value(u"name"_s).toString().trimmed().isEmpty())
            return FakeResponse::json(400,
                                      QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"name is required"_s}});
        // The number is taken after the name check, so a refused request uses none up. These
        // fields are defaults: applyFields runs next, and a body value under the same key replaces
        // them.
        QJsonObject c{{u"id"_s, u"contact-new-"_s + QString::number(store->nextId++)},
                      {u"ownerId"_s, store->ownerId},
                      {u"createdBy"_s, store->ownerId},
                      {u"recordStatus"_s, u"active"_s},
                      {u"createdAt"_s, stamp(0)}};
        applyFields(c, body);
        // The front position puts a new contact ahead of the seeded ones on the pages. Membership
        // goes by id, so the shifted positions don't disturb it.
        store->contacts.prepend(c);
        return FakeResponse::json(201, success(c));
    });
    backend.on(u"PUT"_s, u"/contacts/:id"_s, [findContact, applyFields](const FakeRequest &r) {
        QJsonObject *c = findContact(r.param(u"id"_s));
        if (!c)
            return FakeResponse::json(404,
                                      QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Contact not found"_s}});
        applyFields(*c, r.jsonObject());
        return FakeResponse::json(success(*c));
    });
    backend.on(u"DELETE"_s, u"/contacts/:id"_s, [store](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        // An unchanged size after removeIf means that no contact had this id.
        const auto before = store->contacts.size();
        store->contacts.removeIf([&id](const QJsonObject &c) { return c.value(u"id"_s).toString() == id; });
        if (store->contacts.size() == before)
            return FakeResponse::json(404,
                                      QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Contact not found"_s}});
        // withCount counts ids without looking up the contacts, so an id left behind here would
        // still be counted in memberCount.
        for (QStringList &ids : store->members)
            ids.removeAll(id);
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });

    const auto listsWhere = [store, withCount](const FakeRequest &r,
                                               const std::function<bool(const QJsonObject &)> &keep) {
        const QString search = r.queryValue(u"search"_s);
        QList<QJsonObject> out;
        for (const QJsonObject &l : std::as_const(store->lists)) {
            if (keep(l) && matches(l, search))
                out.append(withCount(l));
        }
        return FakeResponse::json(pageOf(out, r));
    };
    backend.on(u"GET"_s, u"/contact-lists/mine"_s,
               [listsWhere, mine](const FakeRequest &r) { return listsWhere(r, mine); });
    backend.on(u"GET"_s, u"/contact-lists/public"_s,
               [listsWhere, isPublic](const FakeRequest &r) { return listsWhere(r, isPublic); });
    backend.on(u"GET"_s, u"/contact-lists/combined"_s, [listsWhere, mine, isPublic](const FakeRequest &r) {
        return listsWhere(r, [&](const QJsonObject &l) { return mine(l) || isPublic(l); });
    });
    const auto notFound = [] {
        return FakeResponse::json(404,
                                  QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Contact list not found"_s}});
    };
    backend.on(u"GET"_s, u"/contact-lists/:id"_s, [findList, withCount, notFound](const FakeRequest &r) {
        const QJsonObject *l = findList(r.param(u"id"_s));
        return l ? FakeResponse::json(success(withCount(*l))) : notFound();
    });
    backend.on(u"POST"_s, u"/contact-lists"_s, [store, withCount](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        // A type that is missing or not a string becomes PRIVATE.
        QJsonObject l = listAt(u"list-new-"_s + QString::number(store->nextId++), body.value(u"name"_s).toString(),
                               body.value(u"description"_s).toString(), body.value(u"type"_s).toString(u"PRIVATE"_s),
                               store->ownerId, 0);
        // A missing description was read as an empty string above. Removing the key keeps a list
        // created without one distinct from a list created with an empty one.
        if (!body.contains(u"description"_s))
            l.remove(u"description"_s);
        l.insert(u"tags"_s, body.value(u"tags"_s).toArray());
        store->lists.append(l);
        return FakeResponse::json(201, success(withCount(l)));
    });
    backend.on(u"DELETE"_s, u"/contact-lists/:id"_s, [store, notFound](const FakeRequest &r) {
        const QString id = r.param(u"id"_s);
        const auto before = store->lists.size();
        store->lists.removeIf([&id](const QJsonObject &l) { return l.value(u"id"_s).toString() == id; });
        // Does nothing for an unknown id, so it can run before the size shows whether the list
        // existed. The contacts themselves stay.
        store->members.remove(id);
        return store->lists.size() == before ? notFound()
                                             : FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
    // index is the position in the full member list and sets addedAt to that many days ago. On the
    // newsletter, positions 3, 7, 11 and so on go without the contact, which makes 15 of the 60
    // rows.
    const auto memberRow = [findContact](const QString &list, const QString &contact, int index) {
        QJsonObject row{{u"id"_s, u"member-"_s + list + u'-' + contact},
                        {u"contactListId"_s, list},
                        {u"contactId"_s, contact},
                        {u"addedAt"_s, stamp(index)},
                        {u"addedBy"_s, u"user-demo"_s}};
        // Older newsletter rows were stored without their contact.
        const QJsonObject *c = findContact(contact);
        if (c && !(list == kNewsletter && index % 4 == 3))
            row.insert(u"contact"_s, *c);
        return row;
    };
    backend.on(u"GET"_s, u"/contact-lists/:id/members"_s,
               [store, findList, findContact, memberRow, notFound](const FakeRequest &r) {
                   const QString id = r.param(u"id"_s);
                   if (!findList(id))
                       return notFound();
                   const QString search = r.queryValue(u"search"_s);
                   QList<QJsonObject> rows;
                   const QStringList ids = store->members.value(id);
                   for (int k = 0; k < ids.size(); ++k) {
                       const QJsonObject *c = findContact(ids.at(k));
                       // Passes the position k, not the row number among the matches, so a search
                       // changes neither a member's addedAt nor which newsletter rows lack their
                       // contact. The search reads the contact itself, so those rows can still be
                       // found by name.
                       if (c && matches(*c, search))
                           rows.append(memberRow(id, ids.at(k), k));
                   }
                   return FakeResponse::json(pageOf(rows, r));
               });
    // Returns true when the contact is in the list afterwards, even if it was there before, so a
    // repeated request adds nothing twice. Both lookups come first because members[list] would
    // create an entry for an unknown list.
    const auto add = [store, findList, findContact](const QString &list, const QString &contact) {
        if (!findList(list) || !findContact(contact))
            return false;
        QStringList &ids = store->members[list];
        if (!ids.contains(contact))
            ids.append(contact);
        return true;
    };
    backend.on(u"POST"_s, u"/contact-lists/:id/members"_s, [add, memberRow, notFound](const FakeRequest &r) {
        const QString list = r.param(u"id"_s);
        // The board list refuses new members, so a failed add can be tried.
        if (list == kLocked)
            return FakeResponse::json(
                403, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Only the office can add to this list"_s}});
        const QString contact = r.jsonObject().value(u"contactId"_s).toString();
        if (!add(list, contact))
            return notFound();
        // Index 0 makes addedAt the current time and embeds the contact even on the newsletter.
        return FakeResponse::json(201, memberRow(list, contact, 0));
    });
    backend.on(u"DELETE"_s, u"/contact-lists/:id/members/:contactId"_s, [store, notFound](const FakeRequest &r) {
        const QString list = r.param(u"id"_s);
        if (!store->members.contains(list))
            return notFound();
        // Removing a contact that is not a member changes nothing and still answers with success.
        store->members[list].removeAll(r.param(u"contactId"_s));
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
    // The old import list predates the bulk paths.
    backend.on(u"POST"_s, u"/contact-lists/:id/members/bulk"_s, [add, notFound](const FakeRequest &r) {
        const QString list = r.param(u"id"_s);
        if (list == kOldImport)
            return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Not found"_s}});
        if (list == kLocked)
            return serverError();
        int added = 0;
        // Unknown contacts are skipped and existing members count as added: one member, one new
        // contact and one unknown id give 2. For an unknown list each add fails, so the count
        // stays 0 and the answer is a 404, as it is for an empty contactIds.
        for (const QJsonValue &id : r.jsonObject().value(u"contactIds"_s).toArray())
            added += add(list, id.toString()) ? 1 : 0;
        return added ? FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"added"_s, added}}) : notFound();
    });
    backend.on(u"POST"_s, u"/contact-lists/:id/members/bulk/remove"_s, [store, notFound](const FakeRequest &r) {
        const QString list = r.param(u"id"_s);
        if (list == kOldImport)
            return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Not found"_s}});
        if (list == kLocked)
            return serverError();
        // Removal gives no sign of failure, unlike add, so the list has to be checked first. Ids
        // that are not members are ignored.
        if (!store->members.contains(list))
            return notFound();
        for (const QJsonValue &id : r.jsonObject().value(u"contactIds"_s).toArray())
            store->members[list].removeAll(id.toString());
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
}

} // namespace solmek::test
