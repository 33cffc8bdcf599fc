/*
 * Checks the built-in help catalogue, the mapping from a route to its help topic, and the call
 * that fetches the invite PDF's address. The first two are plain lookups that send no request. The
 * PDF tests go through the fake backend that initTestCase() signs in to, and since no init() runs
 * between tests, each of them clears the routes itself before installing its own.
 */
#include "app/core_services.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "help_routes.h"
#include "models/help_content.h"
#include "recording_ui_host.h"
#include "services/records/supporter_invite_pdf.h"
#include "test_env.h"

#include <QJsonObject>
#include <QtTest>

#include <algorithm>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

// Declares the optional to Qt's meta-type system, by which test columns carry their values. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<HelpTopic>)

// The built-in help catalogue, the topic of each route, and the invite PDF call.
class HelpContentTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }

    // The resource reads without a fault, in the catalogue's order: 35 prompts of one topic each,
    // five how-tos of four steps, one action.
    void catalogueReadsWhole()
    {
        const JsonResource<HelpCatalogue> read = readHelpCatalogue();
        // The problems found while reading become the failure message, one to a line.
        QVERIFY2(read.problems.isEmpty(), qPrintable(read.problems.join(u'\n')));
        const QList<HelpPrompt> &prompts = helpPrompts();
        // QCOMPARE leaves the function on a mismatch, so this count also shields the at(), first()
        // and last() calls below from a short list.
        QCOMPARE(prompts.size(), 35);
        QVERIFY(std::all_of(prompts.cbegin(), prompts.cend(), [](const HelpPrompt &p) {
            return p.topics.size() == 1 && !p.prompts.isEmpty() && p.prompts.size() <= 3;
        }));
        QCOMPARE(prompts.first().title, u"How do I set a goal I'm driving toward?"_s);
        // The angle brackets are part of the text: placeholders must arrive as written, not filled
        // in or stripped.
        QCOMPARE(prompts.at(9).prompts,
                 (QStringList{u"Send a WhatsApp to <name> letting them know <...>."_s, u"Text <name>: <message>."_s}));
        QCOMPARE(prompts.last().primaryTopic(), HelpTopic::creating);
        const QList<HelpHowTo> &howTos = helpHowTos();
        QCOMPARE(howTos.size(), 5);
        QVERIFY(std::all_of(howTos.cbegin(), howTos.cend(), [](const HelpHowTo &h) { return h.steps.size() == 4; }));
        QCOMPARE(howTos.at(0).action->label, u"Get my invite PDF"_s);
        // The search starts one past the first how-to, the one entry that carries an action.
        // Moving that entry breaks this check and the label check above.
        QVERIFY(std::none_of(howTos.cbegin() + 1, howTos.cend(), [](const HelpHowTo &h) { return h.action; }));
        QCOMPARE(howTos.at(1).steps.at(3).text,
                 u"Once linked, ask me in chat, like \"What is on my calendar tomorrow?\""_s);
        // A how-to may belong to several topics, in a fixed order, while a prompt has exactly one.
        QCOMPARE(howTos.at(4).topics, (QList<HelpTopic>{HelpTopic::creating, HelpTopic::personalizing}));
        // The prefix table of the next test leads to fifteen different topics as well, so a new
        // topic touches this count and probably that table.
        QCOMPARE(allHelpTopics().size(), 15);
        QCOMPARE(helpTopicLabel(HelpTopic::personalizing), u"Personalizing Ivra"_s);
        QCOMPARE(helpTopicIconAsset(HelpTopic::ads), u"assets/icons/campaign.svg"_s);
    }

    // Every prefix of the table, and the edges of a whole-segment match.
    void routeToHelpTopicMatchesWholeSegments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<HelpTopic>>("topic");
        // Matching by whole segments is why "/digests" and "/digest" both need an entry: neither
        // covers the other. The profile pages are listed by full path because "/profile" alone has
        // no topic.
        const QList<QPair<const char *, HelpTopic>> prefixes = {
            {"/goals", HelpTopic::goalsStrategy},
            {"/strategies", HelpTopic::goalsStrategy},
            {"/decisions", HelpTopic::goalsStrategy},
            {"/input-streams", HelpTopic::watching},
            {"/subjects", HelpTopic::watching},
            {"/profile/competitors", HelpTopic::watching},
            {"/profile/operates-subjects", HelpTopic::watching},
            {"/mentions", HelpTopic::watching},
            {"/audit", HelpTopic::watching},
            {"/dashboard", HelpTopic::dashboard},
            {"/updates", HelpTopic::dashboard},
            {"/your-activity", HelpTopic::dashboard},
            {"/digests", HelpTopic::checkIns},
            {"/digest", HelpTopic::checkIns},
            {"/messaging", HelpTopic::messaging},
            {"/tasks", HelpTopic::office},
            {"/calendar", HelpTopic::office},
            {"/notes", HelpTopic::office},
            {"/broadcast", HelpTopic::publishing},
            {"/reviews", HelpTopic::publishing},
            {"/profile/instructions", HelpTopic::publishing},
            {"/team", HelpTopic::teamSupporters},
            {"/my-leaders", HelpTopic::teamSupporters},
            {"/my-supporters", HelpTopic::teamSupporters},
            {"/contacts", HelpTopic::teamSupporters},
            {"/associates", HelpTopic::teamSupporters},
            {"/solmek-card", HelpTopic::teamSupporters},
            {"/analytics", HelpTopic::analytics},
            {"/reports", HelpTopic::analytics},
            {"/ads", HelpTopic::ads},
            {"/profile/playbooks", HelpTopic::personalizing},
            {"/profile/memory", HelpTopic::personalizing},
            {"/profile/research-context", HelpTopic::research},
            {"/documents", HelpTopic::documents},
            {"/profile/brand-kit", HelpTopic::creating},
            {"/profile/what-i-make", HelpTopic::creating},
            {"/settings/accounts", HelpTopic::accounts},
        };
        // The prefix doubles as the row's name, so a failure shows at once which route went wrong.
        for (const auto &[prefix, topic] : prefixes)
            QTest::newRow(prefix) << QString::fromLatin1(prefix) << std::optional<HelpTopic>(topic);
        const std::optional<HelpTopic> none;
        // The text starts with "/goals", but the next character is neither the end, a slash nor a
        // question mark, so the segment is a different word.
        QTest::newRow("a longer word") << u"/goalsX"_s << none;
        // The query is not part of the segment: "/goals?x=1" is matched as "/goals".
        QTest::newRow("a query") << u"/goals?x=1"_s << std::optional<HelpTopic>(HelpTopic::goalsStrategy);
        QTest::newRow("a child") << u"/goals/7"_s << std::optional<HelpTopic>(HelpTopic::goalsStrategy);
        QTest::newRow("a competitor") << u"/profile/competitors/u9"_s << std::optional<HelpTopic>(HelpTopic::watching);
        QTest::newRow("the latest brief") << u"/digest/latest"_s << std::optional<HelpTopic>(HelpTopic::checkIns);
        QTest::newRow("an ad account") << u"/ads/meta/1"_s << std::optional<HelpTopic>(HelpTopic::ads);
        // A hyphen does not end a segment either, so "/team" must not claim this route.
        QTest::newRow("the team picker") << u"/team-selector"_s << none;
        QTest::newRow("the profile hub") << u"/profile"_s << none;
        QTest::newRow("the help hub") << u"/profile/help"_s << none;
        QTest::newRow("the root") << u"/"_s << none;
        QTest::newRow("nothing") << QString() << none;
    }
    void routeToHelpTopicMatchesWholeSegments()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<HelpTopic>, topic);
        QCOMPARE(routeToHelpTopic(path), topic);
    }

    // The signed address as sent, or none for a failure or an answer without one.
    void invitePdfAnswersItsAddress_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("address");
        const QString url = test::supporterInvitePdfAddress();
        // The address is read from signedUrl inside data. The rows that follow take away one piece
        // each: the whole of data, the text in signedUrl, its type, or the success status.
        QTest::newRow("signed") << 200
                                << QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonObject{{u"signedUrl"_s, url}}}}
                                << url;
        QTest::newRow("no data") << 200 << QJsonObject{{u"success"_s, true}} << QString();
        QTest::newRow("empty address") << 200 << QJsonObject{{u"data"_s, QJsonObject{{u"signedUrl"_s, u""_s}}}}
                                       << QString();
        QTest::newRow("not text") << 200 << QJsonObject{{u"data"_s, QJsonObject{{u"signedUrl"_s, 3}}}} << QString();
        QTest::newRow("server error") << 500 << QJsonObject{{u"message"_s, u"down"_s}} << QString();
    }
    void invitePdfAnswersItsAddress()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, body);
        QFETCH(QString, address);
        // Cleared for each row, or the route of the row before would still be there and the
        // request count below would keep growing.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_backend.on(u"POST"_s, SupporterInvitePdf::path, FakeResponse::json(status, body));
        // Has to exist before generate() runs, since it collects the lines logged during the call.
        test::DebugLines lines(u"[SupporterInvitePdf]"_s);
        SupporterInvitePdf pdf(test::services().http());
        const std::optional<QString> answer = QCoro::waitFor(pdf.generate());
        // value_or turns "none" into an empty string, which lets the rows without an address use a
        // plain QString column.
        QCOMPARE(answer.value_or(QString()), address);
        QCOMPARE(m_backend.requestsTo(u"POST"_s, SupporterInvitePdf::path).size(), 1);
        // Only the 500 row logs a failure. A 200 answer without a usable address gives none and
        // leaves no such line.
        QCOMPARE(lines.has(u"[SupporterInvitePdf] generate failed: "_s), status != 200);
    }

    // The devbackend's route and its failure switch.
    void devbackendSignsTheInvite()
    {
        SupporterInvitePdf pdf(test::services().http());
        m_backend.clearRoutes();
        test::installHelpRoutes(m_backend);
        QCOMPARE(QCoro::waitFor(pdf.generate()), std::optional<QString>(test::supporterInvitePdfAddress()));
        // Clearing first makes sure the failing route replaces the working one instead of standing
        // beside it. The pdf object is used again, so the second call must not return the first
        // one's address.
        m_backend.clearRoutes();
        test::installHelpRoutes(m_backend, true);
        // Compared as an optional, so this asks for a true "none"; an empty string would not pass.
        QCOMPARE(QCoro::waitFor(pdf.generate()), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(HelpContentTest)
#include "tst_help_content.moc"
