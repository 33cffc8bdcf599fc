/*
 * Checks the built-in catalogues from two sides: the shipped resources must read without a problem
 * and hold fixed counts and edge entries, and small faulty inputs must read as empty with a
 * warning. The shipped side calls each reader without a path and then compares the lookup
 * functions with what was read. The faulty side goes through readingOf, which brings three readers
 * with different result types down to one Reading, so that a single table can drive them. The
 * program's main starts the class through runCatalogueResourcesTest.
 */
#include "config/vendor_tracking_surfaces.h"
#include "data/persona_catalogue.h"
#include "services/auth/connector_catalogue.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

enum class Catalogue { surfaces, connectors, personas };

// What a catalogue's reader noted of a resource, and whether its run-time value came out empty.
struct Reading {
    QStringList problems;
    // Measured on the result of valueOrWarning, not on read.value, so it says nothing about what
    // the reader itself left in value.
    bool empty = false;
};

// Reads the file with the chosen reader and passes the result through valueOrWarning, so the
// caller has to announce the expected warning first. Each catalogue is empty in its own way, and a
// new one needs a case that names the parts to look at.
Reading readingOf(Catalogue catalogue, const QString &path)
{
    switch (catalogue) {
    case Catalogue::surfaces: {
        const auto read = readTrackingSurfaceTable(path);
        return {read.problems, valueOrWarning(read).isEmpty()};
    }
    case Catalogue::connectors: {
        const auto read = ConnectorCatalogue::read(path);
        const ConnectorCatalogueData value = valueOrWarning(read);
        // The faulty connector row gives its file a title group but no groups, so it is
        // productTitleGroups that shows the value was dropped. Checking groups alone would prove
        // nothing there.
        return {read.problems, value.groups.isEmpty() && value.productTitleGroups.isEmpty()};
    }
    case Catalogue::personas: {
        const auto read = readPersonaCatalogue(path);
        const PersonaCatalogue value = valueOrWarning(read);
        // freestyle is a single role, so a blank id stands for its absence. In the row with a
        // non-text outcome the file's roles are empty and the freestyle id is "f", so only the id
        // shows the drop.
        return {read.problems, value.roles.isEmpty() && value.freestyle.id.isEmpty()};
    }
    }
    // Gives no problems and empty false, so a new catalogue without a case above fails its rows
    // instead of passing by accident.
    return {};
}

// An entry's fields in one list, so that a mismatch shows which.
QStringList fieldsOf(const ConnectorEntry &e)
{
    // An absent optional and an unset readOnly both show as "-", which keeps the list at nine
    // places, so that a place tells which field it is.
    return {e.icon,
            e.title,
            e.subtitle,
            e.product.value_or(u"-"_s),
            e.provider.value_or(u"-"_s),
            e.platform.value_or(u"-"_s),
            e.readOnly ? u"read-only"_s : u"-"_s,
            e.function,
            e.providerTag};
}

// A QSet has no fixed iteration order, so its elements are sorted before they are compared with a
// written-out list.
QStringList sorted(const QSet<QString> &set)
{
    QStringList out(set.cbegin(), set.cend());
    out.sort();
    return out;
}

} // namespace

// Lets the enum be a test data column read back by QFETCH. The macro specialises a Qt template, so
// it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Catalogue)

