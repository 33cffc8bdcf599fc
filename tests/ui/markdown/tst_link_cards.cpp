/*
 * Sends links of many kinds through the chat's tap handling and card building, and checks where
 * each one ends: a page pushed in the client, the document panel, the media viewer, the system's
 * URL opener, or nowhere. Most tests install fakes behind process-wide pointers, build a widget or
 * card, activate it, let pending events run and compare what the fakes recorded with a data row.
 * The entity card tests sign in to a fake backend instead, since those cards fetch their record
 * before they show it. The pointers must be reset before the fakes go out of scope, so a harness
 * destructor or scope guards do it even when a check fails early. The card descriptions are
 * checked as plain functions with a fixed date.
 */
#include "config/app_routes.h"
#include "fake_backend.h"
#include "features/chat/link_cards/entity_link_card.h"
#include "features/chat/link_cards/link_card_router.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/link_cards/media_link_cards.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "fixture_routes.h"
#include "kit/toast_queue.h"
#include "models/conversation_handoff.h"
#include "platform/router/route_matcher.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"
#include "theme/glyphs.h"
#include "url_recorder.h"
#include "utils/widget_context.h"
#include "widget_ui_host.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace solmek;
using solmek::test::drainEvents;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the router, the artifact panel and the viewer; records what a tap asked of them.
class FakeTargets : public LinkTapTargets {
public:
    struct PanelOpen {
        QString url;
        std::optional<DocumentFormat> format;
        std::optional<QString> title;
    };
    // These lists grow in call order and nothing here clears them, so each test needs a
    // FakeTargets of its own for its counts to hold.
    QList<InAppPush> pushes;
    QList<PanelOpen> panelOpens;
    QList<QList<MediaAsset>> viewers;
    bool panelFails = false;
    // True in all the tests here, so the width of the window is what decides between the panel and
    // the other ways to open a document.
    bool panel = true;

    // The client's own route table decides, as the router would.
    bool knowsRoute(QWidget *, const QString &location) override
    {
        // The table is built on the first call and kept for the whole run, because many rows ask
        // it. The widget argument plays no part in the answer.
        static const QList<RouteDefinition> routes = AppRoutes::routes();
        return RouteMatcher::match(routes, QUrl(location)).has_value();
    }
    // Accepts whatever it is given, so an empty `pushes` after a tap means the caller stopped
    // before pushing, not that the push was turned down.
    bool push(QWidget *, const QString &location, const QVariant &extra) override
    {
        pushes.append({location, extra});
        return true;
    }
    bool hasPanel(QWidget *) override { return panel; }
    // The strings and the format come by value so that they live in the coroutine's own frame;
    // references could dangle once the caller has moved on.
    QCoro::Task<void> openInPanel(QWidget *, QString url, std::optional<DocumentFormat> format,
                                  std::optional<QString> title) override
    {
        // Recorded before the failure is thrown, so a failed open still counts as one: rows with a
        // failing panel expect 1 here as well as whatever the fallback did.
        panelOpens.append({url, format, title});
        if (panelFails)
            throw std::runtime_error("download failed");
        // This makes the function a coroutine though it awaits nothing. Because of it the
        // exception above is stored in the task and reaches whoever awaits it, instead of leaving
        // the call itself.
        co_return;
    }
    // The start index is dropped; only the assets handed over can be checked.
    void showViewer(QWidget *, const QList<MediaAsset> &assets, int) override { viewers.append(assets); }
};

// The fakes installed, the real UiHost with its allow-list in front of a recorder of what
// would reach the system, for every scheme a message might carry.
struct LinkHarness {
    FakeTargets targets;
    test::UrlRecorder system;
    WidgetUiHost host;
    // Used both to set and to unset the handlers, so the two stay in step. The schemes that must
    // be refused are listed too: if one got past the host it would show up in `system.urls` and
    // fail the test, where a scheme left out would go on to the real desktop.
    const QStringList schemes{u"http"_s, u"https"_s, u"mailto"_s, u"file"_s, u"smb"_s, u"myapp"_s};

    // Targets, host and URL handlers are all global state, so only one harness can be in force at
    // a time.
    LinkHarness()
    {
        LinkTapTargets::install(&targets);
        UiHost::setInstance(&host);
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, &system, test::UrlRecorder::slot);
    }
    // The body runs before the members are destroyed, so every global pointer is cleared while the
    // object it names is still alive.
    ~LinkHarness()
    {
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
        UiHost::setInstance(nullptr);
        LinkTapTargets::install(nullptr);
    }
    // Fully encoded so that the text matches the rows as written: the default form would turn the
    // "%20" of "Q1%20Report.pdf" into a space and the comparison would fail.
    QStringList opened() const
    {
        QStringList out;
        for (const QUrl &url : system.urls)
            out << url.toString(QUrl::FullyEncoded);
        return out;
    }
};

// Sets the width the link code sees without resizing or showing the widget.
void setWidth(QWidget *w, double width) { WidgetContext::setMediaWidth(w, width); }

