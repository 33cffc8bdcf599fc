/*
 * Tests contact and contact-list records, and the two services that fetch and change them, against
 * a local fake backend. In the request tables a call text picks the service method; run waits for
 * its coroutine and turns the outcome into one line, so results, refusals and HTTP failures fit
 * the same column. What was sent is read back from the request log, which init empties before each
 * row. Further tests cover the caches a delete drops, the feeds confirmed writes reach, the
 * one-by-one fallback of bulk changes and the development backend's fixtures.
 */
#include "app/core_services.h"
#include "app/record_feeds.h"
#include "config/env_config.h"
#include "contact_routes.h"
#include "fake_backend.h"
#include "models/contact.h"
#include "models/contact_list.h"
#include "models/json_record_error.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/http/dio_exception.h"
#include "services/records/contact_list_service.h"
#include "services/records/contact_service.h"
#include "test_async.h"
#include "test_env.h"
#include "test_tokens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Malformed text or a list comes back as an empty object, so a slip in a row's JSON shows up as
// absent keys and not as a parse error.
QJsonObject object(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

// Gives each failure a line that begins with "!", the mark by which the tests tell it from a
// result. The handler for std::exception has to stay last, since std::invalid_argument is one too
// and would lose its own prefix.
QString failureLine(const std::exception_ptr &failure)
{
    // Rethrowing is the way to reach the type behind an exception_ptr. The pointer must not be
    // null, as rethrowing a null one is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const std::invalid_argument &e) {
        return u"!invalid: "_s + QString::fromUtf8(e.what());
    } catch (const JsonRecordError &) {
        return u"!record"_s;
    } catch (const DioException &e) {
        // A failure that carries no status code shows as "!http 0", so it cannot be mistaken for
        // an answer from the backend.
        return u"!http "_s + QString::number(e.statusCode().value_or(0));
    } catch (const std::exception &e) {
        return u"!other: "_s + QString::fromUtf8(e.what());
    }
}

// Waits for the task and returns show's text on success or failureLine's on failure. Calls that
// pass a lambda name T in angle brackets, because a lambda does not match std::function during
// template deduction.
template <typename T>
QString run(QCoro::Task<T> task, std::function<QString(const T &)> show)
{
    return runToLine<T>(std::move(task), std::move(show), &failureLine);
}

// For tasks without a value. Success reads "done", as the rows for deletes and removals expect.
QString run(QCoro::Task<void> task) { return runToLine(std::move(task), &failureLine); }

// Joins the item ids and adds the number of pages, so one contact c1 on a page out of three gives
// "c1 pages=3". It works for any T with a text id.
template <typename T>
QString showPage(const PaginatedResponse<T> &page)
{
    QStringList ids;
    for (const T &item : page.items)
        ids << item.id;
    return ids.join(u',') + u" pages="_s + QString::number(page.pagination.totalPages);
}

QString showContact(const Contact &c) { return c.id + u'/' + c.name; }

// One field of a read record, as text.
QString contactField(const Contact &c, const QString &name)
{
    if (name == u"type")
        return toWire(c.type);
    if (name == u"status")
        return toWire(c.recordStatus);
    if (name == u"description")
        return c.description;
    // Each day becomes its type number, its custom label or "-", and its JSON. A birthday begins
    // with 0/-/ and a label of the user's own, such as Graduation, with 3/Graduation/.
    if (name == u"days") {
        QStringList days;
        for (const SpecialDay &d : c.specialDays)
            days << QString::number(int(d.type)) + u'/' + d.customLabel.value_or(u"-"_s) + u'/' +
                        QString::fromUtf8(d.toJson().toByteArray());
        return days.join(u';');
    }
    if (name == u"lists")
        return QString::number(c.lists.size());
    if (name == u"tags")
        return c.tags.join(u',');
    // Two counts in one text, addresses and then websites, so 1/0 means one address and no
    // website.
    if (name == u"addresses")
        return QString::number(c.addresses().size()) + u'/' + QString::number(c.websites().size());
    // No row expects this text, so a misspelt field name fails its row.
    return u"<unknown>"_s;
}

// The least these tests need for a contact that reads. Without the name the read fails, as a row
// below shows.
const QByteArray kBare = R"({"id":"c1","name":"Anita"})";

} // namespace

class ContactsTest : public QObject {
    Q_OBJECT
    FakeBackend m_backend;
    RecordingUiHost m_host;

