/*
 * Follows mention reports from JSON to the screen: first the parsing into MentionsReportViewModel,
 * then the MentionsReportBody built from a model, then both pages fetching through the service
 * from a fake backend. The backend and the recording UI host belong to the test object and are
 * shared by all the cases. The session is signed in once, and init clears routes, requests, toasts
 * and recorded calls before each data row. Page tests must therefore register their routes first
 * and create a Window afterwards, since opening the page starts the read.
 */
#include "fake_backend.h"
#include "features/reports/mentions_current_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/reports/mentions_report_body.h"
#include "features/reports/mentions_report_parts.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "theme/glyphs.h"
#include "view_models/mentions_report_view_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Text that does not parse gives an empty object and no error, so a typing slip in a fixture can
// look like an empty payload. rowsRead guards against that.
QJsonObject obj(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

// A JSON document is parsed here as an array because the values under test are mostly bare ones:
// 12 becomes [12], and the first element is handed back.
QJsonValue val(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson((u"["_s + text + u"]"_s).toUtf8());
    return doc.array().at(0);
}

// The quotes keep three cases apart: a missing value prints -, an empty text prints '' and a text
// holding a dash prints '-'.
QString opt(const std::optional<QString> &v) { return v ? u"'"_s + *v + u"'"_s : u"-"_s; }

// One line per row, so a table row states the whole record.
QString describe(const MentionRowItem &r)
{
    // All twelve values go into one arg() call, which fills the markers in a single pass, so a
    // percent sign inside a value is not taken for a marker. The time is turned to UTC so that the
    // expected text does not depend on the zone of the run.
    return u"platform='%1' id=%2 title=%3 snippet=%4 createdAt=%5 author=%6 content=%7 type=%8 score=%9 "
           "rationale=%10 sentiment=%11 url=%12"_s.arg(
               r.platform, opt(r.id), opt(r.title), opt(r.snippet),
               r.createdAt ? r.createdAt->toUTC().toString(Qt::ISODate) : u"-"_s, opt(r.author), opt(r.content),
               opt(r.type), r.relevanceScore ? QString::number(*r.relevanceScore) : u"-"_s, opt(r.rationale),
               opt(r.sentiment), opt(r.url));
}

// QMap iterates in key order, so the expected text lists the keys alphabetically whatever their
// order in the JSON.
QString describe(const QMap<QString, int> &map)
{
    QStringList out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out << it.key() + u"="_s + QString::number(it.value());
    return out.join(u","_s);
}

// Carries no "author" key. The tests that mix both kinds of row use that key to choose the parser.
QJsonObject liveRow(const QString &title, const QString &sentiment = u"neutral"_s)
{
    return {{u"platform"_s, u"news"_s}, {u"title"_s, title}, {u"sentiment"_s, sentiment}};
}

// An undefined sentiment leaves the key out altogether, which gives the "no sentiment" row. The
// sentiment sits inside mentionCharacter, where the stored form is read from.
QJsonObject storedRow(const QString &author, const QJsonValue &sentiment)
{
    QJsonObject character{{u"type"_s, u"quoted"_s}};
    if (!sentiment.isUndefined())
        character.insert(u"sentiment"_s, sentiment);
    return {{u"platform"_s, u"x"_s},
            {u"author"_s, author},
            {u"content"_s, u"said so"_s},
            {u"mentionCharacter"_s, character}};
}

// Reads the names through the accessibility interface, so the tests compare what a screen reader
// is given, including names that a widget computes and does not store.
QStringList names(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (QWidget *w : widgets)
        out << QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    return out;
}

// Visibility is judged relative to root, so children of a hidden branch are left out even if root
// itself is not on screen. A null name matches every T. The result is a list of QWidget so that it
// can be passed to names().
template <typename T>
QList<QWidget *> shown(QWidget *root, const QString &name = {})
{
    QList<QWidget *> out;
    for (T *w : root->findChildren<T *>(name)) {
        if (w->isVisibleTo(root))
            out.append(w);
    }
    return out;
}

// Unlike shown(), this does not look at visibility: an empty list means that no such widget
// exists, not that it is hidden.
QStringList texts(QWidget *root, const QString &name)
{
    QStringList out;
    for (ElidedText *t : root->findChildren<ElidedText *>(name))
        out << t->text();
    return out;
}

// The /body route reads this when it builds its page, so a test has to fill it before it creates
// the Window. It outlives the single test, which is why each user resets it first.
MentionsReportViewModel g_bodyModel;

// A window with a back stack over the mentions pages, a page holding only a report body, and
// a blank conversation page for the rows that lead to one.
struct Window {
    QWidget host;
    // Declared after host and so destroyed before it, while the window that the router was given
    // still exists.
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location, QSize size = QSize(1000, 900))
    {
        host.resize(size);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/mentions/current"_s,
                                  [](const RouterState &) -> QWidget * { return new MentionsCurrentPage; }),
            RouteDefinition::page(u"/mentions/reports/:reportId"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      // The page gets its report id from the path alone:
                                      // /mentions/reports/d1 opens it with "d1".
                                      return new MentionsDossierReportPage(s.pathParameter(u"reportId"_s));
                                  }),
            RouteDefinition::page(u"/body"_s,
                                  [](const RouterState &) -> QWidget * {
                                      // The scroll area is the page itself, so a test can cast
                                      // currentPage() to it and move its scroll bar.
                                      auto *area = new QScrollArea;
                                      area->setWidgetResizable(true);
                                      area->setWidget(new MentionsReportBody(g_bodyModel, [] {
                                          auto *w = new QWidget;
                                          w->setObjectName(u"testEmpty"_s);
                                          return w;
                                      }));
                                      return area;
                                  }),
            RouteDefinition::page(u"/conversation/:id"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Gives null until the router has built a page with a report body, so callers poll it through
    // openBody.
    MentionsReportBody *body() const { return host.findChild<MentionsReportBody *>(); }

    // The page's title-bar action as the bar builds it.
    QAbstractButton *action(AppScaffold *page, const QString &objectName)
    {
        if (!page->inputs().actions)
            return nullptr;
        for (const PageActionBuilder &make : *page->inputs().actions) {
            // Every call of the builder makes a new widget, so this is not the button in the bar
            // but an equal one. Matching or not, each becomes a child of host and is deleted with
            // it. The returned button must not be deleted by the test.
            QWidget *built = make();
            built->setParent(&host);
            built->show();
            if (built->objectName() == objectName)
                return qobject_cast<QAbstractButton *>(built);
        }
        return nullptr;
    }
    QStringList actionNames(AppScaffold *page) const
    {
        QStringList out;
        if (!page->inputs().actions)
            return out;
        for (const PageActionBuilder &make : *page->inputs().actions) {
            // Only the name is wanted here, so each built widget is destroyed again at the end of
            // its turn.
            std::unique_ptr<QWidget> built(make());
            out << built->accessibleName();
        }
        return out;
    }
};

