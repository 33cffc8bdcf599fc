/*
 * Pins down how a link text is sorted into a kind, with the entity id, file name or extension that
 * goes with it, and how signed addresses and ids for use in a path are treated. The tables hold
 * plain strings, so optional results pass through orNone first, which turns a missing value into a
 * visible marker. Together the rows of classifies_data fix the order of the rules: entity prefixes
 * first, then the extension of the last path segment, then the signed PDF form, and external when
 * nothing fits.
 */
#include "utils/link_classifier.h"

#include <QtTest>

using namespace solmek;

// Lets LinkKind be stored in a test table column and fetched again. The macro has to stand outside
// any namespace, hence the full name.
Q_DECLARE_METATYPE(solmek::LinkKind)

namespace {

// Stands for "no value" in the tables. An empty string would not do, since it could not be told
// from an optional that holds an empty string.
const QString kNone = QStringLiteral("<none>");

QString orNone(const std::optional<QString> &value) { return value ? *value : kNone; }

} // namespace

class LinkClassifierTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classifies_data()
    {
        // The columns are link, kind, entity id, file name and extension, in that order. Entity
        // rows expect an id and no file data; file rows expect the reverse.
        QTest::addColumn<QString>("link");
        QTest::addColumn<LinkKind>("kind");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");

        // Entity links.
        QTest::newRow("task with blanks and query") << QStringLiteral("  /tasks/abc123?tab=notes \n") << LinkKind::task
                                                    << QStringLiteral("abc123") << kNone << kNone;
        QTest::newRow("goal") << QStringLiteral("/goals/g1") << LinkKind::goal << QStringLiteral("g1") << kNone
                              << kNone;
        QTest::newRow("decision") << QStringLiteral("/decisions/d1") << LinkKind::decision << QStringLiteral("d1")
                                  << kNone << kNone;
        QTest::newRow("note") << QStringLiteral("/notes/n1") << LinkKind::note << QStringLiteral("n1") << kNone
                              << kNone;
        QTest::newRow("subject") << QStringLiteral("/subjects/s1") << LinkKind::subject << QStringLiteral("s1") << kNone
                                 << kNone;
        QTest::newRow("strategy") << QStringLiteral("/strategies/st") << LinkKind::strategy << QStringLiteral("st")
                                  << kNone << kNone;
        QTest::newRow("report") << QStringLiteral("/reports/r1") << LinkKind::report << QStringLiteral("r1") << kNone
                                << kNone;
        QTest::newRow("input stream") << QStringLiteral("/input-streams/i1") << LinkKind::inputStream
                                      << QStringLiteral("i1") << kNone << kNone;
        QTest::newRow("playbook") << QStringLiteral("/playbooks/p1") << LinkKind::playbook << QStringLiteral("p1")
                                  << kNone << kNone;
        QTest::newRow("contact") << QStringLiteral("/contacts/c1") << LinkKind::contact << QStringLiteral("c1") << kNone
                                 << kNone;
        QTest::newRow("calendar with fragment") << QStringLiteral("/calendar/evt1#today") << LinkKind::calendarEvent
                                                << QStringLiteral("evt1") << kNone << kNone;
        // The prefix has two segments here, so the id is the third one, and the "/edit" behind it
        // is cut off.
        QTest::newRow("team member with segment") << QStringLiteral("/team/member/u-9/edit") << LinkKind::teamMember
                                                  << QStringLiteral("u-9") << kNone << kNone;
        QTest::newRow("broadcast") << QStringLiteral("/broadcast/b1") << LinkKind::broadcast << QStringLiteral("b1")
                                   << kNone << kNone;
        // The id ends at whichever of #, / and ? comes first. Here that is the #, so the later
        // slash and question mark play no part and the id is "n1".
        QTest::newRow("earliest cut wins")
            << QStringLiteral("/notes/n1#x/y?z") << LinkKind::note << QStringLiteral("n1") << kNone << kNone;
        // Entity prefixes are tried before extensions, so "plan.pdf" is the id of a task and not a
        // PDF file.
        QTest::newRow("id looking like a file")
            << QStringLiteral("/tasks/plan.pdf") << LinkKind::task << QStringLiteral("plan.pdf") << kNone << kNone;

        // A matched prefix without an id ends the classification.
        QTest::newRow("bare prefix") << QStringLiteral("/goals/") << LinkKind::external << kNone << kNone << kNone;
        // The id is empty because the question mark follows the prefix at once. The .pdf in the
        // query must not rescue the link.
        QTest::newRow("prefix then query")
            << QStringLiteral("/goals/?x=a.pdf") << LinkKind::external << kNone << kNone << kNone;
        // An id made of blanks counts as empty. The link then ends as external, although its last
        // segment, x.png, would be an image by its extension.
        QTest::newRow("prefix then blank id")
            << QStringLiteral("/tasks/  /x.png") << LinkKind::external << kNone << kNone << kNone;
        QTest::newRow("dot id") << QStringLiteral("/tasks/./x") << LinkKind::external << kNone << kNone << kNone;
        // "." and ".." are steps within a path and not ids; taken as an id, ".." would lead from
        // contacts to another page once the path is resolved.
        QTest::newRow("dot-dot id") << QStringLiteral("/contacts/../admin") << LinkKind::external << kNone << kNone
                                    << kNone;
        QTest::newRow("prefix is case-sensitive")
            << QStringLiteral("/Tasks/abc") << LinkKind::external << kNone << kNone << kNone;
        // Entity prefixes are matched at the start of the text, so a full web address does not hit
        // "/tasks/" and is judged by its last segment instead.
        QTest::newRow("absolute task address with image")
            << QStringLiteral("https://app.example.com/tasks/abc/shot.png") << LinkKind::image << kNone
            << QStringLiteral("shot.png") << QStringLiteral("png");
        QTest::newRow("absolute task address")
            << QStringLiteral("https://app.example.com/tasks/abc") << LinkKind::external << kNone << kNone << kNone;

        // Files by extension.
        QTest::newRow("upper-case extension") << QStringLiteral("report.PDF") << LinkKind::pdf << kNone
                                              << QStringLiteral("report.PDF") << QStringLiteral("pdf");
        // Neither x.pdf in the query nor y.mp4 in the fragment counts; both are cut off before the
        // extension is looked at.
        QTest::newRow("query never inspected")
            << QStringLiteral("https://cdn.example.com/a/photo.jpeg?name=x.pdf#y.mp4") << LinkKind::image << kNone
            << QStringLiteral("photo.jpeg") << QStringLiteral("jpeg");
        QTest::newRow("video") << QStringLiteral("https://cdn.example.com/clip.MOV") << LinkKind::video << kNone
                               << QStringLiteral("clip.MOV") << QStringLiteral("mov");
        // An absolute path that matches no entity prefix goes on to the extension rules; starting
        // with a slash does not end the classification.
        QTest::newRow("doc") << QStringLiteral("/files/notes.md") << LinkKind::doc << kNone
                             << QStringLiteral("notes.md") << QStringLiteral("md");
        QTest::newRow("spreadsheet csv") << QStringLiteral("https://x.example.com/export.csv") << LinkKind::spreadsheet
                                         << kNone << QStringLiteral("export.csv") << QStringLiteral("csv");
        QTest::newRow("spreadsheet xlsx") << QStringLiteral("book.xlsx") << LinkKind::spreadsheet << kNone
                                          << QStringLiteral("book.xlsx") << QStringLiteral("xlsx");
        // The text after the last dot decides. That is "gz", which belongs to no known group, so
        // the link is external and the file fields stay empty.
        QTest::newRow("double extension")
            << QStringLiteral("https://x.example.com/archive.tar.gz") << LinkKind::external << kNone << kNone << kNone;
        // The dot belongs to "release-1.2"; the last segment, "readme", has none, so there is no
        // extension.
        QTest::newRow("dot in earlier segment")
            << QStringLiteral("/release-1.2/files/readme") << LinkKind::external << kNone << kNone << kNone;
        QTest::newRow("trailing dot") << QStringLiteral("https://x.example.com/file.") << LinkKind::external << kNone
                                      << kNone << kNone;
        // The host must not be taken for a file name, or "com" would be read as an extension.
        QTest::newRow("host only") << QStringLiteral("https://example.com") << LinkKind::external << kNone << kNone
                                   << kNone;
        QTest::newRow("empty") << QString() << LinkKind::external << kNone << kNone << kNone;
        QTest::newRow("blanks only") << QStringLiteral("   \t") << LinkKind::external << kNone << kNone << kNone;

        // Signed download addresses whose last segment names the type.
        QTest::newRow("signed pdf tail") << QStringLiteral("https://files.example.com/d/123/pdf?sig=abc")
                                         << LinkKind::pdf << kNone << kNone << QStringLiteral("pdf");
        // The tail matches in any case and with a slash behind it, and exp together with uid
        // counts as signed just like sig. The extension is reported in lower case, but no file
        // name, because "PDF" names a type and not a file.
        QTest::newRow("signed pdf tail exp and uid")
            << QStringLiteral("https://files.example.com/d/123/PDF/?exp=1&uid=2") << LinkKind::pdf << kNone << kNone
            << QStringLiteral("pdf");
        QTest::newRow("pdf tail unsigned") << QStringLiteral("https://files.example.com/d/123/pdf?x=1")
                                           << LinkKind::external << kNone << kNone << kNone;
        QTest::newRow("pdf tail exp without uid") << QStringLiteral("https://files.example.com/d/123/pdf?exp=1")
                                                  << LinkKind::external << kNone << kNone << kNone;
        // Being signed is not enough: the last segment "doc" does not name a type here, although
        // this address carries sig.
        QTest::newRow("signed, other tail") << QStringLiteral("https://files.example.com/d/123/doc?sig=1")
                                            << LinkKind::external << kNone << kNone << kNone;
    }

    // The kinds are compared as integers, so a failing row prints both numbers. The optional
    // fields go through orNone to match the marker in the table.
    void classifies()
    {
        QFETCH(QString, link);
        QFETCH(LinkKind, kind);
        QFETCH(QString, entityId);
        QFETCH(QString, fileName);
        QFETCH(QString, extension);

        const LinkClassification result = classifyLink(link);
        QCOMPARE(int(result.kind), int(kind));
        QCOMPARE(orNone(result.entityId), entityId);
        QCOMPARE(orNone(result.fileName), fileName);
        QCOMPARE(orNone(result.extension), extension);
    }

    // Samples each group on both sides of its border: video is media but pdf is not, pdf and
    // spreadsheet are files but external is not. A kind added to the enum in the wrong place may
    // shift these borders.
    void kindGroupsFollowOrder()
    {
        QVERIFY(isEntityLinkKind(LinkKind::task));
        QVERIFY(isEntityLinkKind(LinkKind::broadcast));
        QVERIFY(!isEntityLinkKind(LinkKind::image));
        QVERIFY(isMediaLinkKind(LinkKind::video));
        QVERIFY(!isMediaLinkKind(LinkKind::pdf));
        QVERIFY(isFileLinkKind(LinkKind::pdf));
        QVERIFY(isFileLinkKind(LinkKind::spreadsheet));
        QVERIFY(!isFileLinkKind(LinkKind::external));
    }

    // An address counts as signed when its query has sig, or both exp and uid. One of the pair
    // alone is not enough.
    void signedExpiring_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("expected");
        QTest::newRow("sig") << QStringLiteral("https://x.example.com/f?sig=abc") << true;
        // The presence of the name decides, not its value, so an empty sig still counts.
        QTest::newRow("empty sig value") << QStringLiteral("https://x.example.com/f?sig=") << true;
        QTest::newRow("exp and uid") << QStringLiteral("https://x.example.com/f?uid=1&exp=2") << true;
        QTest::newRow("exp only") << QStringLiteral("https://x.example.com/f?exp=2") << false;
        QTest::newRow("uid only") << QStringLiteral("https://x.example.com/f?uid=2") << false;
        // The same three words as path segments mean nothing; the query alone is read.
        QTest::newRow("names in the path") << QStringLiteral("https://x.example.com/sig/exp/uid") << false;
        QTest::newRow("no query") << QStringLiteral("https://x.example.com/f.pdf") << false;
        // The bracket of the IPv6 host is never closed, so the address cannot be parsed. The
        // answer must be false, even though "sig=1" can be seen in the text.
        QTest::newRow("unparsable") << QStringLiteral("http://[::1/f?sig=1") << false;
    }

    void signedExpiring()
    {
        QFETCH(QString, url);
        QFETCH(bool, expected);
        QCOMPARE(isSignedExpiringUrl(url), expected);
    }

    // The result must be exactly one segment of a path, whatever the id contains. Characters that
    // would end the segment are percent-encoded, and ids that cannot be made into a segment give
    // no value.
    void entityIdBecomesOnePathSegment_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("segment");
        QTest::newRow("plain") << QStringLiteral("abc-123_x.y~z") << QStringLiteral("abc-123_x.y~z");
        QTest::newRow("slash and query") << QStringLiteral("a/b?c#d") << QStringLiteral("a%2Fb%3Fc%23d");
        // The percent sign is itself encoded as %25. Left as it is, "%2E%2E" could later be
        // decoded to "..", which the row for two dots refuses.
        QTest::newRow("percent stays literal") << QStringLiteral("%2E%2E") << QStringLiteral("%252E%252E");
        QTest::newRow("blank inside") << QStringLiteral("a b") << QStringLiteral("a%20b");
        // Encoding does not help here: a dot is an unreserved character and passes unchanged, as
        // the first row shows, so a lone dot would still act as a path step. It is refused
        // instead.
        QTest::newRow("dot") << QStringLiteral(".") << kNone;
        QTest::newRow("dot dot") << QStringLiteral("..") << kNone;
        QTest::newRow("empty") << QString() << kNone;
    }

    void entityIdBecomesOnePathSegment()
    {
        QFETCH(QString, id);
        QFETCH(QString, segment);
        QCOMPARE(orNone(entityIdPathSegment(id)), segment);
    }
};

QTEST_GUILESS_MAIN(LinkClassifierTest)
#include "tst_link_classifier.moc"