// One width on each side of the point where documents stop going to the panel. The exact point is
// not pinned by these tests.
constexpr double kWide = 1200;
constexpr double kNarrow = 600;

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in `_data` fills the table
// for the slot of the same name, which then runs once per row.
class TestLinkCards : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inAppPushOnlyForSafePaths_data();
    void inAppPushOnlyForSafePaths();
    void markdownLinkTap_data();
    void markdownLinkTap();
    void panelFailureShowsToast();
    void routerPicksCard_data();
    void routerPicksCard();
    void mediaCardTaps_data();
    void mediaCardTaps();
    void markdownPlacesLinkCards();
    void descriptions();
    void entityCardsAgainstBackend_data();
    void entityCardsAgainstBackend();
    void entityIdIsOnePathSegment();
    void entityCardRemovedBeforeFetchEnds();
};

// These rows are about the link's text alone: which strings may become a push at all, and what the
// pushed location and draft then are. Whether a page exists for the path is left to the tap tests
// below.
void TestLinkCards::inAppPushOnlyForSafePaths_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("location"); // empty: no push
    QTest::addColumn<QString>("draft");    // the hand-off's draft, when any

    QTest::newRow("record") << u"/tasks/abc?tab=steps"_s << u"/tasks/abc?tab=steps"_s << QString();
    QTest::newRow("record sub-page") << u"/decisions/d1/edit"_s << u"/decisions/d1/edit"_s << QString();
    QTest::newRow("bare prefix") << u"/tasks/"_s << u"/tasks/"_s << QString();
    QTest::newRow("list") << u"/goals"_s << u"/goals"_s << QString();
    QTest::newRow("team member") << u"/team/member/m1"_s << u"/team/member/m1"_s << QString();
    // Begins with a slash, yet two slashes at the start name a host, so this is no path within the
    // client.
    QTest::newRow("other host") << u"//evil.example/tasks/1"_s << QString() << QString();
    QTest::newRow("any route") << u"/settings/accounts"_s << u"/settings/accounts"_s << QString();
    // Resolved, this would be "/settings": a link that reads as a task but leads elsewhere. The
    // next row is the same path with its dots written as "%2E".
    QTest::newRow("dot segment") << u"/tasks/../settings"_s << QString() << QString();
    QTest::newRow("encoded dot segment") << u"/tasks/%2E%2E/settings"_s << QString() << QString();
    // The C++ escape leaves a single backslash in the link. Some URL readers take it for a slash,
    // so a path holding one is refused.
    QTest::newRow("backslash") << u"/tasks/\\evil.example"_s << QString() << QString();
    QTest::newRow("not a path") << u"https://example.com/tasks/1"_s << QString() << QString();
    QTest::newRow("conversation") << u"/conversation/c1"_s << u"/conversation/c1"_s << QString();
    // The `query` value is decoded and moved out of the location into the hand-off, while the
    // other parameters stay: "?query=Delete%20all%20my%20tasks&from=chat" becomes "?from=chat"
    // plus the draft "Delete all my tasks".
    QTest::newRow("conversation query becomes a draft")
        << u"/conversation/new?query=Delete%20all%20my%20tasks&from=chat"_s << u"/conversation/new?from=chat"_s
        << u"Delete all my tasks"_s;
    // With no other parameter left the "?" goes as well, and the fragment is kept.
    QTest::newRow("conversation query only")
        << u"/conversation/new?query=hi#top"_s << u"/conversation/new#top"_s << u"hi"_s;
}

void TestLinkCards::inAppPushOnlyForSafePaths()
{
    QFETCH(QString, link);
    QFETCH(QString, location);
    QFETCH(QString, draft);
    const std::optional<InAppPush> push = inAppPushFor(link);
    QCOMPARE(push.has_value(), !location.isEmpty());
    // A refused link has nothing more to compare, and reading the empty optional below would be
    // undefined.
    if (!push)
        return;
    QCOMPARE(push->location, location);
    const ConversationHandoff handoff = ConversationHandoff::fromExtra(push->extra);
    // An absent draft and an empty one compare the same here, so rows without a draft need only an
    // empty column.
    QCOMPARE(handoff.draft.value_or(QString()), draft);
}