// An empty queue gives an empty text, so the function can be polled before any toast has been
// posted.
QString lastToastTitle()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? QString() : items.last()->title;
}

// Wraps the data in the success envelope that the stored report page expects. Error answers are
// written out by hand in the tests.
FakeResponse dossier(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

} // namespace

// The mentions view model read from live and stored payloads, the report body it feeds, and the
// two pages that show it, through the real service to the fake backend, in Asia/Kolkata.
class MentionsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Records the addresses that would go to the browser, so the tests can state both what was
    // opened and that nothing was.
    test::RecordingUiHost m_ui;

    // Waits for the router to show a page of type P and then for that page to leave its loading
    // state. A test that needs the page while it is still loading cannot use this.
    template <typename P>
    P *openSettled(Window &w)
    {
        P *page = nullptr;
        // The QTRY macros leave the enclosing function with a bare return when they fail, which
        // does not compile in a function that returns a pointer. The lambda gives them a void
        // function to leave.
        [&] {
            // The assignment lies inside the polled expression, so the cast is tried again on each
            // round until the right page is current. The second pair of brackets marks the
            // assignment as intended.
            QTRY_VERIFY((page = qobject_cast<P *>(w.router->currentPage())));
            QTRY_VERIFY(page->shown() != P::Shown::loading);
        }();
        return page;
    }

    // The body counts as open only when it is visible, since a click or a scroll on a hidden page
    // would prove nothing.
    MentionsReportBody *openBody(Window &w)
    {
        MentionsReportBody *body = nullptr;
        [&] { QTRY_VERIFY((body = w.body()) && body->isVisible()); }();
        return body;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The zone is set for the run; dates must not pass on the machine's own zone.
        QCOMPARE(QDateTime(QDate(2026, 3, 8), QTime(12, 0)).offsetFromUtc(), 19800);
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
    }
    // The recording host is a member of this object and dies with it, so the global pointer is
    // cleared before that happens.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Qt Test calls this before every data row and not just once per test function, so request
    // counts and opened addresses start from nothing in each row.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        m_ui.clear();
    }

    // ---- the view model ----

    void asIntReads_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("expected"); // -999: no value
        QTest::newRow("an integer") << u"12"_s << 12;
        QTest::newRow("the text 12") << u"\"12\""_s << 12;
        QTest::newRow("3.9 truncated") << u"3.9"_s << 3;
        QTest::newRow("-2.7 toward zero") << u"-2.7"_s << -2;
        // 1e20 does not fit an int and a plain cast of it would be undefined, so the value has to
        // be clamped before it is converted.
        QTest::newRow("a huge number is clamped") << u"1e20"_s << std::numeric_limits<int>::max();
        // A number with a fraction is truncated, but a text must be a whole number: 3.9 reads as
        // 3, while "3.9" in quotes reads as no value.
        QTest::newRow("the text 3.9") << u"\"3.9\""_s << -999;
        QTest::newRow("an unparsable text") << u"\"high\""_s << -999;
        QTest::newRow("a flag") << u"true"_s << -999;
        QTest::newRow("null") << u"null"_s << -999;
        QTest::newRow("an object") << u"{\"n\":1}"_s << -999;
    }
    void asIntReads()
    {
        QFETCH(QString, json);
        QFETCH(int, expected);
        const std::optional<int> read = MentionsReportViewModel::asInt(val(json));
        // -999 stands for "no value" in this table, so no row may use it as a real number.
        QCOMPARE(read.value_or(-999), expected);
        // Through the fields that use it: no value is the field's default.
        const QJsonObject counters{{u"urgent"_s, val(json)}};
        // The same JSON is read through two fields that treat a missing value differently: the
        // counter falls back to 0, while the relevance score stays unset.
        QCOMPARE(MentionsCounters::fromJson(counters).urgent, expected == -999 ? 0 : expected);
        const MentionRowItem row = MentionRowItem::fromReportJson(
            QJsonObject{{u"mentionCharacter"_s, QJsonObject{{u"relevanceScore"_s, val(json)}}}});
        QCOMPARE(row.relevanceScore.value_or(-999), expected);
    }

    void intMapReads_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero and negative kept")
            << uR"({"casual":0,"quoted":-1,"featured":4})"_s << u"casual=0,featured=4,quoted=-1"_s;
        // Each entry is read by the rules of asInt, and one that gives no value is dropped and not
        // stored as zero. Here "2" and 2.9 both become 2, and c, d and e vanish.
        QTest::newRow("texts and fractions") << uR"({"a":"2","b":2.9,"c":"x","d":true,"e":null})"_s << u"a=2,b=2"_s;
        QTest::newRow("not an object") << uR"([1,2])"_s << QString();
        QTest::newRow("a text") << u"\"casual\""_s << QString();
    }
    void intMapReads()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(describe(MentionsReportViewModel::intMap(val(json))), expected);
    }

    void rowsRead_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("live, empty") << true << u"{}"_s
                                     << u"platform='' id=- title=- snippet=- createdAt=- author=- content=- type=- "
                                        "score=- rationale=- sentiment=- url=-"_s;
        // Shows three rules of live rows: sourceUrl is the link and url is ignored, the sentiment
        // is lower-cased, and the title keeps its outer spaces.
        QTest::newRow("live, full")
            << true
            << uR"({"id":"m1","platform":"x","title":" Hi ","snippet":"s","createdAt":"2026-03-08T10:00:00Z","sentiment":"POSITIVE","sourceUrl":"https://x.example/1","url":"https://ignored.example"})"_s
            << u"platform='x' id='m1' title=' Hi ' snippet='s' createdAt=2026-03-08T10:00:00Z author=- content=- "
               "type=- score=- rationale=- sentiment='positive' url='https://x.example/1'"_s;
        // A title of spaces only counts as missing, although " Hi " above is kept as written. A
        // value of the wrong type reads as absent, and a time that cannot be parsed does as well.
        QTest::newRow("live, blanks and wrong types")
            << true
            << uR"({"id":"","platform":4,"title":"   ","snippet":"","sentiment":3,"sourceUrl":"","createdAt":"soon"})"_s
            << u"platform='' id=- title=- snippet=- createdAt=- author=- content=- type=- score=- rationale=- "
               "sentiment=- url=-"_s;
        // Stored rows have defaults where live rows have none: the platform becomes "news", the
        // author "Unknown" and the content an empty text. An empty live row has an empty platform
        // and neither of the other two.
        QTest::newRow("stored, empty")
            << false << u"{}"_s
            << u"platform='news' id=- title=- snippet=- createdAt=- author='Unknown' content='' type=- score=- "
               "rationale=- sentiment=- url=-"_s;
        // The title is in the payload but stays unset, as stored rows do not read one. The score
        // of 7.9 is cut to 7.
        QTest::newRow("stored, full")
            << false
            << uR"({"platform":"reddit","author":"u/a","content":"c","url":"https://r.example/1","title":"ignored","mentionCharacter":{"type":"quoted","relevanceScore":7.9,"rationale":"why","sentiment":"Negative"}})"_s
            << u"platform='reddit' id=- title=- snippet=- createdAt=- author='u/a' content='c' type='quoted' "
               "score=7 rationale='why' sentiment='negative' url='https://r.example/1'"_s;
        // When mentionCharacter is not an object, all its fields are missing. The sentiment beside
        // it is not taken as a substitute.
        QTest::newRow("stored, a character that is no object")
            << false << uR"({"mentionCharacter":"quoted","sentiment":"positive","url":""})"_s
            << u"platform='news' id=- title=- snippet=- createdAt=- author='Unknown' content='' type=- score=- "
               "rationale=- sentiment=- url=-"_s;
        QTest::newRow("stored, a score as text") << false << uR"({"mentionCharacter":{"relevanceScore":"8"}})"_s
                                                 << u"platform='news' id=- title=- snippet=- createdAt=- "
                                                    "author='Unknown' content='' type=- score=8 rationale=- "
                                                    "sentiment=- url=-"_s;
    }
    void rowsRead()
    {
        QFETCH(bool, live);
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const QJsonObject o = obj(json);
        // Broken JSON would parse to an empty object and could match an "empty" row by accident,
        // so only the literal {} may be empty.
        QVERIFY2(!o.isEmpty() || json == u"{}"_s, "fixture does not parse");
        QCOMPARE(describe(live ? MentionRowItem::fromLiveJson(o) : MentionRowItem::fromReportJson(o)), expected);
    }

    void liveDerivation_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("platforms");
        QTest::addColumn<QString>("summary"); // "-": no synthesis
        QTest::addColumn<bool>("counters");
        QTest::addColumn<bool>("pending");
        // The text entry is skipped but the empty object counts as a row, which gives three. As
        // there is no totalMentions, the total is that count of 3, and with no summary yet the
        // note is pending.
        QTest::newRow("no total: the row count") << uR"({"mentions":[{"title":"a"},{"title":"b"},{},"text"]})"_s << 3
                                                 << 3 << QString() << u"-"_s << false << true;
        // Zero and negative counts are left out. So is reddit, whose count is the text "2",
        // although intMap taken by itself reads such a text as 2.
        QTest::newRow("platforms above zero only")
            << uR"({"totalMentions":4,"byPlatform":{"news":4,"x":0,"reddit":"2","blog":-1}})"_s << 4 << 0 << u"news=4"_s
            << u"-"_s << false << true;
        // An empty summary counts as missing, so the text is taken from aiAnalysis. When both are
        // filled, as in the next row, the outer one wins.
        QTest::newRow("the analysis's summary when the own one is empty")
            << uR"({"totalMentions":2,"synthesis":{"executiveSummary":"","aiAnalysis":{"executiveSummary":"Calm."}}})"_s
            << 2 << 0 << QString() << u"Calm."_s << false << false;
        QTest::newRow("its own summary first")
            << uR"({"totalMentions":2,"synthesis":{"executiveSummary":"Own.","aiAnalysis":{"executiveSummary":"No."}}})"_s
            << 2 << 0 << QString() << u"Own."_s << false << false;
        // The counters alone are enough for a synthesis to exist, but the pending note depends on
        // the summary text, so both appear together.
        QTest::newRow("counters without a summary: still being prepared")
            << uR"({"totalMentions":5,"synthesis":{"aiAnalysis":{"counters":{"urgent":1}}}})"_s << 5 << 0 << QString()
            << QString() << true << true;
        // With a total of 0 there is nothing to summarise, so no note is set. An empty summary
        // without counters does not make a synthesis either.
        QTest::newRow("nothing found, nothing to prepare")
            << uR"({"totalMentions":0,"synthesis":{"executiveSummary":""}})"_s << 0 << 0 << QString() << u"-"_s << false
            << false;
        QTest::newRow("a total of 5.8") << uR"({"totalMentions":5.8})"_s << 5 << 0 << QString() << u"-"_s << false
                                        << true;
        QTest::newRow("a synthesis that is no object")
            << uR"({"totalMentions":1,"synthesis":"soon"})"_s << 1 << 0 << QString() << u"-"_s << false << true;
    }
    void liveDerivation()
    {
        QFETCH(QString, json);
        QFETCH(int, total);
        QFETCH(int, rows);
        QFETCH(QString, platforms);
        QFETCH(QString, summary);
        QFETCH(bool, counters);
        QFETCH(bool, pending);
        const MentionsReportViewModel m = MentionsReportViewModel::fromLive(obj(json), QDate(2026, 3, 8));
        QCOMPARE(m.totalMentions, total);
        QCOMPARE(m.mentions.size(), rows);
        QCOMPARE(describe(m.byPlatform), platforms);
        // "-" in the table means that no synthesis exists, while an empty text means one that
        // exists without a summary.
        QCOMPARE(m.synthesis.has_value(), summary != u"-"_s);
        if (m.synthesis) {
            QCOMPARE(m.synthesis->executiveSummary.value_or(QString()), summary);
            QCOMPARE(m.synthesis->counters.has_value(), counters);
        }
        QCOMPARE(m.pendingNote.value_or(QString()), pending ? u"Summary is being prepared."_s : QString());
        QCOMPARE(m.dateLabel, u"Today"_s);
    }

    void storedDerivation_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("total");
        QTest::addColumn<QStringList>("authors");
        QTest::addColumn<bool>("counters");
        // The entry 7 is no object and is skipped. The enriched rows win over the significant
        // ones, and an empty counters object still counts as present.
        QTest::newRow("enriched rows first")
            << uR"({"totalMentions":2,"enrichedMentions":[{"author":"A"},7,{"author":"B"}],"aiAnalysis":{"significantMentions":[{"author":"S"}],"counters":{}}})"_s
            << 2 << QStringList{u"A"_s, u"B"_s} << true;
        // An empty enriched list is treated like a missing one. The total stays 0 though one row
        // was read: a stored report does not fall back to the row count as a live one does.
        QTest::newRow("the significant ones when none are enriched")
            << uR"({"enrichedMentions":[],"aiAnalysis":{"significantMentions":[{"author":"S"},"x"]}})"_s << 0
            << QStringList{u"S"_s} << false;
        QTest::newRow("no rows, no analysis") << uR"({"status":"COMPLETED"})"_s << 0 << QStringList() << false;
    }
    void storedDerivation()
    {
        QFETCH(QString, json);
        QFETCH(int, total);
        QFETCH(QStringList, authors);
        QFETCH(bool, counters);
        const MentionsReportViewModel m = MentionsReportViewModel::fromReport(obj(json));
        QCOMPARE(m.totalMentions, total);
        QStringList read;
        for (const MentionRowItem &r : m.mentions)
            read << r.author.value_or(QString());
        QCOMPARE(read, authors);
        // A stored dossier always carries a synthesis, perhaps an empty one, and never waits for one.
        QVERIFY(m.synthesis);
        QCOMPARE(m.synthesis->counters.has_value(), counters);
        QVERIFY(!m.synthesis->composedAt);
        QVERIFY(!m.pendingNote);
    }

    // The run's zone is Asia/Kolkata (UTC+5:30): a live window starts on its local day; a
    // stored dossier's date is the day of the time as held, so a time in UTC keeps its UTC day.
    void datesBothForms_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("stored");
        const QDate mar8(2026, 3, 8);
        const QDate mar9(2026, 3, 9);
        QTest::newRow("absent") << u"null"_s << mar8 << u"Today"_s << QString();
        QTest::newRow("no time") << u"\"soon\""_s << mar8 << u"Today"_s << QString();
        QTest::newRow("empty") << u"\"\""_s << mar8 << u"Today"_s << QString();
        QTest::newRow("not text") << u"20260308"_s << mar8 << u"Today"_s << QString();
        // 20:00 UTC is 01:30 on 9 March in the zone of the run, so with 9 March as today the live
        // label is "Today", while the stored label keeps the UTC day, the 8th.
        QTest::newRow("late UTC evening is the next local day")
            << u"\"2026-03-08T20:00:00Z\""_s << mar9 << u"Today"_s << u"2026-03-08"_s;
        // The same instant seen from 10 March: its local day, the 9th, is no longer today, so the
        // live label is written out as a date.
        QTest::newRow("the day before") << u"\"2026-03-08T20:00:00Z\""_s << QDate(2026, 3, 10) << u"Mar 9, 2026"_s
                                        << u"2026-03-08"_s;
        // 02:00 at +05:30 is 20:30 UTC the day before. The stored label therefore shows the 8th,
        // while the live label goes back to the local 9th.
        QTest::newRow("an offset is held in UTC")
            << u"\"2026-03-09T02:00:00+05:30\""_s << mar9 << u"Today"_s << u"2026-03-08"_s;
        // This time falls on 7 March whether it is read as local or as UTC, since 09:15 plus 5:30
        // is 14:45. The row checks that such a text parses, not which zone is assumed.
        QTest::newRow("fractions and no zone")
            << u"\"2026-03-07T09:15:00.123456\""_s << mar8 << u"Mar 7, 2026"_s << u"2026-03-07"_s;
    }
    void datesBothForms()
    {
        QFETCH(QString, json);
        QFETCH(QDate, today);
        QFETCH(QString, live);
        QFETCH(QString, stored);
        QJsonObject live0{{u"windowStart"_s, val(json)}};
        QJsonObject stored0{{u"completedAt"_s, val(json)}};
        // This row stands for a missing key, so both objects are emptied and no JSON null is
        // passed on.
        if (json == u"null"_s) {
            live0 = {};
            stored0 = {};
        }
        QCOMPARE(MentionsReportViewModel::fromLive(live0, today).dateLabel, live);
        // Only the live form is given today's date. A stored label is the plain ISO day, or empty
        // when there is no usable time, and never reads "Today".
        QCOMPARE(MentionsReportViewModel::fromReport(stored0).dateLabel, stored);
    }

    // ---- the report body ----

    void headerReadsTheTotal_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("word");
        QTest::newRow("one") << 1 << u"Today"_s << u"mention"_s;
        // Only a total of exactly 1 takes the singular, so zero reads "mentions".
        QTest::newRow("none") << 0 << u"Today"_s << u"mentions"_s;
        QTest::newRow("many, no date") << 38 << QString() << u"mentions"_s;
    }
    void headerReadsTheTotal()
    {
        QFETCH(int, total);
        QFETCH(QString, date);
        QFETCH(QString, word);
        MentionsReportViewModel m;
        m.totalMentions = total;
        m.dateLabel = date;
        // The body takes a null builder for the empty state even when there are no rows, as here.
        MentionsReportBody body(m, nullptr);
        QCOMPARE(texts(&body, u"mentionsTotal"_s), QStringList{QString::number(total)});
        QCOMPARE(texts(&body, u"mentionsTotalWord"_s), QStringList{word});
        QCOMPARE(texts(&body, u"mentionsDateLabel"_s), date.isEmpty() ? QStringList() : QStringList{date});
        // No counters: no strip; no platforms: no chips.
        QVERIFY(!body.findChild<QWidget *>(u"mentionsCounters"_s));
        QVERIFY(!body.findChild<QWidget *>(u"mentionsPlatforms"_s));
    }

    void countersStrip_data()
    {
        QTest::addColumn<QString>("counters");
        QTest::addColumn<QStringList>("pills");
        QTest::addColumn<bool>("urgentHighlighted");
        // Counters that are present but empty still show all seven pills at zero. The strip is
        // left out only when the counters themselves are missing, as in the header test.
        QTest::newRow("no keys: seven zeros")
            << u"{}"_s << QStringList{u"Casual, 0"_s,   u"Quoted, 0"_s,   u"Featured, 0"_s, u"Development, 0"_s,
                                      u"Positive, 0"_s, u"Negative, 0"_s, u"Urgent, 0"_s}
            << false;
        // The key "developmental" fills the pill labelled "Development". The urgent count comes as
        // the text "2" and still lights up its pill.
        QTest::newRow("urgent above zero")
            << uR"({"byType":{"casual":18,"quoted":11,"featured":7,"developmental":4},"bySentiment":{"positive":21,"negative":6},"urgent":"2"})"_s
            << QStringList{u"Casual, 18"_s,   u"Quoted, 11"_s,  u"Featured, 7"_s, u"Development, 4"_s,
                           u"Positive, 21"_s, u"Negative, 6"_s, u"Urgent, 2"_s}
            << true;
    }
    void countersStrip()
    {
        QFETCH(QString, counters);
        QFETCH(QStringList, pills);
        QFETCH(bool, urgentHighlighted);
        MentionsReportViewModel m;
        // The optional needs a value before its counters can be set, because reaching through an
        // empty one is undefined.
        m.synthesis = MentionsSynthesis{};
        m.synthesis->counters = MentionsCounters::fromJson(obj(counters));
        MentionsReportBody body(m, nullptr);
        QList<QWidget *> found;
        QStringList highlighted;
        for (MentionCounterPill *p : body.findChildren<MentionCounterPill *>()) {
            found << p;
            if (p->isHighlighted())
                highlighted << p->label();
        }
        QCOMPARE(names(found), pills);
        QCOMPARE(highlighted, urgentHighlighted ? QStringList{u"Urgent"_s} : QStringList());
        // The last pill is the urgent one, which the comparison of all the names in order has just
        // shown.
        const auto *urgent = body.findChildren<MentionCounterPill *>().last();
        QCOMPARE(urgent->color(), urgentHighlighted ? AppTheme::schemeError() : AppTheme::txtTertiary(urgent));
        // Counters but no summary and no pending note: no summary card.
        QVERIFY(!body.findChild<QWidget *>(u"mentionsSummaryCard"_s));
        QVERIFY(!body.findChild<QWidget *>(u"mentionsPendingCard"_s));
    }

    // The model keeps its map in key order, news, reddit, x, so the order 5, 3, 2 shows that the
    // body sorts by count with the largest first.
    void platformChipsByCount()
    {
        MentionsReportViewModel m;
        m.byPlatform = {{u"news"_s, 2}, {u"x"_s, 5}, {u"reddit"_s, 3}};
        MentionsReportBody body(m, nullptr);
        QList<QWidget *> chips;
        for (MentionPlatformChip *c : body.findChildren<MentionPlatformChip *>())
            chips << c;
        QCOMPARE(names(chips), (QStringList{u"x · 5"_s, u"reddit · 3"_s, u"news · 2"_s}));
    }

    void synthesisSection_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("shown");
        // 10:00 UTC plus 5:30 is 15:30, shown as 3:30 PM, so the time is given in the local zone.
        QTest::newRow("a summary with its time")
            << uR"({"totalMentions":3,"synthesis":{"executiveSummary":"Warm week.","composedAt":"2026-03-08T10:00:00Z"}})"_s
            << QStringList{u"What I am seeing"_s, u"Warm week."_s, u"Summary updated 3:30 PM"_s};
        // The payload has a summary but no total and no time, so both the updated line and the
        // pending note are absent.
        QTest::newRow("a summary without a time") << uR"({"synthesis":{"executiveSummary":"Warm week."}})"_s
                                                  << QStringList{u"What I am seeing"_s, u"Warm week."_s};
        QTest::newRow("being prepared") << uR"({"totalMentions":3})"_s << QStringList{u"Summary is being prepared."_s};
        QTest::newRow("nothing") << uR"({"totalMentions":0})"_s << QStringList();
    }
    void synthesisSection()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, shown);
        MentionsReportBody body(MentionsReportViewModel::fromLive(obj(data), QDate(2026, 3, 8)), nullptr);
        QStringList read;
        // The names are read in a fixed order and a missing widget adds nothing, so the expected
        // list also states which parts are absent.
        for (const char *name :
             {"mentionsSummaryHeading", "mentionsSummary", "mentionsSummaryUpdated", "mentionsPending"})
            read << texts(&body, QLatin1String(name));
        QCOMPARE(read, shown);
    }

    void rowStyles_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("heading");
        // The input order is neutral, negative, none, positive. Rich rows are sorted negative,
        // positive, neutral and then those without a sentiment, so the expected order cannot come
        // from the input.
        QTest::newRow("stored rows: rich, negative first")
            << QJsonArray{storedRow(u"Neutral"_s, u"neutral"_s), storedRow(u"Negative"_s, u"negative"_s),
                          storedRow(u"None"_s, QJsonValue::Undefined), storedRow(u"Positive"_s, u"positive"_s)}
            << true
            << QStringList{u"Negative, negative"_s, u"Positive, positive"_s, u"Neutral, neutral"_s,
                           u"None, no sentiment"_s}
            << u"All mentions (4)"_s;
        // One live row is enough to turn the whole list to simple rows, which keep the input order
        // and get no heading. The stored row has no title, hence "Untitled mention".
        QTest::newRow("a stored row among live ones: simple, in order")
            << QJsonArray{storedRow(u"Stored"_s, u"negative"_s), liveRow(u"Live"_s)} << false
            << QStringList{u"Untitled mention, negative"_s, u"Live, neutral"_s} << QString();
        QTest::newRow("live rows: simple") << QJsonArray{liveRow(u"A"_s, u"positive"_s), liveRow(u"B"_s)} << false
                                           << QStringList{u"A, positive"_s, u"B, neutral"_s} << QString();
    }
    void rowStyles()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(bool, rich);
        QFETCH(QStringList, names);
        QFETCH(QString, heading);
        MentionsReportViewModel m;
        for (const QJsonValue &r : rows) {
            // The presence of "author" decides which parser is used: storedRow sets it and liveRow
            // does not.
            const QJsonObject o = r.toObject();
            m.mentions << (o.contains(u"author"_s) ? MentionRowItem::fromReportJson(o)
                                                   : MentionRowItem::fromLiveJson(o));
        }
        MentionsReportBody body(m, nullptr);
        QCOMPARE(body.showsRichRows(), rich);
        QList<QWidget *> shownRows;
        QList<bool> stripes;
        for (ElegantCard *row : body.rowWidgets()) {
            shownRows << row;
            // The cast gives null for rich rows, so stripes are collected from simple rows only.
            if (auto *simple = qobject_cast<MentionSimpleRow *>(row))
                stripes << simple->isStriped();
        }
        // The fetched column is also called names and hides the helper, so the helper has to be
        // called through the global scope.
        QCOMPARE(::names(shownRows), names);
        QCOMPARE(texts(&body, u"mentionsAllHeading"_s), heading.isEmpty() ? QStringList() : QStringList{heading});
        // Striping starts with the first row and alternates. The list of two values fits because
        // each simple case in the table has exactly two rows.
        if (!rich)
            QCOMPARE(stripes, (QList<bool>{true, false}));
    }

    void emptyRowsShowTheBuilder()
    {
        MentionsReportViewModel m;
        MentionsReportBody body(m, [] {
            auto *w = new QWidget;
            w->setObjectName(u"givenEmpty"_s);
            return w;
        });
        // The window is never shown, so the builder must have been called while the body was being
        // constructed.
        QVERIFY(body.findChild<QWidget *>(u"givenEmpty"_s));
        QVERIFY(body.rowWidgets().isEmpty());
    }

    // A tap opens a web address in the browser, else the conversation; other schemes never leave.
    void tapsOpenOrFollow_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("trailing"); // glyph, 0: none
        // An undefined url or id leaves the key out, because a row without a link is a different
        // case from one with an empty link.
        const auto live = [](const QJsonValue &url, const QJsonValue &id) {
            QJsonObject o = liveRow(u"A story"_s);
            if (!url.isUndefined())
                o.insert(u"sourceUrl"_s, url);
            if (!id.isUndefined())
                o.insert(u"id"_s, id);
            return o;
        };
        const auto stored = [](const QString &url) {
            QJsonObject o = storedRow(u"@a"_s, u"positive"_s);
            o.insert(u"url"_s, url);
            return o;
        };
        const int ext = int(Glyph::externalLink);
        const int chevron = int(Glyph::chevronRight);
        // The row has both a link and an id. The web link wins, so the location stays at /body and
        // no conversation opens.
        QTest::newRow("an https link") << live(u"https://news.example.org/a?x=1"_s, u"m1"_s)
                                       << u"https://news.example.org/a?x=1"_s << u"/body"_s << ext;
        // The trailing glyph follows the presence of a link and not its scheme, so the row still
        // shows the external mark although a tap does nothing.
        QTest::newRow("a javascript link")
            << live(u"javascript:alert(1)"_s, QJsonValue::Undefined) << QString() << u"/body"_s << ext;
        // The link is not a web address, so the tap uses the id and goes to /conversation/c1. The
        // glyph still announces an external link.
        QTest::newRow("a file link falls back to the conversation")
            << live(u"file:///etc/passwd"_s, u"c1"_s) << QString() << u"/conversation/c1"_s << ext;
        // The id is percent-encoded before it goes into the path: a/b?c becomes a%2Fb%3Fc.
        // Unencoded, the slash would split it into two segments and the question mark would start
        // a query.
        QTest::newRow("an id only") << live(QJsonValue::Undefined, u"a/b?c"_s) << QString()
                                    << u"/conversation/a%2Fb%3Fc"_s << chevron;
        // Percent-encoding leaves dots as they are, and ".." as a path segment means the parent,
        // so such an id cannot be followed.
        QTest::newRow("a dot id opens nothing")
            << live(QJsonValue::Undefined, u".."_s) << QString() << u"/body"_s << chevron;
        QTest::newRow("neither") << live(QJsonValue::Undefined, QJsonValue::Undefined) << QString() << u"/body"_s << 0;
        QTest::newRow("a rich tile's https link")
            << stored(u"https://x.example.org/1"_s) << u"https://x.example.org/1"_s << u"/body"_s << 0;
        QTest::newRow("a rich tile's file link") << stored(u"file:///etc/passwd"_s) << QString() << u"/body"_s << 0;
    }
    void tapsOpenOrFollow()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, opened);
        QFETCH(QString, location);
        QFETCH(int, trailing);
        g_bodyModel = {};
        g_bodyModel.mentions << (row.contains(u"author"_s) ? MentionRowItem::fromReportJson(row)
                                                           : MentionRowItem::fromLiveJson(row));
        Window w(u"/body"_s);
        MentionsReportBody *body = openBody(w);
        ElegantCard *card = body->rowWidgets().value(0);
        QVERIFY(card);
        // The trailing glyph is checked for simple rows only. The rich rows in the table carry 0
        // in that column, and it is not compared.
        if (!body->showsRichRows()) {
            QList<int> glyphs;
            // Other icons in the row are passed over, so only the two possible trailing glyphs are
            // counted. An expected 0 means that neither is there.
            for (MentionIcon *icon : card->findChildren<MentionIcon *>())
                if (icon->glyph() == Glyph::externalLink || icon->glyph() == Glyph::chevronRight)
                    glyphs << int(icon->glyph());
            QCOMPARE(glyphs, trailing ? QList<int>{trailing} : QList<int>());
        }
        // A row leads somewhere when it has a link or an id, whatever the link's scheme.
        QCOMPARE(card->isInteractive(),
                 row.contains(u"sourceUrl"_s) || row.contains(u"id"_s) || row.contains(u"url"_s));
        QTest::mouseClick(card, Qt::LeftButton);
        // That nothing was opened cannot be polled for, as it is true from the start. The short
        // wait gives a wrong opening time to happen before the list is compared.
        QTest::qWait(20);
        QCOMPARE(m_ui.openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        QTRY_COMPARE(w.router->location(), location);
    }

    // Rows are built a batch at a time as the reader scrolls, so a long report opens quickly.
    void rowsBuiltAsTheReaderScrolls()
    {
        g_bodyModel = {};
        for (int i = 0; i < 200; ++i)
            g_bodyModel.mentions << MentionRowItem::fromLiveJson(liveRow(u"Row "_s + QString::number(i)));
        Window w(u"/body"_s, QSize(900, 600));
        MentionsReportBody *body = openBody(w);
        // Gives the body time to build what it adds by itself after opening, so the first count is
        // taken once that has settled.
        QTest::qWait(50);
        const int first = int(body->rowWidgets().size());
        // Both limits matter: too few rows would leave the first view thin, and all 200 would mean
        // that they were not built in batches.
        QVERIFY2(first >= 24 && first < 200, qPrintable(QString::number(first)));
        auto *area = qobject_cast<QScrollArea *>(w.router->currentPage());
        QVERIFY(area);
        // New rows make the content taller, so the maximum is read afresh on each pass. The limit
        // of 40 passes ends the loop if scrolling stops adding rows, and the count below then
        // fails.
        for (int i = 0; i < 40 && body->rowWidgets().size() < 200; ++i) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QTest::qWait(10);
        }
        QCOMPARE(body->rowWidgets().size(), 200);
        // The last widget is row 199, so later batches are appended in the order of the model.
        QCOMPARE(names({body->rowWidgets().last()}), QStringList{u"Row 199, neutral"_s});
    }

    // ---- the pages ----

    void storedPageStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        using S = MentionsDossierReportPage::Shown;
        // The status is compared without regard to case and shown in capitals, so "processing"
        // reads "Dossier PROCESSING".
        QTest::newRow("processing, lower case")
            << 200 << uR"({"status":"success","data":{"status":"processing","subjectName":"Priya"}})"_s
            << int(S::pending) << u"Mentions of Priya"_s
            << QStringList{u"Dossier PROCESSING"_s, u"Mentions are being collected. Refresh to check progress."_s};
        // Without a subject name the title falls back to "Mentions Dossier".
        QTest::newRow("pending") << 200 << uR"({"status":"success","data":{"status":"PENDING"}})"_s << int(S::pending)
                                 << u"Mentions Dossier"_s << QStringList{u"Dossier PENDING"_s};
        // "completed" in lower case also leads to the content. Even with no mentions, the total
        // and the summary are shown above the empty text.
        QTest::newRow("completed, no mentions")
            << 200
            << uR"({"status":"success","data":{"status":"completed","subjectName":"Priya","totalMentions":0,"aiAnalysis":{"executiveSummary":"Quiet."}}})"_s
            << int(S::content) << u"Mentions of Priya"_s
            << QStringList{u"0"_s, u"mentions"_s, u"Quiet."_s, u"No mentions in this dossier."_s};
        // The HTTP status is 200 here and in every other row, so the error state comes from the
        // body alone. A success without data counts as an error too.
        QTest::newRow("no data") << 200 << uR"({"status":"success"})"_s << int(S::error) << u"Mentions Dossier"_s
                                 << QStringList{u"Could not load dossier"_s, u"Unknown error"_s};
        QTest::newRow("the server's words")
            << 200 << uR"({"status":"error","message":"Dossier not found"})"_s << int(S::error) << u"Mentions Dossier"_s
            << QStringList{u"Could not load dossier"_s, u"Dossier not found"_s};
        // A message that is a number is turned into text and shown, not replaced by "Unknown
        // error".
        QTest::newRow("a number for a message")
            << 200 << uR"({"status":"error","message":404})"_s << int(S::error) << u"Mentions Dossier"_s
            << QStringList{u"Could not load dossier"_s, u"404"_s};
        QTest::newRow("a body that is no object") << 200 << u"[\"x\"]"_s << int(S::error) << u"Mentions Dossier"_s
                                                  << QStringList{u"Could not load dossier"_s, u"Unknown error"_s};
    }
    void storedPageStates()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, shown);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        const QJsonDocument doc = QJsonDocument::fromJson(body.toUtf8());
        // An array document has to be passed on as an array. Its object() would be empty, and the
        // row whose body is no object would then test something else.
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     FakeResponse::json(status, doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object())));
        Window w(u"/mentions/reports/d1"_s);
        auto *page = openSettled<MentionsDossierReportPage>(w);
        QCOMPARE(int(page->shown()), shown);
        QCOMPARE(page->inputs().title, title);
        QStringList read;
        // The local int named shown hides the helper, so the global one is named outright. The
        // cast back is valid because the helper was asked for ElidedText only. Texts are read from
        // the content view, so the title is compared separately above.
        for (QWidget *t : ::shown<ElidedText>(page->contentView()))
            read << static_cast<ElidedText *>(t)->text();
        // Each expected text must be present, but others may be as well, so a row needs to list
        // only the ones it is about.
        for (const QString &text : texts)
            QVERIFY2(read.contains(text), qPrintable(text + u" not in "_s + read.join(u" | "_s)));
    }

    void pdfActionOnlyWithAFile_data()
    {
        QTest::addColumn<QJsonValue>("pdf");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("a file") << QJsonValue(u"d1.pdf"_s) << QStringList{u"Download PDF"_s, u"Refresh"_s};
        // Any value other than null counts as a file, even false, so the action depends on the key
        // being set and not on what it holds.
        QTest::newRow("any value") << QJsonValue(false) << QStringList{u"Download PDF"_s, u"Refresh"_s};
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QStringList{u"Refresh"_s};
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << QStringList{u"Refresh"_s};
    }
    void pdfActionOnlyWithAFile()
    {
        QFETCH(QJsonValue, pdf);
        QFETCH(QStringList, actions);
        QJsonObject data{{u"status"_s, u"COMPLETED"_s}};
        // An undefined value leaves the key out, which keeps the "absent" row apart from the
        // "null" one.
        if (!pdf.isUndefined())
            data.insert(u"pdfFileName"_s, pdf);
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s, dossier(data));
        Window w(u"/mentions/reports/d1"_s);
        auto *page = openSettled<MentionsDossierReportPage>(w);
        QCOMPARE(w.actionNames(page), actions);
    }

    // The signed address is handed to the browser only when it is a web address.
    void pdfOpensWebAddressesOnly_data()
    {
        QTest::addColumn<QString>("signedUrl");
        QTest::addColumn<QString>("toast");
        QTest::newRow("https") << u"https://files.example.org/d1.pdf?sig=abc"_s << QString();
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << u"Could not open PDF"_s;
        QTest::newRow("file") << u"file:///etc/passwd"_s << u"Could not open PDF"_s;
        // The scheme is right but the host is missing, so checking for https alone would not be
        // enough.
        QTest::newRow("no host") << u"https:///d1.pdf"_s << u"Could not open PDF"_s;
    }
    void pdfOpensWebAddressesOnly()
    {
        QFETCH(QString, signedUrl);
        QFETCH(QString, toast);
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     dossier(QJsonObject{{u"status"_s, u"COMPLETED"_s}, {u"pdfFileName"_s, u"d1.pdf"_s}}));
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id/pdf"_s,
                     dossier(QJsonObject{{u"signedUrl"_s, signedUrl}}));
        Window w(u"/mentions/reports/d1"_s);
        auto *page = openSettled<MentionsDossierReportPage>(w);
        QAbstractButton *download = w.action(page, u"mentionsDownloadPdf"_s);
        QVERIFY(download);
        QTest::mouseClick(download, Qt::LeftButton);
        // The address is fetched only on the click, through a request of its own. Waiting for that
        // request shows that the button did its work before the outcome is judged.
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dossier/mentions/reports/:id/pdf"_s, 1));
        if (toast.isEmpty()) {
            QTRY_COMPARE(m_ui.openedUrls, QList<QUrl>{QUrl(signedUrl)});
        } else {
            // The toast is awaited first: once it is there, the decision about the address has
            // been made, and only then does an empty list of opened addresses prove anything.
            QTRY_COMPARE(lastToastTitle(), toast);
            QVERIFY(m_ui.openedUrls.isEmpty());
        }
    }

    // "Refresh" while a read runs is ignored; a failed read keeps the dossier's title and PDF.
    void refreshWaitsForTheReadAndKeepsTheDossier()
    {
        // The delay of 300 ms keeps the first read running long enough for the click on "Refresh"
        // to fall inside it.
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     dossier(QJsonObject{{u"status"_s, u"COMPLETED"_s},
                                         {u"subjectName"_s, u"Priya"_s},
                                         {u"pdfFileName"_s, u"d1.pdf"_s}})
                         .withDelay(300));
        Window w(u"/mentions/reports/d1"_s);
        MentionsDossierReportPage *page = nullptr;
        // openSettled would wait until loading is over, so the page is picked up here as soon as
        // it is current.
        QTRY_VERIFY((page = qobject_cast<MentionsDossierReportPage *>(w.router->currentPage())));
        QTest::mouseClick(w.action(page, u"mentionsRefresh"_s), Qt::LeftButton);
        QTRY_COMPARE(page->shown(), MentionsDossierReportPage::Shown::content);
        // One request after the page has settled means that the early click neither sent a second
        // read nor queued one for later.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/dossier/mentions/reports/:id"_s).size(), 1);
        // The old route is removed so that the next read gets the error answer. The request log is
        // kept, which is why the wait below counts up to 2.
        m_backend.clearRoutes();
        m_backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Try later"_s}}));
        QTest::mouseClick(w.action(page, u"mentionsRefresh"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"GET"_s, u"/dossier/mentions/reports/:id"_s, 2));
        QTRY_COMPARE(page->shown(), MentionsDossierReportPage::Shown::error);
        QCOMPARE(page->errorText().value_or(QString()), u"Try later"_s);
        // The error answer has neither a subject nor a file name, so the title and the PDF action
        // can come only from the earlier read.
        QCOMPARE(page->inputs().title, u"Mentions of Priya"_s);
        QCOMPARE(w.actionNames(page), (QStringList{u"Download PDF"_s, u"Refresh"_s}));
    }

    void currentPageStates_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no mentions today")
            << uR"({"success":true,"data":{"totalMentions":0,"mentions":[]}})"_s
            << QStringList{u"0"_s, u"mentions"_s, u"Today"_s, u"No mentions so far today."_s};
        // This page shows a fixed sentence on failure, whereas the stored report page passes on
        // the message of the server.
        QTest::newRow("an error: its own words are not shown")
            << uR"({"success":false,"message":"Backend asleep"})"_s << QStringList{u"I couldn't load your mentions."_s};
    }
    void currentPageStates()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, texts);
        m_backend.on(u"GET"_s, u"/dossier/mentions/current"_s, FakeResponse::json(obj(body)));
        Window w(u"/mentions/current"_s);
        auto *page = openSettled<MentionsCurrentPage>(w);
        QStringList read;
        for (QWidget *t : shown<ElidedText>(page->contentView()))
            read << static_cast<ElidedText *>(t)->text();
        // Checked for every row, since the message must not appear beside the fixed sentence
        // either.
        QVERIFY(!read.contains(u"Backend asleep"_s));
        for (const QString &text : texts)
            QVERIFY2(read.contains(text), qPrintable(text + u" not in "_s + read.join(u" | "_s)));
        // The caption belongs to the empty list inside the content, so the error row, which has no
        // content, skips this check.
        if (page->shown() == MentionsCurrentPage::Shown::content)
            QCOMPARE(names(shown<QWidget>(page, u"mentionsEmptyCaption"_s)), QStringList{u"Nothing here yet"_s});
    }
};

// Supplies the main function and the application object that widgets need, so these tests run as a
// program of their own.
QTEST_MAIN(MentionsTest)
#include "tst_mentions.moc"