// The built-in catalogues are data read from resources: each resource reads whole, with no key
// missing, mistyped or unknown, and holds what the catalogues held when they were written as code
// (counts, first and last entries); a faulty resource reads as empty with a warning.
class CatalogueResourcesTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void trackingSurfaces()
    {
        const JsonResource<TrackingSurfaceTable> read = readTrackingSurfaceTable();
        QVERIFY2(read.problems.isEmpty(), qPrintable(read.problems.join(u"; "_s)));
        const TrackingSurfaceTable &table = read.value;
        QCOMPARE(table.size(), 18);
        // Summed over the lists because table.size() counts keys and would not notice a surface
        // lost from one of them.
        qsizetype surfaces = 0;
        for (const QList<TrackingSurface> &list : table)
            surfaces += list.size();
        QCOMPARE(surfaces, 51);
        QCOMPARE(table.value(u"zoho_books"_s).first(),
                 (TrackingSurface{u"invoices"_s, u"Invoices"_s,
                                  u"New invoices raised, payments collected, overdue alerts."_s, true}));
        QCOMPARE(table.value(u"linkedin"_s).last(), (TrackingSurface{u"connection_requests"_s, u"Connection requests"_s,
                                                                     u"New connection invitations."_s, false}));
        // The lookup serves what the resource holds.
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            QCOMPARE(trackingSurfacesFor(it.key(), {}), it.value());
    }

    void connectors()
    {
        const JsonResource<ConnectorCatalogueData> read = ConnectorCatalogue::read();
        QVERIFY2(read.problems.isEmpty(), qPrintable(read.problems.join(u"; "_s)));
        const ConnectorCatalogueData &data = read.value;
        QCOMPARE(data.groups.size(), 10);
        qsizetype entries = 0;
        for (const ConnectorGroup &group : data.groups)
            entries += group.entries.size();
        QCOMPARE(entries, 48);
        QCOMPARE(data.groups.first().name, u"Google"_s);
        // The expected texts follow the order of fieldsOf: the two "-" after the provider mean no
        // platform and not read-only. The next entry is there for the read-only flag, which is set
        // in it.
        QCOMPARE(fieldsOf(data.groups.first().entries.first()),
                 (QStringList{u"youtube"_s, u"YouTube"_s, u"Manage channels and upload videos"_s, u"google_youtube"_s,
                              u"google"_s, u"-"_s, u"-"_s, u"social"_s, u"google"_s}));
        QCOMPARE(fieldsOf(data.groups.first().entries.at(1)),
                 (QStringList{u"calendar"_s, u"Google Calendar"_s, u"Linked via Google"_s, u"google_calendar"_s,
                              u"google"_s, u"-"_s, u"read-only"_s, u"calendar"_s, u"google"_s}));
        QCOMPARE(data.groups.last().name, u"Business tools"_s);
        QCOMPARE(fieldsOf(data.groups.last().entries.last()),
                 (QStringList{u"atSign"_s, u"Mailgun"_s, u"Track inbound and delivered email"_s, u"-"_s, u"-"_s,
                              u"mailgun"_s, u"-"_s, u"email"_s, u"mailgun"_s}));

        // Size and both ends stand for each of the next four lists; an edit in the middle that
        // keeps the length does not show here.
        QCOMPARE(data.functionSections.size(), 17);
        QCOMPARE(data.functionSections.first().key, u"social"_s);
        QCOMPARE(data.functionSections.last().label, u"AI Models"_s);
        QCOMPARE(data.providerSections.size(), 25);
        QCOMPARE(data.providerSections.first().key, u"google"_s);
        QCOMPARE(data.providerSections.last().label, u"HeyGen"_s);
        QCOMPARE(data.glyphIcons.size(), 27);
        QCOMPARE(data.glyphIcons.first(), u"wallet"_s);
        QCOMPARE(data.glyphIcons.last(), u"atSign"_s);
        QCOMPARE(data.settingsCapable.size(), 22);
        QCOMPARE(data.settingsCapable.first(), u"razorpay"_s);
        QCOMPARE(data.settingsCapable.last(), u"google_play_console"_s);
        // These are group names, and a name that matches no group is a read problem, as the faulty
        // rows show. Renaming a group in the resource means changing them as well.
        QCOMPARE(data.productTitleGroups, (QStringList{u"Google"_s, u"Meta"_s, u"Razorpay and Zoho"_s,
                                                       u"Microsoft 365"_s, u"Google Workspace"_s, u"Social"_s}));
        QCOMPARE(data.firstTimeGroup, u"Razorpay and Zoho"_s);

        // The lookups serve what the resource holds.
        QCOMPARE(ConnectorCatalogue::entries().size(), 48);
        QCOMPARE(ConnectorCatalogue::sectionOrder(ConnectorViewMode::provider).size(), 25);
        QCOMPARE(ConnectorCatalogue::labelForProductKey(u"zoho_books"_s), u"Zoho Books"_s);
    }

    void personas()
    {
        const JsonResource<PersonaCatalogue> read = readPersonaCatalogue();
        QVERIFY2(read.problems.isEmpty(), qPrintable(read.problems.join(u"; "_s)));
        const QList<PersonaRole> &roles = read.value.roles;
        QCOMPARE(roles.size(), 11);
        const PersonaRole &first = roles.first();
        QCOMPARE((QStringList{first.id, first.label, first.professionType, first.icon}),
                 (QStringList{u"founder"_s, u"Founder"_s, u"FOUNDER"_s, u"rocket"_s}));
        QCOMPARE(first.outcomes.first(), u"Stay on top of what your competitors are shipping"_s);
        QCOMPARE(first.flavorLines.last(), u"Quietly prepping your next post."_s);
        QCOMPARE(sorted(first.accountTypes), QStringList{u"self"_s});
        const PersonaRole &last = roles.last();
        QCOMPARE((QStringList{last.id, last.label, last.professionType, last.icon}),
                 (QStringList{u"poultry-farm"_s, u"Poultry farm"_s, u"POULTRY_FARMER"_s, u"egg"_s}));
        QCOMPARE(sorted(last.accountTypes), QStringList{u"business"_s});
        const PersonaRole &freestyle = read.value.freestyle;
        QCOMPARE((QStringList{freestyle.id, freestyle.label, freestyle.professionType, freestyle.icon}),
                 (QStringList{u"freestyle"_s, u"Something else"_s, u"OTHER"_s, u"compass"_s}));
        QCOMPARE(sorted(freestyle.accountTypes), (QStringList{u"business"_s, u"self"_s}));
        // The preview card shows four promises and the strip rotates six lines, for every role.
        for (const PersonaRole &role : roles + QList<PersonaRole>{freestyle}) {
            // freestyle is held beside the roles and not among them, so it is appended to a copy
            // of the list to be checked with the rest.
            QCOMPARE(role.outcomes.size(), 4);
            QCOMPARE(role.flavorLines.size(), 6);
        }

        // The lookups serve what the resource holds.
        QCOMPARE(personaRoles().size(), 11);
        // The first role of the resource, founder, allows just the account type self, so the first
        // one for business is another role.
        QCOMPARE(personaRolesFor(u"business"_s).first().id, u"store"_s);
        QCOMPARE(findRoleById(u"freestyle"_s)->label, u"Something else"_s);
    }

    void faultyResource_data()
    {
        QTest::addColumn<Catalogue>("catalogue");
        QTest::addColumn<QByteArray>("json"); // empty: no file at all
        QTest::addColumn<QStringList>("problems");
        // Puts the given fields into one surface "k" of one vendor "a", which is why faults in
        // them are reported at vendors[0].surfaces[0].
        const auto surface = [](const char *fields) {
            return QByteArray(R"({"vendors": [{"key": "a", "surfaces": [{"key": "k", )") + fields + "}]}]}";
        };
        // The number 3 at index 1 of outcomes is the single fault, hence freestyle.outcomes[1] in
        // the expected text. The other keys are present so that no second problem is reported.
        const QByteArray freestyle = R"({"roles": [], "freestyle": {"id": "f", "label": "F", "professionType": "OTHER",
            "icon": "compass", "outcomes": ["a", 3], "flavorLines": [], "accountTypes": []}})";
        const QByteArray connectors = R"({"groups": [], "functionSections": [], "providerSections": [],
            "glyphIcons": [], "settingsCapable": [], "productTitleGroups": ["Google"], "firstTimeGroup": "Meta"})";

        QTest::newRow("no file") << Catalogue::surfaces << QByteArray() << QStringList{u"cannot be read: "_s};
        QTest::newRow("not JSON") << Catalogue::surfaces << QByteArray(R"({"vendors": [)")
                                  << QStringList{u"is not JSON: "_s};
        QTest::newRow("not an object") << Catalogue::personas << QByteArray("[]") << QStringList{u"is not an object"_s};
        QTest::newRow("root list missing")
            << Catalogue::surfaces << QByteArray("{}") << QStringList{uR"("vendors" is missing)"_s};
        // One problem is expected although onByDefault is absent too, so that key is optional.
        QTest::newRow("required key missing") << Catalogue::surfaces << surface(R"("label": "K")")
                                              << QStringList{uR"(vendors[0].surfaces[0]: "description" is missing)"_s};
        QTest::newRow("wrong type") << Catalogue::surfaces
                                    << surface(R"("label": "K", "description": "D", "onByDefault": "yes")")
                                    << QStringList{uR"(vendors[0].surfaces[0]: "onByDefault" is not a boolean)"_s};
        // The misspelt key is an optional one, so without a report the default would silently take
        // its place.
        QTest::newRow("unknown key") << Catalogue::surfaces
                                     << surface(R"("label": "K", "description": "D", "onByDefalt": true)")
                                     << QStringList{uR"(vendors[0].surfaces[0]: "onByDefalt" is not a known key)"_s};
        QTest::newRow("vendor twice") << Catalogue::surfaces << QByteArray(R"({"vendors": [{"key": "a", "surfaces": []},
                                                                    {"key": "a", "surfaces": []}]})")
                                      << QStringList{uR"(vendor "a" is listed twice)"_s};
        QTest::newRow("group name matching none")
            << Catalogue::connectors << connectors
            << QStringList{uR"("Google" names no group)"_s, uR"("Meta" names no group)"_s};
        QTest::newRow("object missing") << Catalogue::personas << QByteArray(R"({"roles": []})")
                                        << QStringList{uR"("freestyle" is missing)"_s};
        QTest::newRow("list item not text")
            << Catalogue::personas << freestyle << QStringList{u"freestyle.outcomes[1]: is not text"_s};
    }
    void faultyResource()
    {
        QFETCH(Catalogue, catalogue);
        QFETCH(QByteArray, json);
        QFETCH(QStringList, problems);
        // The row's tag becomes the file name, "not JSON" giving not_JSON, so tags must differ and
        // hold characters that a file name allows.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        if (!json.isEmpty()) {
            // The file closes at the end of this block, which flushes the text before the reader
            // opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(json);
        }

        // Must come before the read, and it fails the row if no such warning follows. The path is
        // escaped because a dot or backslash in it would otherwise have a meaning in the pattern.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^\\[Catalogue\\] "_s + QRegularExpression::escape(path) +
                                                u" is faulty and reads as empty: "_s));
        const Reading reading = readingOf(catalogue, path);
        // Comparing the sizes first keeps at(i) in range below and makes an unexpected extra
        // problem fail the row.
        QCOMPARE(reading.problems.size(), problems.size());
        for (qsizetype i = 0; i < problems.size(); ++i)
            QVERIFY2(reading.problems.at(i).startsWith(problems.at(i)), qPrintable(reading.problems.at(i)));
        QVERIFY(reading.empty);
    }
};

int runCatalogueResourcesTest(int argc, char *argv[])
{
    CatalogueResourcesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogue_resources.moc"