// Each row expects at most one outcome among `pushed`, `panelTitle` and `opened`; a row with none
// of them says the tap must do nothing. The "-" leaves an empty title free to mean a document
// handed over without one.
void TestLinkCards::markdownLinkTap_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("panelTitle"); // "-": not handed to the panel
    QTest::addColumn<QString>("opened");

    // The panel title is the last path segment with its escapes decoded, so "Q1%20Report.pdf" is
    // shown as "Q1 Report.pdf", while the URL itself is passed on unchanged.
    const QString pdf = u"https://files.example.com/q1/Q1%20Report.pdf"_s;
    QTest::newRow("task path") << u"/tasks/t1"_s << kWide << u"/tasks/t1"_s << u"-"_s << QString();
    // Every page the route table knows opens in the client; what it does not know, nowhere.
    for (const QString &page :
         {u"/projects"_s, u"/dashboard"_s, u"/documents"_s, u"/settings"_s, u"/settings/accounts"_s})
        QTest::newRow(qPrintable(u"route "_s + page)) << page << kWide << page << u"-"_s << QString();
    QTest::newRow("unknown path") << u"/no-such-page"_s << kWide << QString() << u"-"_s << QString();
    // Both "/documents" and "/settings" are known pages, yet the path between them is refused for
    // its dot segment rather than resolved.
    QTest::newRow("dot segment path") << u"/documents/../settings"_s << kWide << QString() << u"-"_s << QString();
    // The ".pdf" ending must not win over the host in front: the link goes neither to the panel
    // nor outside.
    QTest::newRow("other host path") << u"//evil.example/x.pdf"_s << kWide << QString() << u"-"_s << QString();
    QTest::newRow("pdf wide") << pdf << kWide << QString() << u"Q1 Report.pdf"_s << QString();
    QTest::newRow("pdf narrow") << pdf << kNarrow << QString() << u"-"_s << pdf;
    // The last segment is a bare "pdf" with no dot. It still tells the format, but it is no file
    // name, so a general title takes its place.
    QTest::newRow("signed pdf tail") << u"https://files.example.com/d/7/pdf?sig=abc"_s << kWide << QString()
                                     << u"PDF document"_s << QString();
    QTest::newRow("web page") << u"https://example.com/about"_s << kWide << QString() << u"-"_s
                              << u"https://example.com/about"_s;
    QTest::newRow("mail") << u"mailto:team@example.com"_s << kWide << QString() << u"-"_s
                          << u"mailto:team@example.com"_s;
    QTest::newRow("local file") << u"file:///etc/passwd"_s << kWide << QString() << u"-"_s << QString();
    // A document ending does not make up for the scheme: a local file is kept from the panel as
    // well as from the system.
    QTest::newRow("local pdf") << u"file:///home/me/secret.pdf"_s << kWide << QString() << u"-"_s << QString();
    QTest::newRow("share") << u"smb://fileserver/finance/payroll.xlsx"_s << kWide << QString() << u"-"_s << QString();
    // The narrow twin of the row above. On a narrow window a document would go outside, so this
    // shows the share is refused on that way too.
    QTest::newRow("share narrow") << u"smb://fileserver/finance/payroll.xlsx"_s << kNarrow << QString() << u"-"_s
                                  << QString();
    QTest::newRow("custom scheme") << u"myapp://reset?all=1"_s << kWide << QString() << u"-"_s << QString();
}

void TestLinkCards::markdownLinkTap()
{
    QFETCH(QString, url);
    QFETCH(double, width);
    QFETCH(QString, pushed);
    QFETCH(QString, panelTitle);
    QFETCH(QString, opened);
    LinkHarness h;
    UnifiedMarkdownWidget w(u"See [this](%1)."_s.arg(url));
    setWidth(&w, width);
    QSignalSpy activated(&w, &UnifiedMarkdownWidget::linkActivated);
    // Called with the row's URL directly, so the result does not depend on how the Markdown parser
    // reads the link in the text above.
    w.handleLinkTap(url);
    // Opening in the panel is asynchronous, so pending work has to run before the records are
    // read.
    drainEvents();

    QCOMPARE(h.targets.pushes.isEmpty() ? QString() : h.targets.pushes.first().location, pushed);
    // The count is checked besides the location, so a tap that pushes the same page twice fails.
    QCOMPARE(h.targets.pushes.size(), pushed.isEmpty() ? 0 : 1);
    if (panelTitle == u"-") {
        QVERIFY(h.targets.panelOpens.isEmpty());
    } else {
        QCOMPARE(h.targets.panelOpens.size(), 1);
        QCOMPARE(h.targets.panelOpens.first().url, url);
        // The format must already be worked out when the panel is asked.
        QVERIFY(h.targets.panelOpens.first().format.has_value());
        QCOMPARE(h.targets.panelOpens.first().title.value_or(QString()), panelTitle);
    }
    QCOMPARE(h.opened(), opened.isEmpty() ? QStringList() : QStringList{opened});
}

void TestLinkCards::panelFailureShowsToast()
{
    LinkHarness h;
    h.targets.panelFails = true;
    // The queue is one for the whole process. It is emptied first so that an earlier toast is not
    // counted, and the guard empties it again even if a check below returns early.
    ToastQueue::instance()->clear();
    const auto clear = qScopeGuard([] { ToastQueue::instance()->clear(); });
    // A real window this time, so the wide layout comes from its size and not from `setWidth`. It
    // owns the widget made below.
    test::OverlayWindow window(QSize(1200, 800));
    auto *w = new UnifiedMarkdownWidget(QString(), MarkdownWidgetVariant::conversation, {}, &window.widget);
    w->show();
    const QString url = u"https://files.example.com/plan.docx"_s;
    // Must be set before the tap: QtTest matches messages as they are logged, and fails the test
    // if an announced one does not come. The URL is escaped because its dots would otherwise match
    // any character.
    QTest::ignoreMessage(QtDebugMsg,
                         QRegularExpression(u"^\\[DocPanel\\] openFromUrl failed for %1: .*download failed$"_s.arg(
                             QRegularExpression::escape(url))));
    // True although the download fails: the result says that the panel took the link, not that the
    // document loaded. The failure comes later through the task and ends in the toast.
    QVERIFY(w->tryOpenInArtifactPanel(url));
    drainEvents();
    QList<std::shared_ptr<ToastItem>> toasts;
    // Only toasts with this title are counted, so an unrelated one in the queue does not disturb
    // the result.
    for (const auto &toast : ToastQueue::instance()->items()) {
        if (toast->title == u"Could not open document")
            toasts << toast;
    }
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->variant, ToastVariant::error);
    QVERIFY(toasts.first()->message && !toasts.first()->message->isEmpty());
    // A file card behaves differently: when the panel fails for it, the document opens outside, as
    // the rows of mediaCardTaps expect.
    QVERIFY(h.opened().isEmpty()); // the panel keeps its failure; nothing opens outside
}

