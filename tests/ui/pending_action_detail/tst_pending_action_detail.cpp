/*
 * Drives the pending-action detail page in a real window, from mouse and key events through to
 * HTTP requests that a fake backend answers, and checks what the page shows, sends, saves and
 * announces. A typical test registers its routes first, then opens a window, waits for the page to
 * leave its skeleton state, acts on a control and polls for the effect. The two backends, the
 * recording UI host, the toast queue and the documents folder are shared between tests, so init()
 * resets them before each one. The free functions at the top build the JSON the routes answer with
 * and find visible widgets by their text.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/pending_actions/pending_action_blocks.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_action_post_view.h"
#include "features/pending_actions/pending_action_prompt_bar.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_io.h"
#include "shell/page_scaffold.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// The page's load request is answered in this wrapping, while the POST routes below answer with
// bare objects. A load answer without it would test a different path through the page.
FakeResponse envelope(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The payload holds one number and one string so that both kinds of value are rendered: the first
// test expects the text `a: 1` and `b: x` on two lines. With the status APPROVED the page shows a
// processed card without an Approve button.
QJsonObject genericAction(const QString &status = u"PENDING"_s)
{
    return {{u"id"_s, u"pa-1"_s},
            {u"actionType"_s, u"GENERIC"_s},
            {u"status"_s, status},
            {u"reason"_s, u"Tidy the calendar"_s},
            {u"payload"_s, QJsonObject{{u"a"_s, 1}, {u"b"_s, u"x"_s}}}};
}

// `api` decides which controls the post view offers: true gives "Post Now" and no "Copy Text",
// false gives "Copy Text" and "Mark as posted". `origin` is put in front of the media paths, so
// the caller decides which fake server the page fetches them from.
QJsonObject postAction(bool api, const QString &origin)
{
    // The tests look for "Open Instagram" with this configuration and for "Open Platform" when the
    // action carries none.
    QJsonObject config{{u"platformName"_s, u"Instagram"_s},
                       {u"supportsApiPosting"_s, api},
                       {u"platformWebUrl"_s, u"https://instagram.example/create"_s},
                       {u"platformAppScheme"_s, u"instagram://camera"_s}};
    // The second image has a file name but no address. It still counts in "Download Images (2)"
    // but cannot be fetched, which is how the download test gets one success and one failure.
    QJsonArray media{
        QJsonObject{{u"type"_s, u"IMAGE"_s}, {u"url"_s, origin + u"/media/a.png"_s}, {u"filename"_s, u"a.png"_s}},
        QJsonObject{{u"type"_s, u"IMAGE"_s}, {u"filename"_s, u"b.png"_s}},
        QJsonObject{{u"type"_s, u"VIDEO"_s}, {u"url"_s, origin + u"/media/v.mp4"_s}}};
    QJsonArray documents{QJsonObject{{u"url"_s, origin + u"/media/brief.pdf"_s}, {u"filename"_s, u"brief.pdf"_s}}};
    return {{u"id"_s, u"pa-1"_s},
            {u"actionType"_s, u"BROADCAST_POST"_s},
            {u"status"_s, u"PENDING"_s},
            {u"platform"_s, u"instagram"_s},
            {u"leaderName"_s, u"Dana"_s},
            {u"platformConfig"_s, config},
            {u"content"_s,
             QJsonObject{{u"text"_s, u"Spring opening"_s}, {u"media"_s, media}, {u"documents"_s, documents}}}};
}

// Encodes a small picture in memory, so that routes can serve bytes which really decode as a PNG
// without a fixture file on disk.
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    // A new QImage of a given size has uninitialised pixels, so it is filled before it is encoded.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Reads the process-wide queue and not one page's toasts. A title found here belongs to the
// running test only because init() clears the queue first.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// The first shown button below `root` reading `text`.
QAbstractButton *button(const QWidget *root, const QString &text)
{
    // isVisible() is also false when a parent is hidden or the window has not been shown, so this
    // finds nothing before open() has run. The text must match exactly: while a submit runs the
    // button reads "Sending..." and a search for "Approve" misses it, so tests that span a submit
    // keep a pointer instead.
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->text() == text && b->isVisible())
            return b;
    }
    // Null is a useful answer too: several tests negate it to prove that a button is absent.
    return nullptr;
}

QStringList labelTexts(const QWidget *root)
{
    QStringList out;
    // Hidden labels are left out, so a text found here is one the user could see at that moment.
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (l->isVisible())
            out.append(l->text());
    }
    return out;
}

} // namespace

// The detail page through the real HTTP client to the fake backend, driven by its controls.
class PendingActionDetailTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // A second server with its own origin, playing a host that must not receive the session's
    // token.
    FakeBackend m_foreign;
    test::RecordingUiHost m_ui;
    // Set once in initTestCase(). init() deletes and recreates this folder before each test, so a
    // file found in it was put there by the current one.
    QString m_docs;

    struct Window {
        std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
        // open() stores this object's address in a property of the window, so it must not move.
        // That holds because a Window is created on the heap and handed out by pointer.
        RootScope scope;
        // Not owned here: adding the page to the layout makes `widget` its parent, which deletes
        // it.
        PendingActionDetailPage *page = nullptr;
    };
    // `controlBefore`: a button made before the page, first in the window's focus chain, as the
    // shell's rail and menu column are.
    std::unique_ptr<Window> open(const QString &id = u"pa-1"_s, bool controlBefore = false)
    {
        // The scope property and the overlay host are put on the window before the page is built,
        // so both are in place from the page's constructor onwards.
        auto w = std::make_unique<Window>();
        w->widget->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&w->scope));
        new QVBoxLayout(w->widget.get());
        if (controlBefore)
            w->widget->layout()->addWidget(new QPushButton(u"Elsewhere"_s));
        OverlayHost::install(w->widget.get());
        // Wide enough for the wide layout. The narrow case of the "Hide keyboard" test shrinks the
        // window to 600 after opening it.
        w->widget->resize(1200, 900);
        w->page = new PendingActionDetailPage(test::services(), id);
        w->widget->layout()->addWidget(w->page);
        w->widget->show();
        return w;
    }
    // Polls until the load has ended, well or badly: both the content and the error state satisfy
    // it, so a test that cares which one it got has to compare shown() itself.
    static void waitShown(PendingActionDetailPage *page)
    {
        QTRY_VERIFY(page->shown() != PendingActionDetailPage::Shown::skeleton);
    }
    // Every load gets this same answer, including a reload after an approve or a decline. Tests
    // that need the status to change between loads register a handler that counts its calls
    // instead.
    void serve(const QJsonObject &action)
    {
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, envelope(action));
    }
    // Searches the whole window and not just the page, and waits because the dialog may not exist
    // yet when the click returns.
    static ElegantDialogFrame *dialog(Window &w)
    {
        ElegantDialogFrame *frame = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain `return;`, which does not compile
        // in a function that returns a pointer. The lambda gives it a void function to leave;
        // after a timeout `frame` is still null.
        [&] { QTRY_VERIFY((frame = w.widget->findChild<ElegantDialogFrame *>())); }();
        return frame;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        // Listens from the start because tests build media addresses from its origin.
        QVERIFY(m_foreign.listen());
        m_docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!m_docs.isEmpty());
    }
    // The global host pointer is cleared before `m_ui`, a member of this object, is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Routes and requests both have to go: a left-over route would answer the next test's
        // calls, and left-over requests would upset the checks that count them or take the first
        // one.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_foreign.clearRoutes();
        m_foreign.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        // A file left by an earlier test would change the name a later download is saved under, as
        // `brief.pdf` becomes `brief (1).pdf` when the first name is taken.
        QDir(m_docs).removeRecursively();
        QDir().mkpath(m_docs);
    }

    void loadsThenShowsTheGenericViewOrTheErrorState()
    {
        int calls = 0;
        // The first load fails and the second succeeds, so one handler takes the page through
        // skeleton, error, skeleton again and content.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [&calls](const FakeRequest &) {
            ++calls;
            if (calls == 1)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            // The delay keeps the second load pending long enough for the skeleton to be seen
            // straight after the click on "Try Again".
            return envelope(genericAction()).withDelay(100);
        });
        auto w = open();
        QCOMPARE(w->page->shown(), PendingActionDetailPage::Shown::skeleton);
        QCOMPARE(w->page->AppScaffold::inputs().title, u"Approval Required"_s);
        QVERIFY(w->page->AppScaffold::inputs().showBack);
        waitShown(w->page);
        QCOMPARE(w->page->shown(), PendingActionDetailPage::Shown::error);
        QVERIFY(labelTexts(w->page).contains(u"Failed to load pending action"_s));
        QTest::mouseClick(button(w->page, u"Try Again"_s), Qt::LeftButton);
        QCOMPARE(w->page->shown(), PendingActionDetailPage::Shown::skeleton);
        QTRY_COMPARE(w->page->shown(), PendingActionDetailPage::Shown::content);
        // One request for the opening and one for "Try Again": the page did not repeat the failed
        // load by itself.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/broadcast/pending-actions/pa-1"_s).size(), 2);
        const QStringList texts = labelTexts(w->page);
        QVERIFY(texts.contains(u"Action"_s));
        QVERIFY(texts.contains(u"What I am proposing"_s));
        QVERIFY(texts.contains(u"a: 1\nb: x"_s));
        QVERIFY(texts.contains(u"Tidy the calendar"_s));
        QVERIFY(button(w->page, u"Approve"_s));
        QVERIFY(button(w->page, u"Decline"_s));
        // The snapshot the assistant reads.
        QCOMPARE(w->page->serialize(*w->page->pendingAction()),
                 (QJsonObject{{u"id"_s, u"pa-1"_s}, {u"actionType"_s, u"GENERIC"_s}, {u"status"_s, u"PENDING"_s}}));
    }

    void aDoubleClickOnApproveSendsOnePostThenShowsTheProcessedCard()
    {
        int loads = 0;
        // Only a second load reports APPROVED, so the processed card can appear only if the page
        // fetched the action again after the approve.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [&loads](const FakeRequest &) {
            ++loads;
            return envelope(genericAction(loads == 1 ? u"PENDING"_s : u"APPROVED"_s));
        });
        // The delay holds the request open while the second click is made. With an instant answer
        // the test would no longer cover a click during a running submit.
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(QJsonObject{}).withDelay(150));
        auto w = open();
        waitShown(w->page);
        // The reload replaces the view and may delete this button. A QPointer turns null then,
        // where a raw pointer would dangle.
        QPointer<QAbstractButton> approve = button(w->page, u"Approve"_s);
        QTest::mouseClick(approve, Qt::LeftButton);
        QVERIFY(w->page->isSubmitting());
        QCOMPARE(approve->text(), u"Sending..."_s);
        QVERIFY(!approve->isEnabled());
        // The button is disabled by now, so this click must have no effect. The count of one POST
        // further down proves it.
        QTest::mouseClick(approve, Qt::LeftButton);
        // Waits for the reload's request before waiting for the submit to end, so the checks below
        // see the state after the whole round trip.
        QTRY_COMPARE(loads, 2);
        QTRY_VERIFY(!w->page->isSubmitting());
        const QList<FakeRequest> posts = m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/approve"_s);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts.first().path, u"/pending-actions/pa-1/approve"_s);
        // A plain approve carries no body at all, unlike "Mark as posted", which sends an object
        // through the broadcast route.
        QVERIFY(posts.first().body.isEmpty());
        QVERIFY(toastTitles().contains(u"Approved"_s));
        // Polled because the reload's request is counted when it arrives at the backend, before
        // the page has received the answer and rebuilt its view.
        QTRY_VERIFY(labelTexts(w->page).contains(u"This action has been approved"_s));
        QVERIFY(!button(w->page, u"Approve"_s));
    }

    // Approving from the keyboard rebuilds the view under the focused button: focus stays in the
    // content (on its first control, the processed card having none: the content itself), never
    // falling to the prompt or out of the page.
    void aKeyboardApproveKeepsFocusInTheContent()
    {
        int loads = 0;
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [&loads](const FakeRequest &) {
            ++loads;
            return envelope(genericAction(loads == 1 ? u"PENDING"_s : u"APPROVED"_s));
        });
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(QJsonObject{}));
        auto w = open(u"pa-1"_s, true);
        // Qt gives a widget the keyboard focus only in an active window, so hasFocus() and
        // focusWidget() mean nothing before this point.
        QVERIFY(QTest::qWaitForWindowActive(w->widget.get()));
        waitShown(w->page);
        QAbstractButton *approve = button(w->page, u"Approve"_s);
        approve->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(approve->hasFocus());
        QTest::keyClick(approve, Qt::Key_Space);
        QTRY_VERIFY(labelTexts(w->page).contains(u"This action has been approved"_s));
        auto *scroll = w->page->findChild<QScrollArea *>(u"pendingActionScroll"_s);
        QWidget *focused = QApplication::focusWidget();
        // isAncestorOf() is false for the widget itself, so the scroll area is compared
        // separately. Both outcomes are valid: focus on the area itself, or on something inside
        // it.
        QVERIFY2(focused && (focused == scroll || scroll->isAncestorOf(focused)),
                 focused ? focused->metaObject()->className() : "nothing");
    }

    // A refused approve gives the focus back to the button once it is enabled again.
    void aRefusedKeyboardApproveGivesTheFocusBack()
    {
        serve(genericAction());
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = open(u"pa-1"_s, true);
        QVERIFY(QTest::qWaitForWindowActive(w->widget.get()));
        waitShown(w->page);
        // If a refused approve rebuilt the view, this pointer would turn null and the last check
        // would fail. The focus must come back to this same button and not to a new one with the
        // same text.
        QPointer<QAbstractButton> approve = button(w->page, u"Approve"_s);
        approve->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(approve->hasFocus());
        QTest::keyClick(approve, Qt::Key_Space);
        QTRY_VERIFY(toastTitles().contains(u"Failed to approve"_s));
        // A disabled widget cannot keep the focus in Qt, so the page has to enable the button
        // before it can hand the focus back. The null test comes first because the other two calls
        // need a live button.
        QTRY_VERIFY(approve && approve->isEnabled() && approve->hasFocus());
    }

    void failedApprovesWarnOrErrAndChangeNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // A 501 gets its own, milder wording, while the 500 row stands for an ordinary failure.
        QTest::newRow("501") << 501 << u"Not ready to send yet"_s
                             << u"We are still wiring this up. Your draft is saved."_s;
        QTest::newRow("500") << 500 << u"Failed to approve"_s << u"Please try again."_s;
    }
    void failedApprovesWarnOrErrAndChangeNothing()
    {
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        serve(genericAction());
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(status, QJsonObject{}));
        auto w = open();
        waitShown(w->page);
        QTest::mouseClick(button(w->page, u"Approve"_s), Qt::LeftButton);
        // isSubmitting() turns true within the click, so waiting for false cannot succeed before
        // the request has been made.
        QTRY_VERIFY(!w->page->isSubmitting());
        bool found = false;
        // Title and message must match on the same toast. Searching for them separately could pass
        // on two unrelated ones.
        for (const auto &item : ToastQueue::instance()->items())
            found = found || (item->title == title && item->message == message);
        QVERIFY2(found, qPrintable(toastTitles().join(u',')));
        // Still only the opening load: a failed approve does not fetch the action again, while a
        // successful one does.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/broadcast/pending-actions/:id"_s).size(), 1);
        QVERIFY(button(w->page, u"Approve"_s)->isEnabled());
    }

    void declineSendsTheTrimmedReasonAndKeepsIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QJsonObject>("body");
        // The spaces at both ends are dropped from what is sent, but the field keeps them, as the
        // second dialog below shows.
        QTest::newRow("reason") << u"  too early  "_s << QJsonObject{{u"reason"_s, u"too early"_s}};
        // Three blanks trim to nothing, and then the `reason` key is left out altogether instead
        // of being sent as an empty string.
        QTest::newRow("blanks") << u"   "_s << QJsonObject{};
    }
    void declineSendsTheTrimmedReasonAndKeepsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QJsonObject, body);
        serve(genericAction());
        m_backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, FakeResponse::json(QJsonObject{}));
        auto w = open();
        waitShown(w->page);
        QTest::mouseClick(button(w->page, u"Decline"_s), Qt::LeftButton);
        ElegantDialogFrame *frame = dialog(*w);
        QVERIFY(labelTexts(frame).contains(u"Optional: provide a reason"_s));
        auto *field = frame->findChild<ElegantTextField *>(u"pendingActionReasonField"_s);
        QVERIFY(field && field->textEdit());
        field->textEdit()->setFocus();
        QTest::keyClicks(field->textEdit(), typed);
        // Looked up inside the dialog, because the page behind it has a button with the same text
        // that would open a dialog instead of sending.
        QTest::mouseClick(button(frame, u"Decline"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/pending-actions/:id/reject"_s, 1));
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/reject"_s).first().jsonObject(), body);
        QTRY_VERIFY(toastTitles().contains(u"Declined"_s));
        QTRY_VERIFY(!w->page->isSubmitting());
        // A second dialog opens with what was typed; cancelling sends nothing.
        QTRY_VERIFY(!w->widget->findChild<ElegantDialogFrame *>());
        // Polled, since the button may not be showing again at the moment the submit ends.
        QTRY_VERIFY(button(w->page, u"Decline"_s));
        QTest::mouseClick(button(w->page, u"Decline"_s), Qt::LeftButton);
        frame = dialog(*w);
        // Compared with the untrimmed text: for the first row the field must read "  too early  "
        // although "too early" was sent.
        QCOMPARE(frame->findChild<ElegantTextField *>(u"pendingActionReasonField"_s)->text(), typed);
        QTest::mouseClick(button(frame, u"Cancel"_s), Qt::LeftButton);
        QTRY_VERIFY(!w->widget->findChild<ElegantDialogFrame *>());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/pending-actions/:id/reject"_s).size(), 1);
    }

    void postNowAndMarkAsPostedUseTheBroadcastCalls()
    {
        serve(postAction(true, m_backend.origin()));
        // Post actions are approved under the `/broadcast` prefix. The generic tests above use the
        // path without it, so a page that mixed up the two would find no route here.
        m_backend.on(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s, FakeResponse::json(QJsonObject{}));
        auto w = open();
        waitShown(w->page);
        QVERIFY(labelTexts(w->page).contains(u"Dana is requesting your approval"_s));
        QVERIFY(!button(w->page, u"Copy Text"_s));
        QTest::mouseClick(button(w->page, u"Post Now"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s, 1));
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s).first().body.isEmpty());
        QTRY_VERIFY(!w->page->isSubmitting());

        // Without this, the first request found in the second half would be the one "Post Now"
        // sent, and its empty body would fail the checks on the manual post.
        m_backend.clearRequests();
        m_backend.clearRoutes();
        serve(postAction(false, m_backend.origin()));
        m_backend.on(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s, FakeResponse::json(QJsonObject{}));
        auto manual = open();
        waitShown(manual->page);
        QTest::mouseClick(button(manual->page, u"Mark as posted"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s, 1));
        const QJsonObject body =
            m_backend.requestsTo(u"POST"_s, u"/broadcast/pending-actions/:id/approve"_s).first().jsonObject();
        QCOMPARE(body.value(u"manuallyPosted"_s), QJsonValue(true));
        // A local time without a zone, with three or six digits after the seconds: `.123` and
        // `.123456` match, while `.1234` or a trailing `Z` does not.
        static const QRegularExpression local(u"^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}(\\d{3})?$"_s);
        QVERIFY2(local.match(body.value(u"postedAt"_s).toString()).hasMatch(),
                 qPrintable(body.value(u"postedAt"_s).toString()));
        QTRY_VERIFY(toastTitles().contains(u"Marked as posted"_s));
    }

    void copyTextPutsTheCopyOnTheClipboard()
    {
        serve(postAction(false, m_backend.origin()));
        auto w = open();
        waitShown(w->page);
        QTest::mouseClick(button(w->page, u"Copy Text"_s), Qt::LeftButton);
        // Checked without polling: the text must be on the clipboard by the time the click
        // returns.
        QCOMPARE(QGuiApplication::clipboard()->text(), u"Spring opening"_s);
        QVERIFY(toastTitles().contains(u"Text copied"_s));
    }

    void downloadsCountFailuresAndSendNoBearerAbroad()
    {
        m_backend.on(u"GET"_s, u"/media/a.png"_s, FakeResponse::text(200, pngBytes(), "image/png"));
        QJsonObject action = postAction(false, m_backend.origin());
        QJsonObject content = action.value(u"content"_s).toObject();
        // The one image with an address lives on a foreign host.
        m_foreign.on(u"GET"_s, u"/media/a.png"_s, FakeResponse::text(200, pngBytes(), "image/png"));
        // Qt's JSON values are copies, so changing the address means taking out each level and
        // putting it back from the inside out: item into `media`, `media` into `content`,
        // `content` into the action. Leaving out one step would serve the old address.
        QJsonArray media = content.value(u"media"_s).toArray();
        QJsonObject first = media.at(0).toObject();
        first.insert(u"url"_s, m_foreign.origin() + u"/media/a.png"_s);
        media.replace(0, first);
        content.insert(u"media"_s, media);
        action.insert(u"content"_s, content);
        serve(action);
        auto w = open();
        waitShown(w->page);
        // The number on the button counts both images, including the one without an address.
        QAbstractButton *images = button(w->page, u"Download Images (2)"_s);
        QVERIFY(images);
        QTest::mouseClick(images, Qt::LeftButton);
        QVERIFY(w->page->isDownloading());
        QVERIFY(!images->isEnabled());
        QTRY_VERIFY(!w->page->isDownloading());
        // Of the two images one is saved from the foreign server and the one without an address
        // counts as failed, which gives 1 and 1.
        QVERIFY2(toastTitles().contains(u"Downloaded 1 images (1 failed)"_s), qPrintable(toastTitles().join(u',')));
        // The tile's picture and the download both went there, neither with our token.
        QVERIFY(!m_foreign.requests().isEmpty());
        // The check for a non-empty list above matters: over an empty list this loop would pass
        // without having looked at a single request.
        for (const FakeRequest &r : m_foreign.requests())
            QVERIFY(!r.hasHeader(u"Authorization"_s));
        QVERIFY(QFileInfo::exists(QDir(m_docs).filePath(u"a.png"_s)));
    }

    void hostileFileNamesStayInTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        // Only the last part of a path survives, so `../../x.png` cannot climb out of the folder.
        // The next row asks the same of a backslash, whatever separator the platform uses.
        QTest::newRow("parent dirs") << u"../../x.png"_s << u"x.png"_s;
        QTest::newRow("backslash") << u"a\\b.png"_s << u"b.png"_s;
        // Windows reserves names such as CON and NUL, in either case and even with an extension.
        // An underscore in front turns them into ordinary names, as `nul.txt` becoming `_nul.txt`
        // shows in the next row.
        QTest::newRow("device") << u"CON"_s << u"_CON"_s;
        QTest::newRow("device with extension") << u"nul.txt"_s << u"_nul.txt"_s;
        // Dots are removed at both ends, so the result is neither a hidden file nor a name ending
        // in a dot.
        QTest::newRow("dots") << u".hidden."_s << u"hidden"_s;
        QTest::newRow("colon") << u"x:y.png"_s << u"x_y.png"_s;
        // Control characters are dropped without a replacement, whereas the colon in the row above
        // turns into an underscore.
        QTest::newRow("control characters") << u"a\u0001b\nc.png"_s << u"abc.png"_s;
    }
    void hostileFileNamesStayInTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, saved);
        QCOMPARE(ArtifactIO::safeDownloadName(name), saved);
        // Nothing is left of a name made of blanks and dots, so a substitute beginning with
        // `file_` is used instead of an empty name.
        QVERIFY(ArtifactIO::safeDownloadName(u" .. "_s).startsWith(u"file_"_s));
    }

    void anExistingFileIsNotReplaced()
    {
        m_backend.on(u"GET"_s, u"/media/brief.pdf"_s, FakeResponse::text(200, "new", "application/pdf"));
        // The folder exists because init() has just recreated it. The old and new contents differ
        // so that the two files can be told apart afterwards.
        QFile old(QDir(m_docs).filePath(u"brief.pdf"_s));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        serve(postAction(false, m_backend.origin()));
        auto w = open();
        waitShown(w->page);
        QTest::mouseClick(button(w->page, u"Download Documents (1)"_s), Qt::LeftButton);
        // The toast marks the end of the download, so the files are read only after it.
        QTRY_VERIFY(toastTitles().contains(u"Downloaded 1 documents"_s));
        QFile kept(QDir(m_docs).filePath(u"brief.pdf"_s));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        // The number goes before the extension, so the copy keeps its type: `brief.pdf` gives
        // `brief (1).pdf`.
        QFile copy(QDir(m_docs).filePath(u"brief (1).pdf"_s));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("new"));
    }

    void thePromptReplacesTheCopy_data()
    {
        // An empty `toast` marks a row in which no request may be sent. `shownText` is the copy
        // expected on the page at the end, either the new one or the unchanged "Spring opening".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("shownText");
        const QJsonObject fresh{{u"text"_s, u"Fresh copy"_s}};
        QTest::newRow("new copy") << u"  shorter "_s << 200 << fresh << u"Updated content"_s << u"Fresh copy"_s;
        // The error answer carries usable text on purpose: the page must go by the status and
        // leave the copy alone.
        QTest::newRow("failure") << u"shorter"_s << 500 << fresh << u"AI regen failed"_s << u"Spring opening"_s;
        QTest::newRow("blank") << u"   "_s << 200 << fresh << QString() << u"Spring opening"_s;
        // When `text` is missing altogether, the copy is taken from `content`.
        QTest::newRow("content without text") << u"shorter"_s << 200 << QJsonObject{{u"content"_s, u"From content"_s}}
                                              << u"Updated content"_s << u"From content"_s;
        // A `text` that is present but blank still wins over `content`, so this counts as an
        // answer without copy and the old text stays.
        QTest::newRow("blank text before content")
            << u"shorter"_s << 200 << QJsonObject{{u"text"_s, u"  "_s}, {u"content"_s, u"From content"_s}}
            << u"No content returned"_s << u"Spring opening"_s;
    }
    void thePromptReplacesTheCopy()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, toast);
        QFETCH(QString, shownText);
        serve(postAction(false, m_backend.origin()));
        m_backend.on(u"POST"_s, u"/dummy/regenerate-pending-action"_s, FakeResponse::json(status, answer));
        auto w = open();
        waitShown(w->page);
        QPlainTextEdit *field = w->page->promptBar()->field();
        field->setFocus();
        QTRY_VERIFY(w->page->promptHasFocus());
        QTest::keyClicks(field, typed);
        // Return adds a line break and does not send. The request below must therefore hold the
        // prompt without it: "  shorter " plus the break is sent as "shorter".
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(field->toPlainText().endsWith(u'\n'));
        QTest::mouseClick(w->page->promptBar()->sendButton(), Qt::LeftButton);
        if (toast.isEmpty()) {
            // A request that should not exist cannot be waited for, so the network is given time
            // to settle before its absence is checked.
            QVERIFY(test::settleNetwork(m_backend));
            QVERIFY(m_backend.requestsTo(u"POST"_s, u"/dummy/regenerate-pending-action"_s).isEmpty());
            QVERIFY(toastTitles().isEmpty());
        } else {
            QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/dummy/regenerate-pending-action"_s, 1));
            QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/dummy/regenerate-pending-action"_s).first().jsonObject(),
                     (QJsonObject{{u"pendingActionId"_s, u"pa-1"_s}, {u"prompt"_s, typed.trimmed()}}));
            QTRY_VERIFY2(toastTitles().contains(toast), qPrintable(toastTitles().join(u',')));
            QTRY_VERIFY(!w->page->isSubmitting());
        }
        // Checked for every row, so a failed or skipped regeneration has to leave the original
        // copy in view.
        QTRY_VERIFY(labelTexts(w->page).contains(shownText));
    }

    void theDispatchPicksTheViewByType_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("title");
        using V = PendingActionView;
        QTest::newRow("lower-case generic")
            << QJsonObject{{u"actionType"_s, u"generic"_s}} << int(V::generic) << u"Action"_s;
        // The payload decides before the type does: one entry in `recipients` is enough to move a
        // GENERIC action to the recipients view.
        QTest::newRow("recipients on a generic action")
            << QJsonObject{{u"actionType"_s, u"GENERIC"_s},
                           {u"payload"_s, QJsonObject{{u"recipients"_s, QJsonArray{QJsonObject{{u"id"_s, u"r"_s}}}}}}}
            << int(V::recipients) << u"Multi-recipient send"_s;
        QTest::newRow("lower-case calendar")
            << QJsonObject{{u"actionType"_s, u"calendar_rsvp"_s}} << int(V::inviteAnswer) << u"Respond to an invite"_s;
        // A type the page does not know falls back to the post view, and so does an action with no
        // type in the next row.
        QTest::newRow("unknown") << QJsonObject{{u"actionType"_s, u"VENDOR_RECONNECT"_s}} << int(V::post)
                                 << u"Approval requested"_s;
        QTest::newRow("no type") << QJsonObject{} << int(V::post) << u"Approval requested"_s;
    }
    void theDispatchPicksTheViewByType()
    {
        QFETCH(QJsonObject, action);
        QFETCH(int, view);
        QFETCH(QString, title);
        // These actions have no id, status or content, so each row also shows that such gaps do
        // not keep the page from reaching its content.
        serve(action);
        auto w = open();
        waitShown(w->page);
        QCOMPARE(int(w->page->shownView()), view);
        QVERIFY(labelTexts(w->page).contains(title));
    }

    void aMalformedActionShowsAnEmptyPost()
    {
        // `data` is an array where an object belongs. The page must treat it as an action without
        // fields and show content, not the error state.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, envelope(QJsonArray{1, 2}));
        auto w = open();
        waitShown(w->page);
        QCOMPARE(w->page->shown(), PendingActionDetailPage::Shown::content);
        QCOMPARE(w->page->shownView(), PendingActionView::post);
        QVERIFY(!w->page->findChild<QWidget *>(u"pendingActionPreviewCard"_s));
        // With no platform configuration to name a platform, the button falls back to this general
        // wording.
        QVERIFY(button(w->page, u"Open Platform"_s));
    }

    void theOpenButtonPrefersTheAppThenHttps_data()
    {
        QTest::addColumn<QStringList>("openable");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("opened");
        const QString https = u"https://instagram.example/create"_s;
        // Both schemes can be opened here, so the result shows that the app's address is preferred
        // to the web one.
        QTest::newRow("app") << QStringList{u"https"_s, u"instagram"_s} << https << u"instagram://camera"_s;
        QTest::newRow("no app") << QStringList{u"https"_s} << https << https;
        // The host could open this address, but plain http is refused. As the app's scheme is not
        // openable either, nothing may be opened.
        QTest::newRow("plain http") << QStringList{u"http"_s} << u"http://instagram.example/create"_s << QString();
    }
    void theOpenButtonPrefersTheAppThenHttps()
    {
        QFETCH(QStringList, openable);
        QFETCH(QString, web);
        QFETCH(QString, opened);
        QJsonObject action = postAction(false, m_backend.origin());
        QJsonObject config = action.value(u"platformConfig"_s).toObject();
        config.insert(u"platformWebUrl"_s, web);
        action.insert(u"platformConfig"_s, config);
        serve(action);
        m_ui.openableSchemes = openable;
        auto w = open();
        waitShown(w->page);
        QTest::mouseClick(button(w->page, u"Open Instagram"_s), Qt::LeftButton);
        // The whole list is compared, so opening the app and then the web page as well would fail
        // too.
        QCOMPARE(m_ui.openedUrls, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    }

    void aRunningApproveLeavesTheSendButtonBusyAndDeaf()
    {
        serve(genericAction());
        // Long enough for the click on the send button to fall inside the running approve.
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(QJsonObject{}).withDelay(300));
        // The route would answer with new copy, so a request that slipped through would leave two
        // traces: the recorded call and the "Updated content" toast.
        m_backend.on(u"POST"_s, u"/dummy/regenerate-pending-action"_s,
                     FakeResponse::json(QJsonObject{{u"text"_s, u"Fresh copy"_s}}));
        auto w = open();
        waitShown(w->page);
        QPlainTextEdit *field = w->page->promptBar()->field();
        field->setFocus();
        QTest::keyClicks(field, u"shorter"_s);
        QTest::mouseClick(button(w->page, u"Approve"_s), Qt::LeftButton);
        QVERIFY(w->page->isSubmitting());
        // The prompt's button shows busy although it started nothing: the page has one submitting
        // state for approving and for regenerating.
        QVERIFY(w->page->promptBar()->sendButton()->isBusy());
        QTest::mouseClick(w->page->promptBar()->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(!w->page->isSubmitting());
        QVERIFY(!w->page->promptBar()->sendButton()->isBusy());
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/dummy/regenerate-pending-action"_s).isEmpty());
        QVERIFY(!toastTitles().contains(u"Updated content"_s));
    }

    void aLowerCaseImageIsInNoStripAndNoDownload()
    {
        QJsonObject action = postAction(false, m_backend.origin());
        QJsonObject content = action.value(u"content"_s).toObject();
        QJsonArray media = content.value(u"media"_s).toArray();
        // The type differs from the other images only in its case. The item stays in the parsed
        // list, which makes 4 entries, but the strips and downloads match the type exactly and
        // still count 2 images and 1 video.
        media.append(QJsonObject{
            {u"type"_s, u"image"_s}, {u"url"_s, m_backend.origin() + u"/media/c.png"_s}, {u"filename"_s, u"c.png"_s}});
        content.insert(u"media"_s, media);
        action.insert(u"content"_s, content);
        serve(action);
        // The wildcard would serve `c.png` as well, so its absence from the requests and from the
        // folder means it was never asked for, not that fetching it failed.
        m_backend.on(u"GET"_s, u"/media/*"_s, FakeResponse::text(200, pngBytes(), "image/png"));
        auto w = open();
        waitShown(w->page);
        QCOMPARE(PendingActionPostView::mediaItems(*w->page->pendingAction()).size(), 4);
        const QStringList texts = labelTexts(w->page);
        QVERIFY(texts.contains(u"Images (2)"_s));
        QVERIFY(texts.contains(u"Videos (1)"_s));
        QCOMPARE(w->page->findChildren<QWidget *>(u"pendingActionImageTile"_s).size(), 2);
        QCOMPARE(w->page->findChildren<QWidget *>(u"pendingActionVideoTile"_s).size(), 1);
        QVERIFY(button(w->page, u"Download Images (2)"_s));
        QVERIFY(button(w->page, u"Download Videos (1)"_s));
        QTest::mouseClick(button(w->page, u"Download Images (2)"_s), Qt::LeftButton);
        QTRY_VERIFY(!w->page->isDownloading());
        QVERIFY(test::settleNetwork(m_backend));
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/media/c.png"_s).isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(m_docs).filePath(u"c.png"_s)));
    }

    // Where the press lands: on the body's empty space or a card, the focus leaves the page; on
    // a text the prompt loses it to the text's selection; on the prompt field itself it stays.
    void aPressOnTheBodyOutsideAControlHidesTheKeyboard_data()
    {
        // `keeps` tells whether the prompt still has the focus after the press, `leavesPage`
        // whether no widget inside the page may have it either. Pressing a text is the case where
        // both are false.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("keeps");
        QTest::addColumn<bool>("leavesPage");
        QTest::newRow("empty space") << u"space"_s << false << true;
        QTest::newRow("a card") << u"card"_s << false << true;
        QTest::newRow("a text") << u"text"_s << false << false;
        QTest::newRow("the prompt field") << u"field"_s << true << false;
    }
    void aPressOnTheBodyOutsideAControlHidesTheKeyboard()
    {
        QFETCH(QString, where);
        QFETCH(bool, keeps);
        QFETCH(bool, leavesPage);
        serve(genericAction());
        auto w = open();
        waitShown(w->page);
        QPlainTextEdit *field = w->page->promptBar()->field();
        field->setFocus();
        QTRY_VERIFY(w->page->promptHasFocus());
        auto *scroll = w->page->findChild<QScrollArea *>(u"pendingActionScroll"_s);
        QVERIFY(scroll);
        QWidget *target = nullptr;
        QPoint at;
        if (where == u"space"_s) {
            target = scroll->viewport();
            // Five pixels above the bottom edge of a tall window, below the end of the short
            // generic content.
            at = QPoint(target->width() / 2, target->height() - 5);
        } else if (where == u"text"_s) {
            for (QLabel *l : w->page->findChildren<QLabel *>()) {
                if (l->text() == u"What I am proposing"_s)
                    target = l;
            }
        } else if (where == u"card"_s) {
            // The card is the parent of the payload widget. A point two pixels from its corner
            // hits the card's own margin and not a child.
            target = w->page->findChild<QWidget *>(u"pendingActionPayload"_s)->parentWidget();
            at = QPoint(2, 2);
        } else {
            // A QPlainTextEdit receives its mouse events through its viewport, so the press is
            // sent there.
            target = field->viewport();
        }
        QVERIFY(target);
        // Cases that leave `at` at its default of (0, 0) count as null and press the middle of the
        // target.
        QTest::mouseClick(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
        QCOMPARE(field->hasFocus(), keeps);
        // The page's own record of the focus is polled, as it may follow the field's actual focus
        // with a delay.
        QTRY_COMPARE(w->page->promptHasFocus(), keeps);
        // Nothing of the page holds it instead (the scroll area would take a click's focus).
        if (leavesPage) {
            // No focus widget at all is as good as one outside the page, so null passes.
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(!focused || !w->page->isAncestorOf(focused), focused ? focused->metaObject()->className() : "");
        }
    }

    // The title bar's "Hide keyboard": in the shell's chrome on a wide window, in the page's own
    // bar on a narrow one; shown only while the prompt has the focus.
    void hideKeyboardShowsWithThePromptFocusAndDropsIt_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("wide") << true;
        QTest::newRow("narrow") << false;
    }
    void hideKeyboardShowsWithThePromptFocusAndDropsIt()
    {
        QFETCH(bool, wide);
        serve(postAction(true, m_backend.origin()));
        auto w = open();
        if (!wide)
            w->widget->resize(600, 900);
        waitShown(w->page);
        // The layout follows the resize through the event loop, so the test waits for it before
        // looking for the button in one place or the other.
        QTRY_COMPARE(w->page->isWideLayout(), wide);
        QAbstractButton *hide = nullptr;
        // Declared after `w`, so it is destroyed first and takes itself out of the window's
        // children. In the other order the window would delete the button and this pointer would
        // delete it again.
        std::unique_ptr<QWidget> chromeButton;
        if (wide) {
            // As the shell's top bar does: build the page's declared actions.
            QVERIFY(w->page->pageScaffold());
            const PageActions actions = w->page->pageScaffold()->inputs().actions;
            QVERIFY(actions && actions->size() == 1);
            // The list holds functions that build widgets, hence the second pair of parentheses.
            // The caller owns the widget it gets.
            chromeButton.reset(actions->first()());
            chromeButton->setParent(w->widget.get());
            w->widget->layout()->addWidget(chromeButton.get());
            hide = qobject_cast<QAbstractButton *>(chromeButton.get());
        } else {
            QVERIFY(w->page->appBar());
            // Found by object name in the page's own bar, because in the narrow layout no shell
            // builds the declared actions.
            hide = w->page->appBar()->findChild<QAbstractButton *>(u"pendingActionHideKeyboard"_s);
        }
        QVERIFY(hide);
        QCOMPARE(test::accessible(hide)->text(QAccessible::Name), u"Hide keyboard"_s);
        QVERIFY(!hide->isVisible());
        QPlainTextEdit *field = w->page->promptBar()->field();
        field->setFocus();
        QTRY_VERIFY(hide->isVisible());
        QTest::mouseClick(hide, Qt::LeftButton);
        // The focus must be gone when the click returns, while the page's record of it is given
        // time to follow.
        QVERIFY(!field->hasFocus());
        QTRY_VERIFY(!w->page->promptHasFocus());
        QVERIFY(!hide->isVisible());
    }

    void buttonsAndThePromptAreNamedAndPressFirst()
    {
        serve(postAction(false, m_backend.origin()));
        auto w = open();
        waitShown(w->page);
        QAccessibleInterface *field = test::accessible(w->page->promptBar()->field());
        QVERIFY(field);
        QVERIFY(!field->text(QAccessible::Name).isEmpty());
        // These texts must be visible at the same time, which is why the action is served with API
        // posting off.
        for (const QString &label : {u"Copy Text"_s, u"Mark as posted"_s, u"Decline"_s, u"Open Instagram"_s}) {
            QAccessibleInterface *iface = test::accessible(button(w->page, label));
            QVERIFY2(iface, qPrintable(label));
            QCOMPARE(iface->text(QAccessible::Name), label);
            QVERIFY(iface->actionInterface());
            // `value(0)` gives an empty string for an empty list, so a button without actions
            // fails the comparison instead of reading past the end. Press has to come first, ahead
            // of other actions such as setting the focus.
            QCOMPARE(iface->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        QAccessibleInterface *send = test::accessible(w->page->promptBar()->sendButton());
        QCOMPARE(send->text(QAccessible::Name), u"Send"_s);
        QCOMPARE(send->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    }
};

// qExec() runs the private slots as tests, with init() before each data row as well, and returns
// how many failed, so zero means that all passed.
int runPendingActionDetailTest(int argc, char *argv[])
{
    PendingActionDetailTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pending_action_detail.moc"