    // Lists the logged requests as method and raw target, one per line, so that one comparison
    // pins how many went out, in which order and with which encoding.
    QString sent() const
    {
        QStringList lines;
        for (const FakeRequest &r : m_backend.requests())
            lines << r.method + u' ' + QString::fromUtf8(r.target);
        return lines.join(u'\n');
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSignedInWithFakeBackend(m_backend, m_host)); }
    // Runs before each row. The fallback has to be reset as well as the routes, since several
    // tests answer through setFallback and their handler would otherwise go on serving the next
    // row.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.setFallback({});
        m_backend.clearRequests();
        m_host.clear();
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        storeTokens(u"access"_s, u"refresh"_s, anHourFromNow());
    }

    // ---- records ----

    void contactReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // "FAIL": the read fails
        QTest::newRow("no type: PUBLIC") << kBare << u"type"_s << u"PUBLIC"_s;
        // A contact's type is matched by exact case and falls back to PUBLIC. Contact lists differ
        // on both points: they take "public" in lower case and fall back to PRIVATE.
        QTest::newRow("private in lower case: PUBLIC")
            << QByteArray(R"({"id":"c1","name":"A","type":"private"})") << u"type"_s << u"PUBLIC"_s;
        QTest::newRow("PRIVATE") << QByteArray(R"({"id":"c1","name":"A","type":"PRIVATE"})") << u"type"_s
                                 << u"PRIVATE"_s;
        QTest::newRow("unknown status: active")
            << QByteArray(R"({"id":"c1","name":"A","recordStatus":"archived"})") << u"status"_s << u"active"_s;
        QTest::newRow("inactive") << QByteArray(R"({"id":"c1","name":"A","recordStatus":"inactive"})") << u"status"_s
                                  << u"inactive"_s;
        QTest::newRow("no description: empty") << kBare << u"description"_s << QString();
        // The label is trimmed and matched without regard to case, so "  BIRTHDAY " becomes type
        // 0, has no custom label and is written back as "Birthday".
        QTest::newRow("padded BIRTHDAY label")
            << QByteArray(R"({"id":"c1","name":"A","specialDays":[{"label":"  BIRTHDAY ","date":"1990-03-07"}]})")
            << u"days"_s << u"0/-/{\"label\":\"Birthday\",\"date\":\"1990-03-07\"}"_s;
        // A label that matches no known type becomes type 3 and is kept as the custom label. The
        // day's own id, d1, is not written back, and the year 999 keeps its leading zero.
        QTest::newRow("own label kept; year 999 padded")
            << QByteArray(
                   R"({"id":"c1","name":"A","specialDays":[{"id":"d1","label":"Graduation","date":"0999-11-02"}]})")
            << u"days"_s << u"3/Graduation/{\"label\":\"Graduation\",\"date\":\"0999-11-02\"}"_s;
        // Type 3 again, but with no custom label, so "Other" is written in its place. Of the
        // date-time only the date is kept.
        QTest::newRow("no label: Other")
            << QByteArray(R"({"id":"c1","name":"A","specialDays":[{"date":"2001-01-09T10:00:00Z"}]})") << u"days"_s
            << u"3/-/{\"label\":\"Other\",\"date\":\"2001-01-09\"}"_s;
        // Addresses and websites come out of metadata, where a value that is not a list, here the
        // text "x", counts as none and does not fail the read.
        QTest::newRow("metadata lists") << QByteArray(
                                               R"({"id":"c1","name":"A","metadata":{"addresses":[{"city":"Pune"}],)"
                                               R"("websites":"x"}})")
                                        << u"addresses"_s << u"1/0"_s;
        QTest::newRow("lists read") << QByteArray(R"({"id":"c1","name":"A","lists":[{"id":"l1","name":"VIP"}]})")
                                    << u"lists"_s << u"1"_s;
        // From this row on the read must fail. One bad value is enough, also inside a special day
        // or a list, whereas the wrong type within metadata was let through above.
        QTest::newRow("missing name fails") << QByteArray(R"({"id":"c1"})") << u"type"_s << u"FAIL"_s;
        QTest::newRow("numeric id fails") << QByteArray(R"({"id":7,"name":"A"})") << u"type"_s << u"FAIL"_s;
        QTest::newRow("email a number fails")
            << QByteArray(R"({"id":"c1","name":"A","email":5})") << u"type"_s << u"FAIL"_s;
        QTest::newRow("tags a text fails")
            << QByteArray(R"({"id":"c1","name":"A","tags":"vip"})") << u"tags"_s << u"FAIL"_s;
        QTest::newRow("bad date fails") << QByteArray(R"({"id":"c1","name":"A","createdAt":"soon"})") << u"type"_s
                                        << u"FAIL"_s;
        QTest::newRow("special day without date fails")
            << QByteArray(R"({"id":"c1","name":"A","specialDays":[{"label":"Birthday"}]})") << u"days"_s << u"FAIL"_s;
        QTest::newRow("list without name fails")
            << QByteArray(R"({"id":"c1","name":"A","lists":[{"id":"l1"}]})") << u"lists"_s << u"FAIL"_s;
    }
    // JsonRecordError is the one accepted form of failure here; an exception of another type would
    // leave the function uncaught.
    void contactReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        try {
            const Contact contact = Contact::fromJson(object(json));
            QVERIFY2(expected != u"FAIL", "the read should have failed");
            QCOMPARE(contactField(contact, field), expected);
        } catch (const JsonRecordError &error) {
            QVERIFY2(expected == u"FAIL", qPrintable(error.message()));
        }
    }

    void listReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // type, count text, description
        // An absent count gives "No contacts", 1 gives the singular and a higher number the
        // plural, as the next rows show.
        QTest::newRow("no type: PRIVATE") << QByteArray(R"({"id":"l1"})") << u"PRIVATE|No contacts|-"_s;
        QTest::newRow("public in lower case")
            << QByteArray(R"({"type":"public","memberCount":1})") << u"PUBLIC|1 contact|-"_s;
        QTest::newRow("unknown type: PRIVATE")
            << QByteArray(R"({"type":"team","memberCount":2,"description":"d"})") << u"PRIVATE|2 contacts|d"_s;
        // The record sits under data beside a status of success, and fromJson unwraps it without
        // help from the caller.
        QTest::newRow("success envelope")
            << QByteArray(R"({"status":"success","data":{"type":"PUBLIC","memberCount":12}})")
            << u"PUBLIC|12 contacts|-"_s;
        // The count has to be a whole number: 1.5 fails the read and is not cut to 1.
        QTest::newRow("member count fraction fails") << QByteArray(R"({"memberCount":1.5})") << u"FAIL"_s;
    }
    void listReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        try {
            const ContactList list = ContactList::fromJson(object(json));
            // A FAIL row needs no check of its own in this branch. A read that succeeded gives a
            // text with two bars, which can never equal "FAIL".
            QCOMPARE(toWire(list.type) + u'|' + list.memberCountText() + u'|' + list.description.value_or(u"-"_s),
                     expected);
        } catch (const JsonRecordError &error) {
            QVERIFY2(expected == u"FAIL", qPrintable(error.message()));
        }
    }

    void derivedTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("whatsapp");
        QTest::newRow("title at organization, both ways to reach, code and number")
            << QByteArray(R"({"title":"Buyer","organization":"Harbour Cafe","email":"a@b.co","phone":"123",)"
                          R"("whatsappCc":"+351","whatsapp":"91 555"})")
            << u"Buyer at Harbour Cafe"_s << u"a@b.co • 123"_s << u"+351 91 555"_s;
        // An empty organization counts as absent, so no "at" is left hanging after Buyer. An empty
        // code likewise leaves the number without a space in front.
        QTest::newRow("title, empty organization; phone only; number only")
            << QByteArray(R"({"title":"Buyer","organization":"","phone":"123","whatsappCc":"","whatsapp":"91"})")
            << u"Buyer"_s << u"123"_s << u"91"_s;
        // The number decides: a code with an empty number gives no full number at all, shown as
        // "-". The empty e-mail also leaves the info line empty, with no separator in it.
        QTest::newRow("organization only; empty number with a code")
            << QByteArray(R"({"organization":"Harbour Cafe","email":"","whatsappCc":"+351","whatsapp":""})")
            << u"Harbour Cafe"_s << QString() << u"-"_s;
        QTest::newRow("nothing") << QByteArray("{}") << QString() << QString() << u"-"_s;
    }
    void derivedTexts()
    {
        QFETCH(QByteArray, json);
        QJsonObject record = object(json);
        // Rows hold only the keys they are about. These two are added here, since a contact
        // without a name does not read.
        record.insert(u"id"_s, u"c1"_s);
        record.insert(u"name"_s, u"A"_s);
        const Contact c = Contact::fromJson(record);
        QTEST(c.displayTitle(), "title");
        QTEST(c.contactInfo(), "info");
        QTEST(c.fullWhatsapp().value_or(u"-"_s), "whatsapp");
    }

    // The JSON is compared as text, so a change of key order in toJson fails here even where the
    // objects would be equal. Absent values are written as null and not left out.
    void writtenInKeyOrder()
    {
        const Contact c = Contact::fromJson(
            object(R"({"id":"c1","name":"Anita","type":"PRIVATE","email":"a@b.co","tags":["vip"],"metadata":{"k":1},)"
                   R"("createdAt":"2026-03-05T10:00:00Z","lists":[{"id":"l1","name":"VIP"}],)"
                   R"("specialDays":[{"label":"Birthday","date":"1990-03-07"}]})"));
        // The lists given above are not written back. The absent description comes out as an empty
        // text and not as null, and the time gains milliseconds, 10:00:00Z becoming 10:00:00.000Z.
        QCOMPARE(QString::fromUtf8(c.toJson().toByteArray()),
                 uR"({"id":"c1","ownerId":null,"createdBy":null,"type":"PRIVATE","name":"Anita","description":"",)"
                 uR"("email":"a@b.co","phone":null,"whatsappCc":null,"whatsapp":null,"organization":null,"title":null,)"
                 uR"("tags":["vip"],"metadata":{"k":1},"recordStatus":"active","createdAt":"2026-03-05T10:00:00.000Z",)"
                 uR"("updatedAt":null,"specialDays":[{"label":"Birthday","date":"1990-03-07"}]})"_s);
        const ContactList l =
            ContactList::fromJson(object(R"({"id":"l1","type":"public","name":"VIP","memberCount":3})"));
        // A list without a description writes null, where a contact writes an empty text. The type
        // given as "public" is written in upper case.
        QCOMPARE(
            QString::fromUtf8(l.toJson().toByteArray()),
            uR"({"id":"l1","ownerId":null,"createdBy":null,"type":"PUBLIC","name":"VIP","description":null,)"
            uR"("tags":[],"metadata":null,"memberCount":3,"recordStatus":"active","createdAt":null,"updatedAt":null})"_s);
        const ContactListMember m =
            ContactListMember::fromJson(object(R"({"id":"m1","contactListId":"l1","contactId":"c1","addedBy":"u1"})"));
        QCOMPARE(
            QString::fromUtf8(m.toJson().toByteArray()),
            uR"({"id":"m1","contactListId":"l1","contactId":"c1","contact":null,"addedAt":null,"addedBy":"u1"})"_s);
    }

    // ---- requests ----

    void operations_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("request"); // method and target as sent
        QTest::addColumn<QString>("expected");
        // The search is two spaces, ab and one more space, and each space arrives as %20. The
        // calls for mine and public leave it untrimmed, unlike the combined one.
        QTest::newRow("mine: search as given")
            << u"mine"_s << u"GET /contacts/mine?page=2&limit=10&search=%20%20ab%20"_s << u"c1 pages=3"_s;
        QTest::newRow("public: search as given")
            << u"public"_s << u"GET /contacts/public?page=2&limit=10&search=%20%20ab%20"_s << u"c1 pages=3"_s;
        QTest::newRow("combined: search trimmed")
            << u"combined"_s << u"GET /contacts/combined?page=2&limit=10&search=ab"_s << u"c1 pages=3"_s;
        // Three spaces trim down to nothing, and the parameter is then left out instead of being
        // sent empty.
        QTest::newRow("combined: blank search sent as none")
            << u"combined-blank"_s << u"GET /contacts/combined?page=2&limit=10"_s << u"c1 pages=3"_s;
        QTest::newRow("one contact, trimmed id") << u"get"_s << u"GET /contacts/c1"_s << u"c1/Anita"_s;
        QTest::newRow("delete") << u"delete"_s << u"DELETE /contacts/c1"_s << u"done"_s;
        QTest::newRow("lists mine") << u"lists-mine"_s << u"GET /contact-lists/mine?page=2&limit=10&search=ab"_s
                                    << u"l1 pages=3"_s;
        QTest::newRow("lists public") << u"lists-public"_s << u"GET /contact-lists/public?page=2&limit=10&search=ab"_s
                                      << u"l1 pages=3"_s;
        QTest::newRow("lists combined") << u"lists-combined"_s
                                        << u"GET /contact-lists/combined?page=2&limit=10&search=ab"_s
                                        << u"l1 pages=3"_s;
        QTest::newRow("one list") << u"list"_s << u"GET /contact-lists/l1"_s << u"l1"_s;
        QTest::newRow("delete list") << u"delete-list"_s << u"DELETE /contact-lists/l1"_s << u"done"_s;
        QTest::newRow("members") << u"members"_s << u"GET /contact-lists/l1/members?page=2&limit=10&search=ab"_s
                                 << u"m1 pages=3"_s;
        QTest::newRow("add member") << u"add"_s << u"POST /contact-lists/l1/members"_s << u"m1"_s;
        QTest::newRow("remove member") << u"remove"_s << u"DELETE /contact-lists/l1/members/c1"_s << u"done"_s;
        QTest::newRow("bulk add") << u"bulk-add"_s << u"POST /contact-lists/l1/members/bulk"_s << u"done"_s;
        QTest::newRow("bulk remove") << u"bulk-remove"_s << u"POST /contact-lists/l1/members/bulk/remove"_s
                                     << u"done"_s;
        // The ids are a/b and c?1. Unencoded, the slash would add a path segment and the question
        // mark would begin a query, and the request would go to another address.
        QTest::newRow("ids with a slash stay one segment")
            << u"slash"_s << u"DELETE /contact-lists/a%2Fb/members/c%3F1"_s << u"done"_s;
    }
    // Calls one service method per row and compares its outcome and the request log with the
    // table. A single fallback answers the rows by the form of the request, so no row needs a
    // route of its own.
    void operations()
    {
        QFETCH(QString, call);
        const QJsonObject contact{{u"id"_s, u"c1"_s}, {u"name"_s, u"Anita"_s}};
        const QJsonObject list{{u"id"_s, u"l1"_s}, {u"name"_s, u"VIP"_s}};
        const QJsonObject member{{u"id"_s, u"m1"_s}, {u"contactListId"_s, u"l1"_s}, {u"contactId"_s, u"c1"_s}};
        // The plural "lists" matches the three paged reads of lists and not the row "list", whose
        // single record is answered without item.
        const QJsonObject item = call.startsWith(u"lists") ? list : call == u"members" ? member : contact;
        // 21 records at 10 to a page make 3 pages, which is where pages=3 in the rows comes from.
        const QJsonObject pagination{{u"page"_s, 2}, {u"limit"_s, 10}, {u"total"_s, 21}, {u"totalPages"_s, 3}};
        // The order of the checks matters. A paged read of members is also a GET under
        // /contact-lists/, so the test for "page=" has to come first, or it would get a single
        // list.
        m_backend.setFallback([=](const FakeRequest &r) {
            if (r.method == u"GET"_s && r.target.contains("page="))
                return FakeResponse::json(QJsonObject{
                    {u"status"_s, u"success"_s},
                    {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{item}}, {u"pagination"_s, pagination}}}});
            if (r.path.startsWith(u"/contact-lists/"_s) && r.method == u"GET"_s)
                return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, list}});
            // Adding a member is answered with 201 and the bare member, without the envelope of
            // status and data around it.
            if (r.path.endsWith(u"/members"_s))
                return FakeResponse::json(201, member);
            // Deletes, removals and bulk calls end here as well as the single contact. Their rows
            // expect just "done", so this body does not matter to them.
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, contact}});
        });
        const PaginationParams params{2, 10};
        const QString search = u"  ab "_s;
        ContactListService &lists = test::services().contactLists();
        QString got;
        if (call == u"mine")
            got = run<PaginatedResponse<Contact>>(test::services().contacts().getMyContacts(nullptr, params, search),
                                                  showPage<Contact>);
        else if (call == u"public")
            got = run<PaginatedResponse<Contact>>(
                test::services().contacts().getPublicContacts(nullptr, params, search), showPage<Contact>);
        else if (call == u"combined")
            got = run<PaginatedResponse<Contact>>(
                test::services().contacts().getCombinedContacts(nullptr, params, search), showPage<Contact>);
        else if (call == u"combined-blank")
            got = run<PaginatedResponse<Contact>>(
                test::services().contacts().getCombinedContacts(nullptr, params, u"   "_s), showPage<Contact>);
        else if (call == u"get")
            got = run<Contact>(test::services().contacts().getContact(nullptr, u" c1 "_s), showContact);
        else if (call == u"delete")
            got = run(test::services().contacts().deleteContact(u"c1"_s));
        else if (call == u"lists-mine")
            got = run<PaginatedResponse<ContactList>>(lists.getMyContactLists(nullptr, params, search),
                                                      showPage<ContactList>);
        else if (call == u"lists-public")
            got = run<PaginatedResponse<ContactList>>(lists.getPublicContactLists(nullptr, params, search),
                                                      showPage<ContactList>);
        else if (call == u"lists-combined")
            got = run<PaginatedResponse<ContactList>>(lists.getCombinedContactLists(nullptr, params, search),
                                                      showPage<ContactList>);
        else if (call == u"list")
            got = run<ContactList>(lists.getContactList(nullptr, u" l1"_s), [](const ContactList &l) { return l.id; });
        else if (call == u"delete-list")
            got = run(lists.deleteContactList(u"l1"_s));
        else if (call == u"members")
            got = run<PaginatedResponse<ContactListMember>>(
                lists.getContactListMembers(nullptr, u"l1"_s, params, search), showPage<ContactListMember>);
        else if (call == u"add")
            got = run<ContactListMember>(lists.addContactToList(u"l1 "_s, u" c1"_s),
                                         [](const ContactListMember &m) { return m.id; });
        else if (call == u"remove")
            got = run(lists.removeContactFromList(u"l1"_s, u"c1 "_s));
        else if (call == u"bulk-add")
            got = run(lists.addContactsToListBulk(u"l1"_s, {u" c1"_s, u""_s, u"c2"_s}));
        else if (call == u"bulk-remove")
            got = run(lists.removeContactsFromListBulk(u"l1"_s, {u"c1"_s, u"  "_s, u"c2 "_s}));
        else
            got = run(lists.removeContactFromList(u"a/b"_s, u"c?1"_s));
        // QTEST compares with the column of the given name, which is why expected and request are
        // not fetched at the top.
        QTEST(got, "expected");
        QTEST(sent(), "request");
        // The call passed " c1", so the body also shows that the contact id is trimmed before it
        // is sent.
        if (call == u"add")
            QCOMPARE(m_backend.requests().first().body, QByteArray(R"({"contactId":"c1"})"));
        // Both bulk rows pass three ids of which one is blank and one has a stray space. The blank
        // one is dropped and the rest are trimmed, which leaves c1 and c2.
        if (call.startsWith(u"bulk"))
            QCOMPARE(m_backend.requests().first().body, QByteArray(R"({"contactIds":["c1","c2"]})"));
    }

    void notSuccessIsAnEmptyPage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // This reply holds a whole contact, yet with a status other than success it must not reach
        // the page.
        QTest::newRow("status error") << QByteArray(R"({"status":"error","data":{"items":[{"id":"c1","name":"A"}]}})");
        QTest::newRow("no status") << QByteArray(R"({"data":{"items":[]}})");
        QTest::newRow("empty body") << QByteArray();
    }
    void notSuccessIsAnEmptyPage()
    {
        QFETCH(QByteArray, reply);
        m_backend.setFallback([reply](const FakeRequest &) {
            // The HTTP status is 200 in each row, so it is the body alone that makes the page
            // empty.
            return reply.isEmpty() ? FakeResponse::empty(200) : FakeResponse::text(200, reply, "application/json");
        });
        const QString got = run<PaginatedResponse<Contact>>(
            test::services().contacts().getMyContacts(nullptr, PaginationParams{3, 25}),
            [](const PaginatedResponse<Contact> &p) {
                return QString::number(p.items.size()) + u'/' + QString::number(p.pagination.page) + u'/' +
                       QString::number(p.pagination.limit) + u'/' + QString::number(p.pagination.totalPages);
            });
        // The empty page keeps the page 3 and the limit 25 that were asked for and reports 0 pages
        // in total. The call does not fail.
        QCOMPARE(got, u"0/3/25/0"_s);
    }

    void refusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank contact id") << u"get"_s << u"Contact ID cannot be empty"_s;
        QTest::newRow("blank id on delete") << u"delete"_s << u"Contact ID cannot be empty"_s;
        // The text ".." is not blank, but as a path segment it would mean one level up, and
        // percent-encoding leaves dots as they are. It is therefore refused, while ids with a
        // slash are encoded and sent.
        QTest::newRow("dot id") << u"get-dot"_s << u"Contact ID is not valid"_s;
        QTest::newRow("create: blank name") << u"create-name"_s << u"Contact name cannot be empty"_s;
        QTest::newRow("create: blank description")
            << u"create-description"_s << u"Contact description cannot be empty"_s;
        // An e-mail made of spaces is refused, whereas a phone made of spaces is left out of the
        // body, as writeBodies shows.
        QTest::newRow("create: blank email") << u"create-blank-email"_s << u"Invalid email format"_s;
        QTest::newRow("create: no full stop after @") << u"create-email"_s << u"Invalid email format"_s;
        // The name is empty as well in this call, so the message shows that the id is checked
        // before the fields. The row for removing with two blank ids does the same for list id and
        // contact id.
        QTest::newRow("update: blank id first") << u"update-id"_s << u"Contact ID cannot be empty"_s;
        QTest::newRow("blank list id") << u"list"_s << u"Contact list ID cannot be empty"_s;
        QTest::newRow("members: blank list id") << u"members"_s << u"Contact list ID cannot be empty"_s;
        QTest::newRow("blank list name") << u"create-list"_s << u"Contact list name cannot be empty"_s;
        QTest::newRow("add: blank contact id") << u"add"_s << u"Contact ID cannot be empty"_s;
        QTest::newRow("remove: blank list id first") << u"remove"_s << u"Contact list ID cannot be empty"_s;
        // Blank ids are dropped before the rest are counted, so a list of two blanks is refused
        // just like an empty one.
        QTest::newRow("bulk: only blank ids") << u"bulk"_s << u"At least one contact ID is required"_s;
        QTest::newRow("bulk remove: no ids") << u"bulk-remove"_s << u"At least one contact ID is required"_s;
    }
    void refusedBeforeAnyRequest()
    {
        QFETCH(QString, call);
        // Starts from a name and a description that are accepted, and each create row then spoils
        // one field, so the message can come from that field alone.
        ContactFields fields;
        fields.name = u"Anita"_s;
        fields.description = u"Buyer"_s;
        if (call == u"create-name")
            fields.name = u"  "_s;
        if (call == u"create-description")
            fields.description = u" "_s;
        if (call == u"create-blank-email")
            fields.email = u"   "_s;
        if (call == u"create-email")
            fields.email = u"anita@example"_s;
        ContactListService &lists = test::services().contactLists();
        QString got;
        if (call == u"get")
            got = run<Contact>(test::services().contacts().getContact(nullptr, u"  "_s), showContact);
        else if (call == u"get-dot")
            got = run<Contact>(test::services().contacts().getContact(nullptr, u".."_s), showContact);
        else if (call == u"delete")
            got = run(test::services().contacts().deleteContact(QString()));
        else if (call.startsWith(u"create-") && call != u"create-list")
            got = run<Contact>(test::services().contacts().createContact(fields), showContact);
        else if (call == u"update-id")
            got = run<Contact>(test::services().contacts().updateContact(u" "_s, ContactFields()), showContact);
        else if (call == u"list")
            got = run<ContactList>(lists.getContactList(nullptr, u" "_s), [](const ContactList &l) { return l.id; });
        else if (call == u"members")
            got = run<PaginatedResponse<ContactListMember>>(lists.getContactListMembers(nullptr, QString(), {1, 20}),
                                                            showPage<ContactListMember>);
        else if (call == u"create-list")
            got = run<ContactList>(lists.createContactList(u" "_s, ContactListType::PUBLIC),
                                   [](const ContactList &l) { return l.id; });
        else if (call == u"add")
            got = run<ContactListMember>(lists.addContactToList(u"l1"_s, u" "_s),
                                         [](const ContactListMember &m) { return m.id; });
        else if (call == u"remove")
            got = run(lists.removeContactFromList(u" "_s, u" "_s));
        else if (call == u"bulk")
            got = run(lists.addContactsToListBulk(u"l1"_s, {u" "_s, QString()}));
        else
            got = run(lists.removeContactsFromListBulk(u"l1"_s, {}));
        QFETCH(QString, message);
        // The prefix shows that the failure was a std::invalid_argument, raised by the service
        // itself and not made from an answer.
        QCOMPARE(got, u"!invalid: "_s + message);
        QVERIFY(m_backend.requests().isEmpty());
    }

    void writeBodies_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("body");
        // The phone was given as two spaces and is left out. The name, description, e-mail and
        // tags are trimmed, and the empty tag is dropped.
        QTest::newRow("create: only what was given")
            << u"create"_s << u"POST /contacts"_s
            << QByteArray(R"({"type":"PRIVATE","name":"Anita","description":"Buyer","email":"anita@example.com",)"
                          R"("tags":["vip","cafe"]})");
        // On create, tags and special days stay out when nothing is left of them, even though the
        // call passed one blank tag and an empty list of days.
        QTest::newRow("create: no non-empty tag sends no tags")
            << u"create-no-tags"_s << u"POST /contacts"_s
            << QByteArray(R"({"type":"PUBLIC","name":"Anita","description":"Buyer"})");
        QTest::newRow("create: a special day")
            << u"create-day"_s << u"POST /contacts"_s
            << QByteArray(R"({"type":"PUBLIC","name":"Anita","description":"Buyer",)"
                          R"("specialDays":[{"label":"Birthday","date":"1990-03-07"}]})");
        // Unlike create, update sends tags and special days as empty lists when nothing is left of
        // them, so that emptying them reaches the server.
        QTest::newRow("update: emptied e-mail clears it; tags and days always")
            << u"update"_s << u"PUT /contacts/c1"_s
            << QByteArray(
                   R"({"type":"PUBLIC","name":"Anita","description":"Buyer","email":"","tags":[],"specialDays":[]})");
        QTest::newRow("new list: description and tags when given")
            << u"list"_s << u"POST /contact-lists"_s
            << QByteArray(R"({"type":"PUBLIC","name":"VIP","description":"Best buyers","tags":["2026"]})");
        // A description made of spaces counts as not given, and an empty list of tags is left out
        // as well.
        QTest::newRow("new list: nothing optional")
            << u"list-bare"_s << u"POST /contact-lists"_s << QByteArray(R"({"type":"PRIVATE","name":"VIP"})");
    }
    void writeBodies()
    {
        QFETCH(QString, call);
        // One answer serves contacts and lists alike, since both records read from an id and a
        // name. The tests look at what was sent, not at this content.
        m_backend.setFallback([](const FakeRequest &) {
            return FakeResponse::json(QJsonObject{
                {u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"id"_s, u"x1"_s}, {u"name"_s, u"Anita"_s}}}});
        });
        ContactFields fields;
        // The spaces around the name and after the description are there to be trimmed; the bodies
        // in the table hold neither.
        fields.name = u" Anita "_s;
        fields.description = u"Buyer "_s;
        ContactListService &lists = test::services().contactLists();
        QString got;
        if (call == u"create") {
            fields.type = ContactType::PRIVATE;
            fields.email = u" anita@example.com"_s;
            fields.phone = u"  "_s;
            fields.tags = {u" vip "_s, QString(), u"cafe"_s};
            got = run<Contact>(test::services().contacts().createContact(fields), showContact);
        } else if (call == u"create-no-tags") {
            fields.tags = {u" "_s};
            fields.specialDays = QList<SpecialDay>();
            got = run<Contact>(test::services().contacts().createContact(fields), showContact);
        } else if (call == u"create-day") {
            // The label is given in lower case and read as a birthday, which is why the body says
            // "Birthday".
            fields.specialDays =
                QList<SpecialDay>{SpecialDay::fromJson(object(R"({"label":"birthday","date":"1990-03-07"})"))};
            got = run<Contact>(test::services().contacts().createContact(fields), showContact);
        } else if (call == u"update") {
            // Assigning an empty text counts as giving the field: the body holds an empty email,
            // while the phone, which was not assigned, is absent.
            fields.email = QString();
            fields.tags = {u"  "_s};
            got = run<Contact>(test::services().contacts().updateContact(u"c1"_s, fields), showContact);
        } else if (call == u"list") {
            got = run<ContactList>(lists.createContactList(u" VIP"_s, ContactListType::PUBLIC, u" Best buyers "_s,
                                                           QStringList{u"2026 "_s, u""_s}),
                                   [](const ContactList &l) { return l.id + u'/' + l.name; });
        } else {
            got = run<ContactList>(lists.createContactList(u"VIP"_s, ContactListType::PRIVATE, u"  "_s, QStringList()),
                                   [](const ContactList &l) { return l.id + u'/' + l.name; });
        }
        // Checked first so that a failed call shows its own line as the reason. A refusal before
        // sending would also leave no request for first() below.
        QVERIFY2(!got.startsWith(u'!'), qPrintable(got));
        QTEST(sent(), "request");
        QTEST(m_backend.requests().first().body, "body");
    }

    // The caches of the deleted contact go only once the server has deleted it.
    void deleteClearsTheContactCaches_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("deleted") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void deleteClearsTheContactCaches()
    {
        QFETCH(int, status);
        QFETCH(bool, cleared);
        // The first four are the caches that a delete of c1 must drop: three lists that may hold
        // the contact, and the contact itself. The fifth belongs to another contact and has to
        // stay in both rows.
        const QStringList keys{u"contacts_combined"_s, u"contacts_public"_s, u"contacts_private"_s, u"contact_c1"_s,
                               u"contact_c2"_s};
        // A cache is a pair of entries, the data and its time. Both are written by hand, so the
        // test needs no earlier read to fill them, and both must go together.
        for (const QString &key : keys) {
            Preferences::setValue(key + u"_data"_s, u"[]"_s);
            Preferences::setValue(key + u"_data_time"_s, 1);
        }
        m_backend.on(u"DELETE"_s, u"/contacts/c1"_s, FakeResponse::json(status, QJsonObject{}));
        // The id is passed with spaces around it, so the checks below also show that the cache key
        // is built from the trimmed id.
        QCOMPARE(run(test::services().contacts().deleteContact(u" c1 "_s)), cleared ? u"done"_s : u"!http 500"_s);
        for (const QString &key : keys.mid(0, 4)) {
            QCOMPARE(Preferences::contains(key + u"_data"_s), !cleared);
            QCOMPARE(Preferences::contains(key + u"_data_time"_s), !cleared);
        }
        QVERIFY(Preferences::contains(u"contact_c2_data"_s));
    }

    // ---- change feeds ----

    // What the server confirmed is published on the resource's feed; a refusal publishes nothing.
    void confirmedWritesArePublished_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        // The text is what the listeners write: the resource, "+" for a stored or "-" for a
        // removed record, then the id and, for a stored one, the name. Empty means that nothing
        // was published.
        QTest::addColumn<QString>("published");
        QTest::newRow("create") << u"create"_s << 201 << u"contact+c1/Ada"_s;
        QTest::newRow("create refused") << u"create"_s << 500 << QString();
        QTest::newRow("update") << u"update"_s << 200 << u"contact+c1/Ada"_s;
        QTest::newRow("update refused") << u"update"_s << 422 << QString();
        QTest::newRow("delete") << u"delete"_s << 200 << u"contact-c1"_s;
        QTest::newRow("delete refused") << u"delete"_s << 500 << QString();
        QTest::newRow("list create") << u"list-create"_s << 201 << u"list+l1/VIP"_s;
        QTest::newRow("list create refused") << u"list-create"_s << 500 << QString();
        QTest::newRow("list delete") << u"list-delete"_s << 200 << u"list-l1"_s;
        QTest::newRow("list delete refused") << u"list-delete"_s << 500 << QString();
        // A change of members answers no list.
        QTest::newRow("member add") << u"member-add"_s << 201 << QString();
    }
    void confirmedWritesArePublished()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, published);
        const QJsonObject contact{
            {u"id"_s, u"c1"_s}, {u"name"_s, u"Ada"_s}, {u"type"_s, u"PUBLIC"_s}, {u"description"_s, u"d"_s}};
        const QJsonObject list{{u"id"_s, u"l1"_s}, {u"name"_s, u"VIP"_s}, {u"type"_s, u"PRIVATE"_s}};
        const QJsonObject member{{u"id"_s, u"m1"_s}, {u"contactListId"_s, u"l1"_s}, {u"contactId"_s, u"c1"_s}};
        m_backend.setFallback([=](const FakeRequest &r) {
            // A refused status gets an error body whatever the path. After that the members path
            // is tested before the lists, because it begins with /contact-lists as well.
            if (status >= 300)
                return FakeResponse::json(status, QJsonObject{{u"message"_s, u"no"_s}});
            if (r.path.endsWith(u"/members"_s))
                return FakeResponse::json(status, member);
            const QJsonObject &data = r.path.startsWith(u"/contact-lists"_s) ? list : contact;
            return FakeResponse::json(status, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
        });
        // The context given to the four listeners. The feeds belong to the shared services, while
        // the listeners write to the local heard, so they must not outlast this row.
        QObject context;
        QStringList heard;
        RecordFeeds &feeds = test::services().feeds();
        // The listeners are attached before the write, since it is during that call that a change
        // is published.
        feeds.contacts.onUpserted(&context,
                                  [&heard](const Contact &c) { heard << u"contact+"_s + c.id + u'/' + c.name; });
        feeds.contacts.onRemoved(&context, [&heard](const QString &id) { heard << u"contact-"_s + id; });
        feeds.contactLists.onUpserted(&context,
                                      [&heard](const ContactList &l) { heard << u"list+"_s + l.id + u'/' + l.name; });
        feeds.contactLists.onRemoved(&context, [&heard](const QString &id) { heard << u"list-"_s + id; });
        ContactService &contacts = test::services().contacts();
        ContactListService &lists = test::services().contactLists();
        ContactFields fields;
        fields.name = u"Ada"_s;
        fields.description = u"d"_s;
        QString got;
        if (call == u"create")
            got = run<Contact>(contacts.createContact(fields), showContact);
        else if (call == u"update")
            got = run<Contact>(contacts.updateContact(u"c1"_s, fields), showContact);
        else if (call == u"delete")
            got = run(contacts.deleteContact(u" c1 "_s));
        else if (call == u"list-create")
            got = run<ContactList>(lists.createContactList(u"VIP"_s, ContactListType::PRIVATE),
                                   [](const ContactList &l) { return l.id; });
        else if (call == u"list-delete")
            got = run(lists.deleteContactList(u"l1"_s));
        else
            got = run<ContactListMember>(lists.addContactToList(u"l1"_s, u"c1"_s),
                                         [](const ContactListMember &m) { return m.id; });
        // A refused write must give a failure line and a confirmed one must not. Without this a
        // row with nothing published could pass for the wrong reason.
        QCOMPARE(got.startsWith(u'!'), status >= 300);
        // Both feeds write into the same list, so a second publication, or one on the other feed,
        // also fails the comparison.
        QCOMPARE(heard.join(u';'), published);
    }

    // ---- bulk fallback ----

    void bulkFallsBackOneByOne_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("bulkStatus");
        // The number becomes an id, so 2 stands for c2. It affects the single DELETE requests
        // only.
        QTest::addColumn<int>("failingId"); // the single request that fails, 0 for none
        QTest::addColumn<QString>("requests");
        QTest::addColumn<QString>("expected");
        const QString bulkRemove = u"POST /contact-lists/l1/members/bulk/remove"_s;
        const QString bulkAdd = u"POST /contact-lists/l1/members/bulk"_s;
        // After a 404 or 405 on the bulk path the change is made one id at a time. Other failures,
        // such as the 500 and 400 below, are passed on at once and nothing more is sent.
        QTest::newRow("remove 404: one DELETE per id, in order")
            << u"remove"_s << 404 << 0
            << bulkRemove + u"\nDELETE /contact-lists/l1/members/c1\nDELETE /contact-lists/l1/members/c2"_s
            << u"done"_s;
        QTest::newRow("add 405: one POST per id")
            << u"add"_s << 405 << 0 << bulkAdd + u"\nPOST /contact-lists/l1/members\nPOST /contact-lists/l1/members"_s
            << u"done"_s;
        QTest::newRow("remove 500: no fallback") << u"remove"_s << 500 << 0 << bulkRemove << u"!http 500"_s;
        QTest::newRow("add 400: no fallback") << u"add"_s << 400 << 0 << bulkAdd << u"!http 400"_s;
        // Three ids are passed, but the log ends with c2: its 500 stops the work and reaches the
        // caller, and c3 is never sent. The removal of c1 has already happened and is not undone.
        QTest::newRow("fallback stops at the second id")
            << u"remove"_s << 404 << 2
            << bulkRemove + u"\nDELETE /contact-lists/l1/members/c1\nDELETE /contact-lists/l1/members/c2"_s
            << u"!http 500"_s;
    }
    void bulkFallsBackOneByOne()
    {
        QFETCH(QString, call);
        QFETCH(int, bulkStatus);
        QFETCH(int, failingId);
        m_backend.on(u"POST"_s, u"/contact-lists/l1/members/bulk"_s,
                     FakeResponse::json(bulkStatus, QJsonObject{{u"message"_s, u"Not here"_s}}));
        m_backend.on(u"POST"_s, u"/contact-lists/l1/members/bulk/remove"_s,
                     FakeResponse::json(bulkStatus, QJsonObject{{u"message"_s, u"Not here"_s}}));
        // Rows without a failing id get "c0" here, which matches none of the ids c1 to c3.
        const QString failing = u"c"_s + QString::number(failingId);
        m_backend.on(u"DELETE"_s, u"/contact-lists/l1/members/:id"_s, [failing](const FakeRequest &r) {
            return r.param(u"id"_s) == failing ? FakeResponse::json(500, QJsonObject{})
                                               : FakeResponse::json(QJsonObject{});
        });
        m_backend.on(u"POST"_s, u"/contact-lists/l1/members"_s, [](const FakeRequest &r) {
            // Echoes the contact id of the request, so that the answer to each single add fits the
            // contact that was sent.
            return FakeResponse::json(201, QJsonObject{{u"contactId"_s, r.jsonObject().value(u"contactId"_s)}});
        });
        ContactListService &lists = test::services().contactLists();
        const QStringList ids{u"c1"_s, u"c2"_s, u"c3"_s};
        // Only the row with a failing id uses all three, so that one id is left over after the
        // failure. The others work with c1 and c2.
        const QStringList used = failingId ? ids : ids.mid(0, 2);
        const QString got = call == u"add" ? run(lists.addContactsToListBulk(u"l1"_s, used))
                                           : run(lists.removeContactsFromListBulk(u"l1"_s, used));
        QTEST(got, "expected");
        QTEST(sent(), "requests");
        // Request 0 is the refused bulk call, so the single adds stand at 1 and 2. Their targets
        // are equal, and just the bodies show that c1 went before c2.
        if (call == u"add" && bulkStatus == 405) {
            QCOMPARE(m_backend.requests().at(1).body, QByteArray(R"({"contactId":"c1"})"));
            QCOMPARE(m_backend.requests().at(2).body, QByteArray(R"({"contactId":"c2"})"));
        }
        // The missing bulk path itself is no news to the user.
        QCOMPARE(m_host.toastsTitled(u"Resource not found."_s), 0);
    }

    // ---- the devbackend ----

    void devbackendFixturesRead()
    {
        // Installs the development backend's own routes, so the services are tried on its fixtures
        // and not on answers made up in a test. The later steps build on each other: the contact
        // created here is updated and then deleted.
        installContactRoutes(m_backend, u"user-demo"_s);
        const QString combined = run<PaginatedResponse<Contact>>(
            test::services().contacts().getCombinedContacts(nullptr, {1, 100}),
            [](const PaginatedResponse<Contact> &p) { return QString::number(p.items.size()); });
        const QString mine = run<PaginatedResponse<Contact>>(
            test::services().contacts().getMyContacts(nullptr, {1, 100}),
            [](const PaginatedResponse<Contact> &p) { return QString::number(p.items.size()); });
        const QString everyone = run<PaginatedResponse<Contact>>(
            test::services().contacts().getPublicContacts(nullptr, {1, 20}), [](const PaginatedResponse<Contact> &p) {
                return QString::number(p.pagination.total) + u'/' + QString::number(p.pagination.totalPages);
            });
        // toInt gives 0 for a failure line, so a failed read of mine is caught by the last
        // condition, although only combined is tested for the mark.
        QVERIFY2(!combined.startsWith(u'!') && combined.toInt() > mine.toInt() && mine.toInt() > 0,
                 qPrintable(combined));
        QVERIFY2(!everyone.startsWith(u'!'), qPrintable(everyone));
        // Filled from within the show function, because run itself returns only a text and the
        // checks below need the whole record.
        Contact anita;
        QCOMPARE(run<Contact>(test::services().contacts().getContact(nullptr, u"contact-anita"_s),
                              [&anita](const Contact &c) {
                                  anita = c;
                                  return c.name;
                              }),
                 u"Anita Roy"_s);
        QVERIFY(!anita.specialDays.isEmpty() && !anita.addresses().isEmpty() && !anita.socialProfiles().isEmpty());
        QVERIFY(!anita.lists.isEmpty());

        ContactListService &lists = test::services().contactLists();
        QList<ContactList> all;
        QCOMPARE(run<PaginatedResponse<ContactList>>(lists.getCombinedContactLists(nullptr, {1, 20}),
                                                     [&all](const PaginatedResponse<ContactList> &p) {
                                                         all = p.items;
                                                         return QString::number(p.items.size());
                                                     }),
                 u"9"_s);
        QCOMPARE(run<PaginatedResponse<ContactListMember>>(
                     lists.getContactListMembers(nullptr, u"list-wholesale"_s, {1, 50}),
                     [](const PaginatedResponse<ContactListMember> &p) {
                         // The suffix shows that the member comes with its contact nested inside.
                         // first() needs a member on the page, and twelve are expected.
                         return QString::number(p.items.size()) + (p.items.first().contact ? u"+contact"_s : QString());
                     }),
                 u"12+contact"_s);
        // The old import list has no bulk path: the add falls back to one request per contact.
        m_backend.clearRequests();
        QCOMPARE(run(lists.addContactsToListBulk(u"list-old-import"_s, {u"contact-002"_s, u"contact-003"_s})),
                 u"done"_s);
        // The log was cleared just before the call, so these two are the single adds for
        // contact-002 and contact-003.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/contact-lists/list-old-import/members"_s).size(), 2);
        QCOMPARE(run(lists.removeContactsFromListBulk(u"list-wholesale"_s, {u"contact-anita"_s})), u"done"_s);

        ContactFields fields;
        fields.name = u"Rui Santos"_s;
        fields.description = u"Owner of a new cafe in Porto"_s;
        fields.email = u"rui@example.com"_s;
        // The backend chooses the id of the new contact, so it is kept for the update and the
        // delete that follow.
        QString created;
        QVERIFY(!run<Contact>(test::services().contacts().createContact(fields), [&created](const Contact &c) {
                     created = c.id;
                     return c.id;
                 }).startsWith(u'!'));
        // The same fields go out again with the e-mail emptied. The record then holds an empty
        // text and not null, or value_or would give "-".
        fields.email = QString();
        QCOMPARE(run<Contact>(test::services().contacts().updateContact(created, fields),
                              [](const Contact &c) { return c.email.value_or(u"-"_s); }),
                 QString());
        QCOMPARE(run(test::services().contacts().deleteContact(created)), u"done"_s);
        QCOMPARE(run<ContactList>(lists.createContactList(u"Autumn fair"_s, ContactListType::PRIVATE),
                                  [](const ContactList &l) { return l.name + u'/' + l.memberCountText(); }),
                 u"Autumn fair/No contacts"_s);
    }
};

// Gives the class a main of its own with a QCoreApplication and no user interface, so these tests
// run as a separate program.
QTEST_GUILESS_MAIN(ContactsTest)
#include "tst_contacts.moc"