void TestLinkCards::routerPicksCard_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    // Compared only for cards that are a LinkCardRow; the 0 in the other rows is a filler.
    QTest::addColumn<uint>("trailing"); // on a wide window

    // The chevron marks a card that opens within the client, the other glyph one that leaves it.
    const uint arrow = Glyph::chevronRight;
    const uint outside = Glyph::externalLink;
    QTest::newRow("empty") << QString() << u"nothing"_s << u"solmek::PlainHyperlink"_s << QString() << QString() << 0u;
    QTest::newRow("blank") << u"   "_s << u"blank"_s << u"solmek::PlainHyperlink"_s << QString() << QString() << 0u;
    // Title and subtitle stay empty because this card gets them from the fetched record; the test
    // checks its kind, id and URL instead.
    QTest::newRow("task") << u"/tasks/abc?tab=steps"_s << u"Steps"_s << u"solmek::EntityLinkCard"_s << QString()
                          << QString() << 0u;
    // The path has a record's prefix but no id after it, so there is nothing to fetch and a plain
    // link is made.
    QTest::newRow("bare prefix") << u"/tasks/"_s << u"Tasks"_s << u"solmek::PlainHyperlink"_s << QString() << QString()
                                 << 0u;
    // With an empty label the file name becomes the title. The ending is matched whatever its
    // case.
    QTest::newRow("pdf") << u"https://x.example/files/Report.PDF"_s << QString() << u"solmek::FileLinkCard"_s
                         << u"Report.PDF"_s << u"PDF"_s << arrow;
    QTest::newRow("signed pdf tail") << u"https://x.example/d/9/pdf?sig=s1&exp=2"_s << QString()
                                     << u"solmek::FileLinkCard"_s << u"PDF document"_s
                                     << u"PDF · Temporary link. Open to view or download."_s << arrow;
    // Gets a file card like the others but the outside glyph even on a wide window, since this
    // format is not opened in the panel.
    QTest::newRow("xls opens outside") << u"https://x.example/q/sales.xls"_s << u"Sales"_s << u"solmek::FileLinkCard"_s
                                       << u"Sales"_s << u"XLS"_s << outside;
    QTest::newRow("docx") << u"https://x.example/a/brief.docx"_s << u"Brief"_s << u"solmek::FileLinkCard"_s
                          << u"Brief"_s << u"DOCX"_s << arrow;
    // The dot belongs to the folder "archive.old". Only the last segment, "readme", may give a
    // format, and it has none.
    QTest::newRow("dot before last slash") << u"https://x.example/archive.old/readme"_s << u"Readme"_s
                                           << u"solmek::PlainHyperlink"_s << QString() << QString() << 0u;
    QTest::newRow("trailing slash") << u"https://x.example/docs/"_s << u"Docs"_s << u"solmek::PlainHyperlink"_s
                                    << QString() << QString() << 0u;
    // The path alone decides; "pdf" in a query value does not make the link a document.
    QTest::newRow("extension only in query") << u"https://x.example/view?ext=pdf"_s << u"View"_s
                                             << u"solmek::PlainHyperlink"_s << QString() << QString() << 0u;
    QTest::newRow("image") << u"https://x.example/p/dish.webp"_s << QString() << u"solmek::ImageLinkCard"_s
                           << u"dish.webp"_s << u"Image"_s << arrow;
    QTest::newRow("video") << u"https://x.example/v/tour.mp4"_s << u"Kitchen tour"_s << u"solmek::VideoLinkCard"_s
                           << u"Kitchen tour"_s << u"Video"_s << arrow;
    QTest::newRow("local pdf") << u"file:///home/me/a.pdf"_s << u"A"_s << u"solmek::FileLinkCard"_s << u"A"_s
                               << u"PDF"_s << outside;
}

void TestLinkCards::routerPicksCard()
{
    QFETCH(QString, url);
    QFETCH(QString, label);
    QFETCH(QString, card);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(uint, trailing);
    LinkHarness h;
    QWidget host;
    setWidth(&host, kWide);
    // The card is a child of `host` and also held here. It is declared after `host`, so it is
    // destroyed first and takes itself off its parent, which avoids a second delete.
    std::unique_ptr<QWidget> built(LinkCardRouter::buildLinkCard(url, label, &host));
    QCOMPARE(QString::fromLatin1(built->metaObject()->className()), card);
    // The class is already settled above; each branch checks what that kind of widget exposes.
    if (auto *row = qobject_cast<LinkCardRow *>(built.get())) {
        QCOMPARE(row->title(), title);
        QCOMPARE(row->subtitle(), subtitle);
        QCOMPARE(uint(row->trailingGlyph()), trailing);
        QCOMPARE(row->accessibleName(), title);
    } else if (auto *link = qobject_cast<PlainHyperlink *>(built.get())) {
        QCOMPARE(link->url(), url); // as written, untrimmed
        QCOMPARE(link->text(), label);
    } else if (auto *entity = qobject_cast<EntityLinkCard *>(built.get())) {
        // Fixed values are enough, as a single row yields this class: "/tasks/abc?tab=steps" gives
        // the id "abc", while the card's URL keeps the query.
        QCOMPARE(entity->kind(), LinkKind::task);
        QCOMPARE(entity->entityId(), u"abc"_s);
        QCOMPARE(entity->url(), url);
    }
    // Building never acts.
    QVERIFY(h.targets.pushes.isEmpty());
    QVERIFY(h.targets.panelOpens.isEmpty());
    QVERIFY(h.opened().isEmpty());
}

