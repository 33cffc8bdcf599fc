/*
 * Drives the tracker list and form pages through a real router and real mouse and key events, with
 * a fake backend that answers and records the HTTP traffic. A test first registers the routes it
 * needs, then builds a Window at a location, waits for its page and acts on the widgets. Outcomes
 * are read from the recorded requests, the toast queue, the visible view and the router's
 * location. Backend, request log and toast queue are shared by the tests and emptied before each
 * run, so the exact request counts depend on that reset. Where a test expects that nothing more is
 * sent, it lets the network settle before it counts.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/profile/news_card.h"
#include "features/profile/social_profile_card.h"
#include "features/profile/tracked_page_detail_page.h"
#include "features/profile/tracker_form_page.h"
#include "features/profile/tracker_list_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/toast_queue.h"
#include "kit/tracker_skeleton.h"
#include "kit/velsaron_card.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// JSON written with single quotes, so no raw string reaches moc.
QByteArray j(const char *json) { return QByteArray(json).replace('\'', '"'); }

// The two widths select the form's two layouts: isDesktopForm() is expected to be false at 560 and
// true at 1100. The narrow one is the default for Window.
constexpr QSize kNarrow(560, 900);
constexpr QSize kWide(1100, 900);

// News is the one type whose collection sits a level deeper: "news" gives /tracking/news/feeds,
// while "reddit" gives /tracking/reddit. An unknown type goes through the same rule, so "podcasts"
// gives /tracking/podcasts.
QString pathOf(const QString &type) { return type == u"news" ? u"/tracking/news/feeds"_s : u"/tracking/"_s + type; }

QJsonArray arrayOf(const QList<QJsonObject> &items)
{
    QJsonArray out;
    for (const QJsonObject &item : items)
        out.append(item);
    return out;
}

// Wraps the items in the envelope data.items plus data.pagination.hasNext. With the default
// hasNext of false the answer declares itself the last page; the paging test passes true to keep
// the list asking.
FakeResponse pageOf(const QList<QJsonObject> &items, bool hasNext = false)
{
    return FakeResponse::json(
        QJsonObject{{u"status"_s, u"success"_s},
                    {u"data"_s, QJsonObject{{u"items"_s, arrayOf(items)},
                                            {u"pagination"_s, QJsonObject{{u"hasNext"_s, hasNext}}}}}});
}

// The upper bound is exclusive: prefix "f", from 4, count 3 gives the ids f4, f5 and f6, named
// Feed 4 to Feed 6. Calling it twice with the same arguments yields the same ids, which is how a
// repeated page is made.
QList<QJsonObject> numbered(const QString &prefix, int from, int count)
{
    QList<QJsonObject> out;
    for (int i = from; i < from + count; ++i)
        out.append(QJsonObject{{u"id"_s, prefix + QString::number(i)}, {u"name"_s, u"Feed %1"_s.arg(i)}});
    return out;
}

// Flattens each queued toast to "title | message", or to the bare title when it has no message, so
// that a single string comparison covers both parts.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title + (item->message ? u" | "_s + *item->message : QString());
    return out;
}

// Hidden buttons are skipped, so a null result can also mean that the button exists but isn't
// shown yet; answerDialog polls for that reason. The text may match either the label or the
// accessible name, and the first match wins.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// The "Remove" of a card, whatever card the type shows.
QAbstractButton *removeOf(QWidget *card)
{
    for (auto *b : card->findChildren<QAbstractButton *>()) {
        // The tooltip is compared because the accessible name also carries the card's title, as in
        // "Remove Valley Market", and so differs from card to card.
        if (b->toolTip() == u"Remove")
            return b;
    }
    return nullptr;
}

// A top-level window with its own router, showing the profile routes. Members are destroyed in
// reverse order, so the router goes before the host that is its QObject parent. That order
// matters: were the host to go first, it would delete its child router and the unique_ptr would
// then delete it again.
struct Window {
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location, QSize size = kNarrow)
    {
        host.resize(size);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        // The :type segment is handed to the pages unchecked, so a type such as "podcasts" reaches
        // them and they have to deal with it themselves. The plain /profile page serves as a
        // neutral place to start from and return to.
        config.routes = {
            RouteDefinition::page(u"/profile"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
            RouteDefinition::page(u"/profile/track/:type"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new TrackerListPage(test::services(), s.pathParameter(u"type"_s));
                                  }),
            RouteDefinition::page(u"/profile/track/:type/add"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      return new TrackerFormPage(test::services(), s.pathParameter(u"type"_s));
                                  }),
        };
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // Dialogs are later looked up as descendants of the host, so the overlay layer is
        // installed on this widget and not on a page inside it.
        OverlayHost::install(&host);
        host.show();
    }
    // Gives null while a page of another class is current. Callers can therefore poll it to wait
    // for a navigation, or compare it with an earlier pointer to prove that the same page instance
    // is back.
    template <typename Page>
    Page *page() const
    {
        return qobject_cast<Page *>(router->currentPage());
    }
};

// Presses `answer` in the dialog once it shows; its texts in `texts`.
bool answerDialog(QWidget *window, const QString &answer, QStringList *texts = nullptr)
{
    // Three waits of up to 3 seconds each: for the dialog, for its button to become visible, and
    // for the dialog to be gone after the click. The last one means that a true result leaves no
    // dialog behind to be mistaken for the next. False means that one of the waits ran out.
    ElegantDialogFrame *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
        return false;
    // The texts are collected before the click, since the dialog no longer exists when the
    // function returns.
    if (texts)
        *texts = test::shownTexts(dialog);
    QAbstractButton *button = nullptr;
    if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return QTest::qWaitFor([&] { return window->findChild<ElegantDialogFrame *>() == nullptr; }, 3000);
}

// Sends real key presses to the inner editor, so the field's own change handling runs. It adds to
// what is already there and doesn't clear the field first.
void typeInto(ElegantTextField *field, const QString &text)
{
    QWidget *editor = field->editor();
    editor->setFocus();
    QTest::keyClicks(editor, text);
}

void pressSubmit(TrackerFormPage *form) { QTest::mouseClick(form->submitButton(), Qt::LeftButton); }

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name without the suffix, which then runs once for each row.
class TrackersPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Has to outlive its registration as the global UI host, which cleanupTestCase removes while
    // this object still exists.
    test::RecordingUiHost m_ui;

    // Picks the recorded requests with exactly this method and path, in the order recorded. The
    // query is held apart from the path, so reads of page 1 and page 3 both count under the same
    // path.
    QList<FakeRequest> sent(const QString &method, const QString &path) const
    {
        QList<FakeRequest> out;
        for (const FakeRequest &r : m_backend.requests()) {
            if (r.method == method && r.path == path)
                out << r;
        }
        return out;
    }

    // Returns once the first page has finished loading, whether it ended in cards, an empty view
    // or an error. A test that wants to look at the loading state can't use it.
    TrackerListPage *openList(Window &w)
    {
        TrackerListPage *page = nullptr;
        // QTRY_VERIFY contains a bare return, which doesn't compile in a function that returns a
        // pointer, hence the void lambda. A time-out records the test failure and leaves just the
        // lambda.
        [&] {
            QTRY_VERIFY((page = w.page<TrackerListPage>()));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Uses the same lambda as openList, but waits for the page alone, as nothing has to be loaded
    // before the form can be used.
    TrackerFormPage *openForm(Window &w)
    {
        TrackerFormPage *form = nullptr;
        [&] { QTRY_VERIFY((form = w.page<TrackerFormPage>())); }();
        return form;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before each test function and before each row of a table. Without it, a route, a
    // request or a toast from an earlier row would leak into the counts and toast checks of the
    // next.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // The whole walk of one type: empty, add (a refused address, then a good one), remove.
    void youtubeWalk()
    {
        // The three handlers share this list and act as a tiny server: POST appends, DELETE
        // clears, GET returns what is there now. A new or vanished card thus shows that the page
        // has read the list again.
        auto tracked = std::make_shared<QList<QJsonObject>>();
        m_backend.on(u"GET"_s, u"/tracking/youtube"_s, [tracked](const FakeRequest &) { return pageOf(*tracked); });
        m_backend.on(u"POST"_s, u"/tracking/youtube"_s, [tracked](const FakeRequest &r) {
            tracked->append(QJsonObject{{u"id"_s, u"yt1"_s},
                                        {u"title"_s, u"Chan"_s},
                                        {u"channelUrl"_s, r.jsonObject().value(u"channelUrl"_s)}});
            return FakeResponse::json(201, QJsonObject{{u"status"_s, u"success"_s}});
        });
        m_backend.on(u"DELETE"_s, u"/tracking/youtube/*"_s, [tracked](const FakeRequest &) {
            tracked->clear();
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
        });
        Window w(u"/profile/track/youtube"_s);
        TrackerListPage *list = openList(w);
        QCOMPARE(list->frame()->shownView(), ListPageFrame::View::empty);
        const QStringList empty = test::shownTexts(list->frame()->emptyView());
        QVERIFY(empty.contains(u"No youtube tracked"_s));
        QVERIFY(empty.contains(u"Start tracking youtube accounts to see them here"_s));

        QVERIFY(list->addButton());
        QCOMPARE(list->addButton()->toolTip(), u"Add youtube"_s);
        QTest::mouseClick(list->addButton(), Qt::LeftButton);
        TrackerFormPage *form = openForm(w);
        QCOMPARE(form->inputs().title, u"Add Youtube Tracker"_s);
        typeInto(form->nameField(), u"Channel A"_s);
        // A host with no path is refused, although scheme and host are well formed. The name is
        // filled in, so the address alone gets an error.
        typeInto(form->urlField(), u"https://www.youtube.com"_s);
        pressSubmit(form);
        QCOMPARE(form->urlField()->errorText(), std::optional(u"Please enter a valid URL"_s));
        QCOMPARE(form->nameField()->errorText(), std::nullopt);
        // An absent request can't be waited for. Settling first makes the empty result mean that
        // nothing was sent, not that it hasn't been sent yet.
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(sent(u"POST"_s, u"/tracking/youtube"_s).isEmpty());

        // Needed because typeInto would otherwise append the new address to the refused one.
        form->urlField()->lineEdit()->clear();
        typeInto(form->urlField(), u"https://www.youtube.com/@chan"_s);
        // Taken just before the submit, so that later checks count from here: one more read after
        // the add, and two more once the removal is done as well.
        const int reads = int(sent(u"GET"_s, u"/tracking/youtube"_s).size());
        pressSubmit(form);
        QTRY_COMPARE(sent(u"POST"_s, u"/tracking/youtube"_s).size(), 1);
        // Only the address goes out for this type; the typed "Channel A" isn't in the body. The
        // title "Chan" seen later comes from the fake server's own item.
        QCOMPARE(sent(u"POST"_s, u"/tracking/youtube"_s).first().body,
                 QByteArray(j("{'channelUrl':'https://www.youtube.com/@chan'}")));
        QTRY_VERIFY(toastTitles().contains(
            u"Tracker added | New content will appear after the next refresh — usually within the hour."_s));
        // The same pointer as before shows that the list page stayed alive beneath the form and
        // was returned to, not rebuilt.
        QTRY_COMPARE(w.page<TrackerListPage>(), list);
        QTRY_COMPARE(list->cards().size(), 1);
        const QList<FakeRequest> again = sent(u"GET"_s, u"/tracking/youtube"_s);
        QCOMPARE(again.size(), reads + 1);
        // The refresh after an add starts over at page 1 and doesn't ask for a following page.
        QCOMPARE(again.last().query.queryItemValue(u"page"_s), u"1"_s);

        QAbstractButton *remove = removeOf(list->cards().first());
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QStringList texts;
        QVERIFY(answerDialog(&w.host, u"Remove"_s, &texts));
        QVERIFY(texts.contains(u"Remove tracker"_s));
        QVERIFY(texts.contains(u"Remove \"Chan\" from tracking?"_s));
        QTRY_COMPARE(sent(u"DELETE"_s, u"/tracking/youtube/yt1"_s).size(), 1);
        // The id travels twice, in the path and again in the JSON body.
        QCOMPARE(sent(u"DELETE"_s, u"/tracking/youtube/yt1"_s).first().body, QByteArray(j("{'id':'yt1'}")));
        QTRY_VERIFY(toastTitles().contains(u"Removed \"Chan\" from tracking"_s));
        QTRY_COMPARE(list->frame()->shownView(), ListPageFrame::View::empty);
        QCOMPARE(sent(u"GET"_s, u"/tracking/youtube"_s).size(), reads + 2);
    }

    // The form's checks by width, and the body each type posts.
    void formChecksAndBodies_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("urlError");
        QTest::addColumn<QByteArray>("body"); // empty: nothing sent
        // This row and the next differ in width alone, and the message for the missing address
        // differs with it: the wide form says "URL", the narrow one "RSS Feed URL".
        QTest::newRow("wide, empty") << u"news"_s << true << QString() << QString() << QString()
                                     << u"Name is required"_s << u"URL is required"_s << QByteArray();
        QTest::newRow("narrow, empty") << u"news"_s << false << QString() << QString() << QString()
                                       << u"Name is required"_s << u"RSS Feed URL is required"_s << QByteArray();
        // Three blanks count as no name, so the required check looks at the trimmed text.
        QTest::newRow("blank name") << u"youtube"_s << false << u"   "_s << u"https://y.com/@c"_s << QString()
                                    << u"Name is required"_s << QString() << QByteArray();
        QTest::newRow("host without path") << u"twitter"_s << true << u"A"_s << u"https://x.com"_s << QString()
                                           << QString() << u"Please enter a valid URL"_s << QByteArray();
        QTest::newRow("host and path, no scheme") << u"reddit"_s << false << u"A"_s << u"reddit.com/r/x"_s << QString()
                                                  << QString() << u"Please enter a valid URL"_s << QByteArray();
        QTest::newRow("a handle") << u"instagram"_s << true << u"A"_s << u"@orbit"_s << QString() << QString()
                                  << u"Please enter a valid URL"_s << QByteArray();
        QTest::newRow("host with slash") << u"twitter"_s << true << u"A"_s << u"https://x.com/"_s << u"d"_s << QString()
                                         << QString() << QByteArray(j("{'username':'https://x.com/'}"));
        // A text that starts with a slash passes without scheme or host, while "reddit.com/r/x"
        // above is refused. The surrounding blanks are gone from the body: "  /x " is sent as
        // "/x".
        QTest::newRow("bare path, trimmed") << u"facebook"_s << false << u"A"_s << u"  /x "_s << QString() << QString()
                                            << QString() << QByteArray(j("{'pageUrl':'/x'}"));
        QTest::newRow("instagram") << u"instagram"_s << false << u"A"_s << u"https://instagram.com/orbit"_s
                                   << u"about"_s << QString() << QString()
                                   << QByteArray(j("{'username':'https://instagram.com/orbit'}"));
        QTest::newRow("reddit") << u"reddit"_s << true << u"A"_s << u"https://reddit.com/r/bread"_s << QString()
                                << QString() << QString()
                                << QByteArray(j("{'communityUrl':'https://reddit.com/r/bread'}"));
        // News alone posts the name and description too. The name is trimmed from " Paper " to
        // "Paper", and a description left blank is still sent as an empty string, not dropped.
        QTest::newRow("news, three keys")
            << u"news"_s << true << u" Paper "_s << u"https://e.com/rss.xml"_s << QString() << QString() << QString()
            << QByteArray(j("{'name':'Paper','url':'https://e.com/rss.xml','description':''}"));
    }
    void formChecksAndBodies()
    {
        QFETCH(QString, type);
        QFETCH(bool, wide);
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, description);
        QFETCH(QString, nameError);
        QFETCH(QString, urlError);
        QFETCH(QByteArray, body);
        m_backend.on(u"POST"_s, pathOf(type), FakeResponse::json(201, QJsonObject{}));
        // Starting on /profile and pushing the form puts a page beneath it, so the return to
        // /profile at the end shows that a successful submit closes the form.
        Window w(u"/profile"_s, wide ? kWide : kNarrow);
        w.router->push(u"/profile/track/"_s + type + u"/add"_s);
        TrackerFormPage *form = openForm(w);
        QCOMPARE(form->isDesktopForm(), wide);
        if (!name.isEmpty())
            typeInto(form->nameField(), name);
        if (!url.isEmpty())
            typeInto(form->urlField(), url);
        if (!description.isEmpty())
            typeInto(form->descriptionField(), description);
        pressSubmit(form);
        // Folds "no error" into an empty string, since the table holds plain strings and not
        // optionals.
        QCOMPARE(form->nameField()->errorText().value_or(QString()), nameError);
        QCOMPARE(form->urlField()->errorText().value_or(QString()), urlError);
        if (body.isEmpty()) {
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(sent(u"POST"_s, pathOf(type)).isEmpty());
            // A refused submit has to leave the very same form on screen, not a fresh one.
            QCOMPARE(w.page<TrackerFormPage>(), form);
            return;
        }
        QTRY_COMPARE(sent(u"POST"_s, pathOf(type)).size(), 1);
        QCOMPARE(sent(u"POST"_s, pathOf(type)).first().body, body);
        QTRY_COMPARE(w.router->location(), u"/profile"_s);
    }

    // A failed add and a type the service does not know: the failure toast, the page kept filled.
    void addFailures_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("sends");
        QTest::newRow("server refuses") << u"youtube"_s << true;
        QTest::newRow("unknown type") << u"podcasts"_s << false;
    }
    void addFailures()
    {
        QFETCH(QString, type);
        QFETCH(bool, sends);
        m_backend.on(u"POST"_s, u"/tracking/*"_s, FakeResponse::json(503, QJsonObject{{u"message"_s, u"busy"_s}}));
        Window w(u"/profile"_s, kWide);
        w.router->push(u"/profile/track/"_s + type + u"/add"_s);
        TrackerFormPage *form = openForm(w);
        // The form for an unknown type still opens and builds its text from the raw type name.
        if (!sends)
            QVERIFY(test::shownTexts(form).contains(u"Track podcasts content"_s));
        typeInto(form->nameField(), u"A"_s);
        typeInto(form->urlField(), u"https://e.com/a"_s);
        pressSubmit(form);
        QTRY_VERIFY(toastTitles().contains(u"Failed to add tracker | Please try again."_s));
        // The toast alone isn't enough: the saving state must have ended too, or the user couldn't
        // try again with the text that was kept.
        QVERIFY(!form->isSaving());
        QCOMPARE(w.page<TrackerFormPage>(), form);
        QCOMPARE(form->urlField()->text(), u"https://e.com/a"_s);
        QVERIFY(test::settleNetwork(m_backend));
        QCOMPARE(sent(u"POST"_s, u"/tracking/"_s + type).size(), sends ? 1 : 0);
    }

    // The back control: leaves at once with nothing typed, asks after a single blank.
    void backHandler_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::addColumn<bool>("below");     // a page to go back to
        QTest::addColumn<QString>("location");
        QTest::newRow("nothing typed") << QString() << QString() << true << u"/profile/track/news"_s;
        // Here the form is the initial location with no page beneath it, so going back falls to
        // /profile and not to the news list.
        QTest::newRow("nothing typed, nothing below") << QString() << QString() << false << u"/profile"_s;
        // One blank counts as a change worth asking about, although the submit check would treat
        // the same text as empty.
        QTest::newRow("a blank, discard") << u" "_s << u"Discard"_s << true << u"/profile/track/news"_s;
        QTest::newRow("a blank, cancel") << u" "_s << u"Cancel"_s << true << u"/profile/track/news/add"_s;
        QTest::newRow("save, invalid address") << u"x"_s << u"Save"_s << true << u"/profile/track/news/add"_s;
    }
    void backHandler()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, below);
        QFETCH(QString, location);
        m_backend.on(u"GET"_s, u"/tracking/news/feeds"_s, pageOf({}));
        // Without a page below, the window opens directly on the form; otherwise it opens on the
        // list and the form is pushed on top. The list then loads in the background, which is why
        // the feeds route is registered above.
        Window w(below ? u"/profile/track/news"_s : u"/profile/track/news/add"_s);
        if (below)
            w.router->push(u"/profile/track/news/add"_s);
        TrackerFormPage *form = openForm(w);
        if (!typed.isEmpty())
            typeInto(form->urlField(), typed);
        QVERIFY(form->backControl());
        QTest::mouseClick(form->backControl(), Qt::LeftButton);
        if (!answer.isEmpty())
            QVERIFY(answerDialog(&w.host, answer));
        QTRY_COMPARE(w.router->location(), location);
        // Choosing Save runs the same checks as the submit button: "x" is no valid address and the
        // name was left empty, so both fields show their error.
        if (answer == u"Save") {
            QCOMPARE(form->urlField()->errorText(), std::optional(u"Please enter a valid URL"_s));
            QCOMPARE(form->nameField()->errorText(), std::optional(u"Name is required"_s));
        }
    }

    // The list's reads as shapes the server may send.
    void listShapes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("view");
        // The second item has nothing but an id, so its card has to fall back to a default title.
        const QByteArray two =
            j("[{'id':'1','feedName':'Harbour','feedType':'rss','language':'en','url':'https://e.com/a'},{'id':'2'}]");
        QTest::newRow("news feeds") << u"news"_s << j("{'feeds':") + two + "}" << 2 << int(ListPageFrame::View::list);
        QTest::newRow("feeds for reddit")
            << u"reddit"_s << j("{'feeds':") + two + "}" << 0 << int(ListPageFrame::View::empty);
        QTest::newRow("twitter data") << u"twitter"_s << j("{'data':") + two + "}" << 2
                                      << int(ListPageFrame::View::list);
        // An object where the array should be counts as a failure and shows the error view, unlike
        // a missing list, which shows the empty one.
        QTest::newRow("items not a list")
            << u"news"_s << QByteArray(j("{'data':{'items':{}}}")) << 0 << int(ListPageFrame::View::error);
        // The empty array would be a valid answer; the error comes from the type itself, and the
        // failure label names it.
        QTest::newRow("unknown type") << u"podcasts"_s << QByteArray("[]") << 0 << int(ListPageFrame::View::error);
    }
    void listShapes()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        // Sent as raw bytes with a JSON content type, so a row can hold whatever shape it wants
        // without going through the usual envelope.
        m_backend.on(u"GET"_s, pathOf(type), FakeResponse::text(200, body, "application/json"));
        Window w(u"/profile/track/"_s + type);
        TrackerListPage *list = openList(w);
        QTEST(int(list->frame()->shownView()), "view");
        QTEST(int(list->cards().size()), "cards");
        if (type == u"news" && !list->cards().isEmpty()) {
            auto *card = qobject_cast<NewsCard *>(list->cards().first());
            QVERIFY(card);
            QCOMPARE(card->title(), u"Harbour"_s);
            // The chips show the feed type and language in upper case: "rss" becomes "RSS" and
            // "en" becomes "EN".
            QCOMPARE(card->chipTexts(), (QStringList{u"RSS"_s, u"EN"_s}));
            QCOMPARE(card->address(), u"https://e.com/a"_s);
            QCOMPARE(qobject_cast<NewsCard *>(list->cards().at(1))->title(), u"Unknown Feed"_s);
        }
        if (type == u"podcasts")
            QCOMPARE(list->frame()->failureLabel()->text(), u"Unknown tracker type: podcasts"_s);
    }

    // A tall window asks for pages while they do not fill it; an empty or repeated page ends it.
    void pagingStops_data()
    {
        QTest::addColumn<QString>("third"); // what page 3 brings: "empty", "repeat" or "new"
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("cards");
        QTest::newRow("empty page") << u"empty"_s << 3 << 6;
        QTest::newRow("repeated page") << u"repeat"_s << 3 << 6;
    }
    void pagingStops()
    {
        QFETCH(QString, third);
        // Each answer claims hasNext, so the flag can't end the paging. Page 1 brings f1 to f3,
        // page 2 brings f4 to f6, and page 3 brings either nothing or f4 to f6 again. Both rows
        // must stop after 3 reads with 6 cards, the repeated ids adding none.
        m_backend.on(u"GET"_s, u"/tracking/news/feeds"_s, [third](const FakeRequest &r) {
            const int page = r.query.queryItemValue(u"page"_s).toInt();
            if (page == 1)
                return pageOf(numbered(u"f"_s, 1, 3), true);
            if (page == 2)
                return pageOf(numbered(u"f"_s, 4, 3), true);
            if (third == u"repeat")
                return pageOf(numbered(u"f"_s, 4, 3), true);
            return pageOf({}, true);
        });
        // At a height of 2400 the six cards leave room to spare, so the list goes on asking by
        // itself, without any scrolling.
        Window w(u"/profile/track/news"_s, QSize(560, 2400));
        TrackerListPage *list = openList(w);
        QTRY_COMPARE(int(sent(u"GET"_s, u"/tracking/news/feeds"_s).size()), 3);
        QTRY_VERIFY(!list->model().hasMore());
        // The three reads were already seen above. Counting again after the network has settled is
        // what would catch a fourth.
        QVERIFY(test::settleNetwork(m_backend));
        QTEST(int(sent(u"GET"_s, u"/tracking/news/feeds"_s).size()), "reads");
        QTEST(int(list->cards().size()), "cards");
        QCOMPARE(sent(u"GET"_s, u"/tracking/news/feeds"_s).last().query.queryItemValue(u"page"_s), u"3"_s);
        // The list asks for 20 items and gets 3, yet it went on to the next page, so a short page
        // isn't taken as the end.
        QCOMPARE(sent(u"GET"_s, u"/tracking/news/feeds"_s).last().query.queryItemValue(u"limit"_s), u"20"_s);
    }

    // The removal's other ends: cancelled, refused by the server, an item without an id.
    void removalFailures_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("toast"); // empty: none
        QTest::addColumn<int>("deletes");
        QTest::newRow("cancelled") << QString::fromUtf8(j("{'id':'r1','name':'Bread'}")) << u"Cancel"_s << QString()
                                   << 0;
        QTest::newRow("server error") << QString::fromUtf8(j("{'id':'r1','name':'Bread'}")) << u"Remove"_s
                                      << u"Failed to remove \"Bread\""_s << 1;
        // Without an id there is nothing to address, so no DELETE is sent even though the user
        // confirmed. With no name either, the toast speaks of "this item".
        QTest::newRow("no id, no name") << QString::fromUtf8(j("{'description':'x'}")) << u"Remove"_s
                                        << u"Failed to remove \"this item\""_s << 0;
    }
    void removalFailures()
    {
        QFETCH(QString, item);
        QFETCH(QString, answer);
        QFETCH(QString, toast);
        QFETCH(int, deletes);
        const QJsonObject object = QJsonDocument::fromJson(item.toUtf8()).object();
        m_backend.on(u"GET"_s, u"/tracking/reddit"_s, pageOf({object}));
        // The pattern has no slash before the star, so it would also match a DELETE sent without
        // an id.
        m_backend.on(u"DELETE"_s, u"/tracking/reddit*"_s, FakeResponse::json(500, QJsonObject{{u"message"_s, u"x"_s}}));
        Window w(u"/profile/track/reddit"_s);
        TrackerListPage *list = openList(w);
        QTRY_COMPARE(list->cards().size(), 1);
        const int reads = int(sent(u"GET"_s, u"/tracking/reddit"_s).size());
        QTest::mouseClick(removeOf(list->cards().first()), Qt::LeftButton);
        QVERIFY(answerDialog(&w.host, answer));
        if (!toast.isEmpty())
            QTRY_VERIFY(std::any_of(toastTitles().cbegin(), toastTitles().cend(),
                                    [&](const QString &t) { return t.startsWith(toast + u" | "_s); }));
        QVERIFY(test::settleNetwork(m_backend));
        int seen = 0;
        // Counts by method alone, whatever the path, so a DELETE to an unexpected address would
        // show up here as well.
        for (const FakeRequest &r : m_backend.requests())
            seen += r.method == u"DELETE" ? 1 : 0;
        QCOMPARE(seen, deletes);
        // A removal that didn't happen must not reload the list, and the card stays where it was.
        QCOMPARE(int(sent(u"GET"_s, u"/tracking/reddit"_s).size()), reads);
        QCOMPARE(list->cards().size(), 1);
        if (toast.isEmpty())
            QVERIFY(toastTitles().isEmpty());
    }

    // Only Facebook and Instagram cards open the tracked page, with the item they show.
    void cardTaps_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("remove"); // the name of the card's "Remove", after its title
        QTest::newRow("facebook") << u"facebook"_s << true << u"Remove Valley Market"_s;
        // The item carries both a name and a username; Instagram cards take the username with an @
        // as their title, the other types take the name.
        QTest::newRow("instagram") << u"instagram"_s << true << u"Remove @valley"_s;
        QTest::newRow("twitter") << u"twitter"_s << false << u"Remove Valley Market"_s;
        QTest::newRow("reddit") << u"reddit"_s << false << u"Remove Valley Market"_s;
    }
    void cardTaps()
    {
        QFETCH(QString, type);
        QFETCH(bool, opens);
        const QJsonObject item{{u"id"_s, u"p1"_s}, {u"name"_s, u"Valley Market"_s}, {u"username"_s, u"valley"_s}};
        // This answer is a bare array with no envelope, a further shape the list accepts for these
        // four types.
        m_backend.on(u"GET"_s, pathOf(type), FakeResponse::json(arrayOf({item})));
        Window w(u"/profile/track/"_s + type);
        TrackerListPage *list = openList(w);
        QTRY_COMPARE(list->cards().size(), 1);
        auto *card = qobject_cast<SocialProfileCard *>(list->cards().first());
        QVERIFY(card);
        QTEST(card->removeButton()->accessibleName(), "remove");
        // Clicks a fixed point near the card's top left corner and not its centre, which is where
        // mouseClick aims by default.
        QTest::mouseClick(card->card(), Qt::LeftButton, {}, QPoint(40, 20));
        if (!opens) {
            // No navigation is expected, so there is nothing to wait for. Handling the pending
            // events first gives a wrongly opened page the chance to appear before the check.
            test::drainEvents();
            QCOMPARE(w.page<TrackerListPage>(), list);
            return;
        }
        TrackedPageDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.page<TrackedPageDetailPage>()));
        QCOMPARE(detail->platform(), type);
        // The detail page gets the whole item as the server sent it, including fields the card
        // doesn't show.
        QCOMPARE(detail->data(), item);
    }

    // The answer is held back for 60 seconds, far longer than the checks take, so the first page
    // is still loading when they run. For the same reason the page is fetched by hand, as openList
    // would wait for the loading to end.
    void skeletonWhileLoading()
    {
        m_backend.on(u"GET"_s, u"/tracking/news/feeds"_s, FakeResponse::json(QJsonObject{}).withDelay(60000));
        Window w(u"/profile/track/news"_s);
        TrackerListPage *list = nullptr;
        QTRY_VERIFY((list = w.page<TrackerListPage>()));
        QCOMPARE(list->frame()->shownView(), ListPageFrame::View::skeleton);
        QCOMPARE(list->frame()->skeletonView()->findChildren<TrackerItemSkeleton *>().size(), 5);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TrackersPagesTest)
#include "tst_trackers_pages.moc"