// `panelOpens` counts attempts, so a row can expect both one panel open and one URL opened
// outside: the panel was tried, failed, and the link fell back to the system.
void TestLinkCards::mediaCardTaps_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("panelFails");
    QTest::addColumn<int>("panelOpens");
    QTest::addColumn<int>("viewers");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("pushed");

    const QString pdf = u"https://x.example/f/plan.pdf"_s;
    const QString xls = u"https://x.example/f/sales.xls"_s;
    const QString png = u"https://x.example/p/menu.png"_s;
    const QString mp4 = u"https://x.example/v/tour.mp4"_s;
    QTest::newRow("pdf wide: panel") << pdf << kWide << false << 1 << 0 << QString() << QString();
    QTest::newRow("pdf wide, panel fails: outside") << pdf << kWide << true << 1 << 0 << pdf << QString();
    QTest::newRow("pdf narrow: outside") << pdf << kNarrow << false << 0 << 0 << pdf << QString();
    // The panel is not even tried, though the window is wide and the panel is there.
    QTest::newRow("xls wide: outside") << xls << kWide << false << 0 << 0 << xls << QString();
    QTest::newRow("smb file: nothing") << u"smb://srv/share/plan.pdf"_s << kWide << false << 0 << 0 << QString()
                                       << QString();
    QTest::newRow("image wide: panel") << png << kWide << false << 1 << 0 << QString() << QString();
    // Unlike a PDF or a video, an image has no fallback after the panel fails: neither the viewer
    // nor the system is asked.
    QTest::newRow("image wide, panel fails: nothing else") << png << kWide << true << 1 << 0 << QString() << QString();
    QTest::newRow("image narrow: viewer") << png << kNarrow << false << 0 << 1 << QString() << QString();
    QTest::newRow("video wide: panel") << mp4 << kWide << false << 1 << 0 << QString() << QString();
    QTest::newRow("video wide, panel fails: outside") << mp4 << kWide << true << 1 << 0 << mp4 << QString();
    QTest::newRow("video narrow: outside") << mp4 << kNarrow << false << 0 << 0 << mp4 << QString();
    QTest::newRow("plain web link") << u"https://example.com/about"_s << kWide << false << 0 << 0
                                    << u"https://example.com/about"_s << QString();
    // A plain link, because it names no record, but still a page the client knows, so the tap is
    // pushed.
    QTest::newRow("plain in-app list") << u"/tasks/"_s << kWide << false << 0 << 0 << QString() << u"/tasks/"_s;
    QTest::newRow("plain unknown path") << u"/admin"_s << kWide << false << 0 << 0 << QString() << QString();
    QTest::newRow("plain local file") << u"file:///etc/passwd"_s << kWide << false << 0 << 0 << QString() << QString();
}

void TestLinkCards::mediaCardTaps()
{
    QFETCH(QString, url);
    QFETCH(double, width);
    QFETCH(bool, panelFails);
    QFETCH(int, panelOpens);
    QFETCH(int, viewers);
    QFETCH(QString, opened);
    QFETCH(QString, pushed);
    LinkHarness h;
    // Set before the tap, as the fake reads it at the moment the panel is asked.
    h.targets.panelFails = panelFails;
    QWidget host;
    setWidth(&host, width);
    std::unique_ptr<QWidget> card(LinkCardRouter::buildLinkCard(url, u"Label"_s, &host));
    if (auto *row = qobject_cast<ElegantCard *>(card.get())) {
        QVERIFY(row->isInteractive());
        row->activate();
    } else {
        auto *link = qobject_cast<PlainHyperlink *>(card.get());
        // Anything that is neither a card nor a plain link stops the test here instead of crashing
        // on a null pointer.
        QVERIFY(link);
        link->click();
    }
    drainEvents();
    QCOMPARE(h.targets.panelOpens.size(), panelOpens);
    if (panelOpens)
        QCOMPARE(h.targets.panelOpens.first().url, url);
    QCOMPARE(h.targets.viewers.size(), viewers);
    if (viewers) {
        // The viewer gets just the tapped image, not a gallery.
        QCOMPARE(h.targets.viewers.first().size(), 1);
        QCOMPARE(h.targets.viewers.first().first().url, url);
        QCOMPARE(h.targets.viewers.first().first().type, MediaAssetType::image);
    }
    QCOMPARE(h.opened(), opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(h.targets.pushes.isEmpty() ? QString() : h.targets.pushes.first().location, pushed);
}

void TestLinkCards::markdownPlacesLinkCards()
{
    LinkHarness h;
    // Each link stands in a paragraph of its own, between plain paragraphs, and is expected to
    // become a card block there.
    const QString text = u"The plan is ready.\n\n[Spring launch plan](https://x.example/f/plan.pdf)\n\n"
                         "[Book the photographer](/tasks/t1)\n\nThat is all."_s;
    UnifiedMarkdownWidget w(text);
    QStringList kinds;
    for (QWidget *block : w.blockWidgets())
        kinds << QString::fromLatin1(block->metaObject()->className());
    // Only the presence of the two cards is checked, so the classes of the text blocks around them
    // are free to change. On failure the whole list is printed.
    QVERIFY2(kinds.contains(u"solmek::FileLinkCard"_s), qPrintable(kinds.join(u',')));
    QVERIFY2(kinds.contains(u"solmek::EntityLinkCard"_s), qPrintable(kinds.join(u',')));
    QVERIFY(w.renderedText().contains(u"Spring launch plan"_s));
    QVERIFY(w.renderedText().contains(u"Book the photographer"_s)); // the record's label while it loads
    QVERIFY(h.targets.pushes.isEmpty());
}

void TestLinkCards::descriptions()
{
    using C = EntityLinkCard;
    // Handed to the functions in place of the clock, so the expected texts hold on whatever day
    // the test runs.
    const QDate today(2026, 6, 1);
    // Task statuses and due dates.
    const QList<std::pair<QString, QString>> statuses = {
        {u"PENDING"_s, u"Pending"_s}, {u"in_progress"_s, u"Working on it"_s}, {u"BLOCKED"_s, u"Blocked"_s},
        {u"COMPLETED"_s, u"Done"_s},  {u"CANCELLED"_s, u"Cancelled"_s},       {u"wAITING"_s, u"Waiting"_s},
    };
    // The keys mix upper and lower case on purpose, "wAITING" included: the status is matched
    // whatever its case.
    for (const auto &[status, pretty] : statuses)
        QCOMPARE(C::prettyTaskStatus(status), pretty);
    Task task;
    task.status = u"IN_PROGRESS"_s;
    task.dueDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    // The due date falls in the year of `today`, so the year is left out; the 2027 date below
    // carries it. A date already past is worded just the same.
    QCOMPARE(C::describeTask(task, today), u"Working on it - due 5 Mar"_s);
    task.dueDate = QDateTime(QDate(2027, 3, 5), QTime(0, 0));
    QCOMPARE(C::describeTask(task, today), u"Working on it - due 5 Mar 2027"_s);
    task.dueDate.reset();
    // Without a date the separator goes too, leaving the bare status.
    QCOMPARE(C::describeTask(task, today), u"Working on it"_s);
    // A date is read as written, not moved into the local day.
    QCOMPARE(calendarDateOf(u"2026-12-31T23:30:00-05:00"_s).value_or(QDate()), QDate(2026, 12, 31));

    Goal goal;
    goal.status = GoalStatus::offPace;
    goal.horizonEnd = QDateTime(QDate(2026, 12, 31), QTime(0, 0));
    QCOMPARE(C::describeGoal(goal, today), u"Off pace - by 31 Dec"_s);
    // A status the client does not know becomes pending instead of failing the whole record.
    // Decisions do the same below, falling back to active.
    QCOMPARE(Goal::fromJson({{u"status"_s, u"made-up"_s}}).status, GoalStatus::pending);

    Decision decision;
    // A decision that has not been triggered shows only its state; 1 reads "once" and larger
    // counts are written as "3 times".
    QCOMPARE(C::describeDecision(decision), u"Active"_s);
    decision.triggerCount = 1;
    QCOMPARE(C::describeDecision(decision), u"Active - triggered once"_s);
    decision.triggerCount = 3;
    QCOMPARE(C::describeDecision(decision), u"Active - triggered 3 times"_s);
    QCOMPARE(Decision::fromJson({{u"status"_s, u"WHATEVER"_s}}).status, DecisionStatus::ACTIVE);

    Note note;
    // The first line that is not blank is used, and exactly 80 characters fit whole. The 81 below
    // are cut to 80 and followed by three dots.
    note.content = u"\n   \n"_s + QString(80, u'a') + u"\nsecond"_s;
    QCOMPARE(C::describeNote(note, today), QString(80, u'a'));
    note.content = QString(81, u'b');
    QCOMPARE(C::describeNote(note, today), QString(80, u'b') + u"..."_s);
    // Content of nothing but white space counts as empty, so the date of the last change is shown,
    // with its year because 2025 is not the year of `today`.
    note.content = u"  \n "_s;
    note.updatedAt = QDateTime(QDate(2025, 2, 11), QTime(9, 40), Qt::UTC);
    QCOMPARE(C::describeNote(note, today), u"Updated 11 Feb 2025"_s);

    Strategy strategy;
    QCOMPARE(C::describeStrategy(strategy), u"Draft"_s);
    strategy.status = StrategyStatus::achieved;
    QCOMPARE(C::describeStrategy(strategy), u"Reached the goal"_s);

    ReportDetail report;
    QCOMPARE(C::describeReport(report), u"Report"_s);
    report.period = ReportPeriod::weekly;
    report.anchorSubjectName = u"Riverside"_s;
    QCOMPARE(C::describeReport(report), u"Riverside - Weekly"_s);
    // The label takes the place of the general period name, so "Weekly" gives way to "Week 10",
    // while the subject stays in front.
    report.periodLabel = u"Week 10"_s;
    QCOMPARE(C::describeReport(report), u"Riverside - Week 10"_s);

    // The fields are filled from the least preferred to the most, with the earlier ones left set,
    // so each step shows that the new one wins: description, then phone, email and organization. A
    // job title is joined to the organization.
    Contact contact;
    QCOMPARE(C::describeContact(contact), u"Contact"_s);
    contact.description = u"Met at the fair"_s;
    QCOMPARE(C::describeContact(contact), u"Met at the fair"_s);
    contact.phone = u"+1 555"_s;
    QCOMPARE(C::describeContact(contact), u"+1 555"_s);
    contact.email = u"a@b.example"_s;
    QCOMPARE(C::describeContact(contact), u"a@b.example"_s);
    contact.organization = u"Greenleaf"_s;
    QCOMPARE(C::describeContact(contact), u"Greenleaf"_s);
    contact.title = u"Sales lead"_s;
    QCOMPARE(C::describeContact(contact), u"Sales lead at Greenleaf"_s);

    QVERIFY(!C::teamMemberDisplay(std::nullopt));
    QVERIFY(!C::teamMemberDisplay(QJsonObject{{u"role"_s, u"Cook"_s}}));
    // An empty name is still a name that was given: it does not fall through to the email, so
    // there is nothing to show. Only when the name is absent, as in the last check, does the email
    // serve as both title and subtitle.
    QVERIFY(!C::teamMemberDisplay(QJsonObject{{u"name"_s, u""_s}, {u"email"_s, u"r@x.example"_s}}));
    QVERIFY(C::teamMemberDisplay(QJsonObject{{u"firstName"_s, u"Ria"_s}}) ==
            (EntityDisplay{u"Ria"_s, u"Team member"_s}));
    QVERIFY(C::teamMemberDisplay(QJsonObject{{u"email"_s, u"r@x.example"_s}}) ==
            (EntityDisplay{u"r@x.example"_s, u"r@x.example"_s}));
}

void TestLinkCards::entityCardsAgainstBackend_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title"); // empty: the plain fallback
    // Compared as a beginning only, so a row may stop before a part that depends on the day of the
    // run, such as the due date of the task or a year after "7 Apr".
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("navigates"); // false: no page shows the record

    QTest::newRow("task") << u"/tasks/task-menu-photos"_s << u"Book the photographer for the spring menu"_s
                          << u"Working on it - due "_s << true;
    QTest::newRow("goal") << u"/goals/goal-spring-plates"_s << u"Sell 600 spring plates in the launch week"_s
                          << u"On pace - by 7 Apr"_s << true;
    QTest::newRow("decision") << u"/decisions/dec-weekend-staff"_s
                              << u"Add a second cook on weekend evenings when bookings pass 80"_s
                              << u"Active - triggered 3 times"_s << true;
    QTest::newRow("note") << u"/notes/note-supplier-call"_s << u"Call with the dairy supplier"_s
                          << u"Paneer goes up 6% from April; the old price holds for a 3-month order."_s << true;
    QTest::newRow("strategy") << u"/strategies/strat-newsletter"_s << u"Grow the newsletter to 2,000 readers"_s
                              << u"Running"_s << true;
    QTest::newRow("report") << u"/reports/rep-weekly-riverside"_s << u"Riverside branch"_s
                            << u"Riverside branch - Weekly"_s << true;
    QTest::newRow("contact") << u"/contacts/contact-anita"_s << u"Anita Roy"_s << u"Sales lead at Greenleaf Dairy"_s
                             << true;
    QTest::newRow("team member") << u"/team/member/member-kiran"_s << u"Kiran Das"_s << u"Floor manager"_s << true;
    // No record answers to this id, so the card falls back to a plain link. That link must still
    // lead to the page.
    QTest::newRow("missing task") << u"/tasks/gone"_s << QString() << QString() << true;
    QTest::newRow("report fails") << u"/reports/gone"_s << QString() << QString() << true;
    QTest::newRow("contact fails") << u"/contacts/gone"_s << QString() << QString() << true;
    // This kind is not fetched and no route takes its path, so the tap ends in a logged message.
    // The broadcast below is not fetched either, but its page exists.
    QTest::newRow("subject has no fetch") << u"/subjects/sub-riverside"_s << QString() << QString() << false;
    QTest::newRow("broadcast has no fetch") << u"/broadcast/b1"_s << QString() << QString() << true;
}

void TestLinkCards::entityCardsAgainstBackend()
{
    QFETCH(QString, url);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(bool, navigates);
    // Locals are destroyed in reverse order: first the card, then the guard that uninstalls the
    // targets, the targets, the guard that drops the host, the host and last the backend. Moving a
    // guard above the object it protects would leave a global pointer dangling.
    FakeBackend backend;
    test::RecordingUiHost ui;
    const auto dropHost = qScopeGuard([] { UiHost::setInstance(nullptr); });
    QVERIFY(test::startSignedInWithFakeBackend(backend, ui));
    QString error;
    QVERIFY2(test::FixtureRoutes::install(backend, QStringLiteral(SOLMEK_LINKED_RECORDS), &error), qPrintable(error));
    FakeTargets targets;
    LinkTapTargets::install(&targets);
    const auto restore = qScopeGuard([] { LinkTapTargets::install(nullptr); });

    std::unique_ptr<QWidget> built(LinkCardRouter::buildLinkCard(url, u"the link"_s));
    auto *card = qobject_cast<EntityLinkCard *>(built.get());
    QVERIFY(card);
    // No events have run since the card was built, so no reply can have arrived and the
    // placeholder face must still be showing.
    QCOMPARE(card->face(), EntityLinkCard::Face::skeleton);
    // Runs the event loop until the card has settled, whether the record came, failed or was not
    // asked for.
    QTRY_VERIFY(!card->isLoading());
    if (title.isEmpty()) {
        QCOMPARE(card->face(), EntityLinkCard::Face::fallback);
        auto *link = qobject_cast<PlainHyperlink *>(card->faceWidget());
        QVERIFY(link);
        QCOMPARE(link->text(), u"the link"_s);
        // A push that no route takes is logged under the fallback's own name.
        if (!navigates)
            QTest::ignoreMessage(QtDebugMsg, "[EntityLinkCard fallback] push failed: not a known in-app route");
        // The message above has to be announced before this click, which is what logs it.
        link->click();
    } else {
        QCOMPARE(card->face(), EntityLinkCard::Face::row);
        auto *row = qobject_cast<LinkCardRow *>(card->faceWidget());
        QVERIFY(row);
        QCOMPARE(row->title(), title);
        QVERIFY2(row->subtitle().startsWith(subtitle), qPrintable(row->subtitle()));
        // Once the record has loaded, the card itself takes the title as its accessible name, not
        // just the row inside it.
        QCOMPARE(card->accessibleName(), title);
        row->activate();
    }
    // Either face still navigates to the record, where a page shows it.
    QCOMPARE(targets.pushes.size(), navigates ? 1 : 0);
    if (navigates)
        QCOMPARE(targets.pushes.first().location, url);
}

void TestLinkCards::entityIdIsOnePathSegment()
{
    FakeBackend backend;
    test::RecordingUiHost ui;
    const auto dropHost = qScopeGuard([] { UiHost::setInstance(nullptr); });
    QVERIFY(test::startSignedInWithFakeBackend(backend, ui));
    // The answer does not matter here, only the request does. A 404 for any task lets the card
    // finish loading without a record.
    backend.on(u"GET"_s, u"/tasks/*"_s, FakeResponse::json(404, QJsonObject{{u"error"_s, u"not found"_s}}));
    // The classifier cuts the id at "/", so what reaches the service is the segment as written,
    // escapes included; it goes out escaped once more, as one segment.
    std::unique_ptr<QWidget> built(LinkCardRouter::buildLinkCard(u"/tasks/a%2F..%2Fadmin?x=1"_s, u"odd"_s));
    auto *card = qobject_cast<EntityLinkCard *>(built.get());
    QVERIFY(card);
    // The id keeps its escapes, and each "%" then goes out as "%25": "a%2F..%2Fadmin" is requested
    // as "a%252F..%252Fadmin". Were it decoded and put in the path unescaped, it would read
    // "a/../admin" and resolve to "/tasks/admin".
    QCOMPARE(card->entityId(), u"a%2F..%2Fadmin"_s);
    QTRY_VERIFY(!card->isLoading());
    QStringList targets;
    for (const auto &request : backend.requests()) {
        // Keeps just the requests for tasks and takes their target as sent, escapes included.
        // Comparing the whole list below also proves that there was one request, not two.
        if (request.path.startsWith(u"/tasks/"_s))
            targets << QString::fromLatin1(request.target);
    }
    QCOMPARE(targets, QStringList{u"/tasks/a%252F..%252Fadmin"_s});
}

void TestLinkCards::entityCardRemovedBeforeFetchEnds()
{
    FakeBackend backend;
    test::RecordingUiHost ui;
    const auto dropHost = qScopeGuard([] { UiHost::setInstance(nullptr); });
    QVERIFY(test::startSignedInWithFakeBackend(backend, ui));
    int arrived = 0;
    // The delay holds the reply back long enough for the card to be deleted while its request is
    // still open.
    backend.on(u"GET"_s, u"/goals/:id"_s, [&arrived](const test::FakeRequest &) {
        ++arrived;
        return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, u"Late"_s}}}}).withDelay(5000);
    });
    auto *card = new EntityLinkCard(LinkKind::goal, u"g1"_s, u"/goals/g1"_s, u"Goal"_s);
    // Waits until the request has reached the backend; deleting the card sooner could pass without
    // a request ever being under way.
    QTRY_COMPARE(arrived, 1);
    // Deleted by hand because this is the step under test; the card has no parent that would do
    // it.
    delete card;
    // The card owns its request: it is given up rather than answered into a card that is gone.
    QTRY_VERIFY(backend.requestsTo(u"GET"_s, u"/goals/:id"_s).constFirst().clientClosedEarly);
    drainEvents(); // nothing late finds the card
}

// Creates no application object, so the caller must have a QApplication before calling, as the
// tests build widgets. The result is zero only when no test failed.
int runLinkCardTests(int argc, char **argv)
{
    TestLinkCards tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_link_cards.moc"
