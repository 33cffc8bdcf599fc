// The typed views of the detail page, through the real client to the fake backend: what each
// payload shows, what each button sends, and what bad input leaves behind.
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "app_window.h"
#include "fake_backend.h"
#include "features/pending_actions/decision_draft_detail.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_action_format.h"
#include "features/pending_actions/pending_action_recipients_view.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_env.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Wraps data in the success shape that the tests use for action loads and for most writes. An
// empty object is enough as data where a test cares about the request and not the answer.
FakeResponse envelope(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// The id is fixed to pa-9 because open() and the routed tests load that action. The payload is a
// QJsonValue and not an object, so a test can also serve a string, an array or a number in its
// place.
QJsonObject actionOf(const QString &type, const QJsonValue &payload, const QString &status = u"PENDING"_s)
{
    return {{u"id"_s, u"pa-9"_s}, {u"actionType"_s, type}, {u"status"_s, status}, {u"payload"_s, payload}};
}

// Text that does not parse, or whose top level is no object, gives an empty object without an
// error. A typing slip in a raw string therefore turns up as the view's empty state, not as a
// parse failure.
QJsonObject parse(const QString &json) { return QJsonDocument::fromJson(json.toUtf8()).object(); }

// What a person reads: labels, chips, elided lines and button captions, shown ones only.
QStringList shownTexts(const QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // isVisibleTo asks whether the widget or a parent below the window was hidden, not whether
        // it is on screen now. Text in a collapsed or replaced part of the page is left out this
        // way, even though findChildren still returns it.
        if (!w->isVisibleTo(root->window()))
            continue;
        // The casts form one chain, so a widget adds at most one text. The texts come out whole,
        // one entry per widget, which is why the tests can compare full strings and need no
        // substring search.
        if (auto *l = qobject_cast<QLabel *>(w))
            out.append(l->text());
        else if (auto *c = qobject_cast<ElegantToneChip *>(w))
            out.append(c->label());
        else if (auto *e = qobject_cast<ElidedText *>(w))
            out.append(e->text());
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            out.append(b->text());
    }
    return out;
}

// Finds a button by its exact caption among those not hidden, and returns null when there is none.
// Tests use the null both as proof that a button is absent and, through press(), as a failed
// check. A caption with a count, such as "Approve selected (1)", has to be asked for with its
// count.
QAbstractButton *button(const QWidget *root, const QString &text)
{
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->text() == text && b->isVisibleTo(root->window()))
            return b;
    }
    return nullptr;
}

// Matches the label alone and, unlike button(), does not look at visibility. The first chip with
// that label wins, so a label asked for here should be unique within the root.
ElegantToneChip *chip(const QWidget *root, const QString &label)
{
    for (ElegantToneChip *c : root->findChildren<ElegantToneChip *>()) {
        if (c->label() == label)
            return c;
    }
    return nullptr;
}

// Without a message the title alone decides; with one, both must belong to the same toast. The
// queue is a process-wide singleton, so this tells something about the current test because init()
// empties it first.
bool hasToast(const QString &title, const std::optional<QString> &message = std::nullopt)
{
    for (const auto &item : ToastQueue::instance()->items()) {
        if (item->title == title && (!message || item->message == *message))
            return true;
    }
    return false;
}

// Clicks as a user would, after checking that the button exists and is enabled. By default a
// failed QVERIFY returns from this helper and not from the test that called it: the failure is
// recorded and the caller goes on with its next line.
void press(QAbstractButton *b)
{
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// Selects what the editor holds and types `text` over it.
void typeInto(QPlainTextEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // Deleting the selection is a step of its own because keyClicks with an empty text sends no
    // keys. Without it, typing "" would leave the old draft standing, and the "emptied" row of the
    // reload test would never empty the editor.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Builds people in a predictable order: a count of 3 gives Person 1 by sms, Person 2 by whatsapp
// and Person 3 by sms, with the subject ids s1, s2 and s3. Tests refer to these ids when they
// check the selection and the request bodies.
QJsonArray recipients(int count, bool withSubjectIds = true)
{
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        QJsonObject r{{u"name"_s, u"Person "_s + QString::number(i + 1)},
                      {u"channel"_s, i % 2 ? u"whatsapp"_s : u"sms"_s},
                      {u"message"_s, u"Hello"_s}};
        if (withSubjectIds)
            r.insert(u"subjectId"_s, u"s"_s + QString::number(i + 1));
        out.append(r);
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and calls init() before it, once per row where a
// matching _data slot supplies rows. A typical test registers its routes with serve() or
// m_backend.on(), calls open(), acts through press() or typeInto(), then checks the recorded
// requests, the toasts and the visible texts. The backend, the UI host, the toast queue and the
// session are shared by all of them, so state that a test changes there has to be reset in init().
class PendingActionViewsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Collects the toasts raised through the UI host, which are counted apart from those in
    // ToastQueue. It lives as long as the test object, and cleanupTestCase() unhooks the host
    // before that object goes.
    test::RecordingUiHost m_ui;

    // Holds a page in a plain window, without the router or the shell. It is kept on the heap so
    // that the address of scope, which the widget stores as a property, stays the same when open()
    // hands the window over.
    struct Window {
        std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
        RootScope scope;
        // Owned by the widget through its layout, so it is not deleted here and must not be used
        // after the widget is gone.
        PendingActionDetailPage *page = nullptr;
    };
    // Opens the page on pa-9 and returns once its content is showing. The GET route must be
    // registered before this call, since the page has nothing to load otherwise and the wait runs
    // out.
    std::unique_ptr<Window> open()
    {
        auto w = std::make_unique<Window>();
        // The property is set before the page is constructed, so a lookup that starts in the page
        // and walks up to the window can find the scope from the beginning.
        w->widget->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&w->scope));
        // A layout built with a widget as its parent installs itself there and is owned by it. The
        // layout() call further down relies on this and would return null without it.
        new QVBoxLayout(w->widget.get());
        OverlayHost::install(w->widget.get());
        w->widget->resize(1100, 2400);
        w->page = new PendingActionDetailPage(test::services(), u"pa-9"_s);
        w->widget->layout()->addWidget(w->page);
        w->widget->show();
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // value, so it sits in a lambda that is called at once. On a timeout the lambda ends and
        // the window is still returned, with the failure recorded.
        [&] { QTRY_VERIFY(w->page->shown() == PendingActionDetailPage::Shown::content); }();
        return w;
    }
    // Registers one fixed answer for every load of the action. Tests whose second load must differ
    // from the first register a callable on the same route instead.
    void serve(const QJsonObject &action)
    {
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, envelope(action));
    }
    // Waits for a dialog to appear and returns the first one found, or null after the timeout. It
    // takes the window and not the page, because the overlay host is installed on the window.
    static ElegantDialogFrame *dialog(QWidget *window)
    {
        ElegantDialogFrame *frame = nullptr;
        [&] { QTRY_VERIFY((frame = window->findChild<ElegantDialogFrame *>())); }();
        return frame;
    }
    void approveSucceeds() { m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, envelope(QJsonObject{})); }
    // Requests are looked up by the route pattern with its :id placeholder, exactly as the route
    // was registered, and not by the concrete path with pa-9 in it.
    QList<FakeRequest> posts(const QString &route) const { return m_backend.requestsTo(u"POST"_s, route); }
    // Starts from a default session and sets the ownership flag alone. Call it before open(), so
    // that the page is built with the role the test means.
    static void setOwner(bool owner)
    {
        SessionContext session;
        session.hasOwnWorkspace = owner;
        ServiceLocator::instance().authService().setSessionContextForTesting(session);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // If this check fails, Qt Test skips the test functions of the class, so they can take a
        // signed-in client for granted.
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        AuthState::instance().setAuthenticated(true);
    }
    // The UI host is a global pointer to a member of this object. main() goes on to another suite
    // after this one is destroyed, so the pointer has to be cleared here or it would dangle.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    // Runs before every test function and every data row. The checks that count requests or
    // toasts, such as "exactly one GET", hold because both lists start empty, and setOwner(true)
    // undoes the member row of the calendar test.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
        setOwner(true);
    }

    // ---- payload to texts, every view ----

    void eachViewShowsItsPayload_data()
    {
        // The payload column is JSON text, so that a row can also hold something that is no
        // object. The shown and absent columns list complete widget texts: "New event" in absent
        // is not matched by a longer sentence that contains those words.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // The values are streamed in the order of the addColumn calls above, and changing one
        // order means changing the other. A row without an absent list checks presence alone.
        const auto row = [](const char *name, const QString &type, const QString &payload, QStringList shown,
                            QStringList absent = {}) { QTest::newRow(name) << type << payload << shown << absent; };
        // Direct messages and comments.
        row("dm, no payload", u"DM_REPLY"_s, u"\"oops\""_s,
            {u"Direct message reply"_s, u"Thread"_s, u"My drafted reply"_s, u"(no draft text)"_s, u"Send reply"_s},
            {u"Thread ID"_s, u"Send mode"_s});
        // Covers three leniencies at once: the action type in lower case, the platform in mixed
        // case, and a thread id given as a number and shown as "42". In this state the draft text
        // is hidden and the send button carries the template caption.
        row("dm, template case", u"dm_reply"_s,
            uR"({"platform":"WhatsApp","messageMode":"template-required","draftText":"See you soon","threadId":42})"_s,
            {u"Pick a template"_s, u"Outside the 24-hour reply window. Pick an approved WhatsApp template to use."_s,
             u"Send template"_s, u"Choose"_s, u"42"_s, u"WhatsApp"_s, u"Template required (outside 24h window)"_s},
            {u"See you soon"_s, u"Send reply"_s});
        // The mode is compared with its case, unlike the platform and the action type. A spelling
        // the view does not know is shown as it came, and the ordinary reply view is used.
        row("dm, capital mode", u"DM_REPLY"_s, uR"({"platform":"whatsapp","messageMode":"TEMPLATE-REQUIRED"})"_s,
            {u"TEMPLATE-REQUIRED"_s, u"My drafted reply"_s, u"Send reply"_s}, {u"Pick a template"_s});
        // The template view needs both the mode and WhatsApp as the platform. With sms the mode is
        // still described in words, but the draft and "Send reply" stay.
        row("dm, sms", u"DM_REPLY"_s, uR"({"platform":"sms","messageMode":"template-required","draftText":"Hi"})"_s,
            {u"Template required (outside 24h window)"_s, u"Hi"_s, u"Send reply"_s}, {u"Send template"_s});
        row("comment", u"COMMENT_REPLY"_s,
            uR"({"platform":"instagram","draftText":"Thanks!","commentAuthor":"Ana","commentId":"c-7","parentPostId":"p-1"})"_s,
            {u"Comment reply"_s, u"instagram"_s, u"The comment you are replying to"_s, u"From"_s, u"Ana"_s,
             u"Comment"_s, u"c-7"_s, u"On post"_s, u"p-1"_s, u"Thanks!"_s, u"Send reply"_s});
        // Reviews: the stars, the surface, the provider.
        row("review 4 stars", u"REVIEW_REPLY"_s,
            uR"({"provider":"google_business_profile","rating":4,"surface":"IOS","reviewBody":"Lovely","replyText":"Thank you"})"_s,
            {u"Reply to review"_s, u"Google"_s, u"\u2605\u2605\u2605\u2605\u2606"_s, u"iOS"_s, u"Lovely"_s,
             u"Thank you"_s, u"Send reply"_s});
        // A rating of 0 counts as a rating and gives five hollow stars, while a missing rating
        // gives a dash. A surface that is not known, here "web", is left out and not shown raw.
        row("review 0 stars", u"REVIEW_REPLY"_s, uR"({"rating":0,"surface":"web"})"_s,
            {u"\u2606\u2606\u2606\u2606\u2606"_s, u"Review"_s, u"(no review text \u2014 star rating only)"_s,
             u"(no draft text)"_s},
            {u"iOS"_s, u"Android"_s, u"web"_s});
        // The stars are not capped at five: 7 gives seven filled ones and no hollow ones.
        row("review 7 stars", u"REVIEW_REPLY"_s, uR"({"rating":7})"_s,
            {u"\u2605\u2605\u2605\u2605\u2605\u2605\u2605"_s});
        // A number sent as text is read as that number, so "5" shows the same stars as 5.
        row("review text 5", u"REVIEW_REPLY"_s, uR"({"rating":"5"})"_s, {u"\u2605\u2605\u2605\u2605\u2605"_s});
        row("review no rating", u"REVIEW_REPLY"_s, uR"({"provider":"app_store_connect"})"_s,
            {u"\u2014"_s, u"App Store"_s});
        // E-mail: the sender, the thread count, the confidence.
        row("email, bare", u"EMAIL_REPLY"_s, uR"({"platform":"outlook","threadContextCount":1})"_s,
            {u"(no subject)"_s, u"OUTLOOK"_s, u"1 earlier message in this thread"_s,
             u"I drafted a reply for this thread \u2014 review it below before sending."_s, u"Send reply"_s,
             u"Skip"_s});
        // 0.875 is 87.5 percent and rounds up to 88, whereas the message count 3.9 is cut to 3. No
        // platform is given, and the chip falls back to GMAIL.
        row("email, full", u"EMAIL_REPLY"_s,
            uR"({"subject":"Table for 6","fromName":"Ola","senderOrganization":"Acme","classification":"NEEDS_HUMAN_REVIEW","classificationConfidence":0.875,"threadContextCount":3.9})"_s,
            {u"Table for 6"_s, u"GMAIL"_s, u"Ola at Acme"_s, u"Needs human review"_s, u"Confidence 88%"_s,
             u"3 earlier messages in this thread"_s});
        // The confidence is limited to 100 percent at the top. A thread count that is no number
        // must not find its way into the sentence.
        row("email, confidence above", u"EMAIL_REPLY"_s,
            uR"({"classificationConfidence":1.7,"threadContextCount":"abc"})"_s, {u"Confidence 100%"_s},
            {u"abc earlier messages in this thread"_s});
        // The lower end of the same limit: -0.2 shows as 0 percent.
        row("email, confidence below", u"EMAIL_REPLY"_s, uR"({"classificationConfidence":-0.2})"_s,
            {u"Confidence 0%"_s});
        // An empty senderDisplayName still counts as present, so fromName is not tried and the
        // organization stands alone. A fallback that skipped empty strings would show "X at Org"
        // and fail this row.
        row("email, confidence text", u"EMAIL_REPLY"_s,
            uR"({"classificationConfidence":"0.5","senderDisplayName":"","fromName":"X","senderOrganization":"Org"})"_s,
            {u"Confidence 50%"_s, u"Org"_s}, {u"X at Org"_s});
        // Calendar, as the owner.
        row("calendar delete, no title", u"CALENDAR_DELETE"_s, u"{}"_s,
            {u"I drafted a cancellation"_s, u"Cancel event"_s, u"Now"_s, u"Cancel this event"_s, u"Edit on calendar"_s,
             u"Skip"_s, u"This event hasn't been earning its slot \u2014 I drafted a cancellation."_s});
        // The empty title stops the search in the same way: neither the summary "Other" nor the
        // generic "New event" replaces it. Null and empty attendees are dropped, which leaves
        // "Ana, Ben" without stray commas.
        row("calendar create, empty title", u"CALENDAR_CREATE"_s,
            uR"({"eventData":{"title":"","summary":"Other","attendees":["Ana",null,"","Ben"]},"proposedTime":"Mon 9:00"})"_s,
            {u"I drafted a new event"_s, u"Create this event"_s, u"Today"_s, u"Mon 9:00"_s, u"Ana, Ben"_s},
            {u"Other"_s, u"New event"_s});
        // The suggested action is recognized in capitals here and in lower case in the invite
        // rows. The conflicting event is given as a bare string, a form that is accepted beside
        // objects with a title.
        row("conflict, keep existing", u"CALENDAR_CONFLICT"_s,
            uR"({"title":"Tasting","organizer":"sam@x","suggestedAction":"KEEP_EXISTING","conflictsWith":["Delivery"]})"_s,
            {u"Resolve a calendar conflict"_s, u"sam@x"_s, u"Tasting"_s, u"Delivery"_s, u"The new invite"_s,
             u"Already on your calendar"_s, u"I'd keep this one"_s,
             u"Keep the existing event, decline the new invite"_s, u"Resolve as drafted"_s, u"Decline both"_s,
             u"Both events want the same window \u2014 pick which one stays."_s});
        // When the draft itself proposes a new time, the main button becomes "Send proposal" and
        // the separate "Propose new time" button goes away. Two conflicts are given as a count,
        // and the entry without a title is counted too.
        row("invite, propose", u"CALENDAR_PROPOSE_NEW_TIME"_s,
            uR"({"suggestedAction":"propose_new_time","conflictsWith":[{"title":"A"},{"x":1}],"alternativeTime":"Tue 14:00"})"_s,
            {u"Propose a different time"_s, u"Calendar invite"_s, u"Send proposal"_s, u"Conflicts with 2 events"_s,
             u"Alternative I drafted"_s, u"Tue 14:00"_s, u"Decline"_s},
            {u"Propose new time"_s});
        // A single conflict is named instead of counted, and without a title it reads
        // "(untitled)". Here "Propose new time" is offered, since the drafted answer is to
        // decline.
        row("invite, decline", u"calendar_rsvp"_s, uR"({"suggestedAction":"decline","conflictsWith":[{"x":1}]})"_s,
            {u"Respond to an invite"_s, u"Send decline"_s, u"Decline"_s, u"Propose new time"_s,
             u"Conflicts with: (untitled)"_s});
        // Ads: the formatters through the views.
        row("shift within", u"BUDGET_SHIFT"_s,
            uR"({"kind":"within-campaign","platform":"meta","withinCampaign":{"shifts":[{"adSetId":"abcdef","currentDailyBudget":0,"proposedDailyBudget":50},{"adSetName":"B","currentDailyBudget":100,"proposedDailyBudget":100},{"adSetName":"C","adSetId":"ab","currentDailyBudget":200,"proposedDailyBudget":150}]}})"_s,
            {u"Meta Ads \u00B7 Within-campaign reallocation"_s, u"Ad set cdef"_s, u"$0/day \u2192 $50/day"_s,
             u"+$50.00"_s, u"+0%"_s, u"\u221225%"_s, u"Approve the proposed budget reallocation."_s, u"Approve"_s});
        // An unknown kind shows the general heading and not the notice about missing shifts, which
        // belongs to the within-campaign layout. An unknown platform is printed in capitals.
        row("shift, other kind", u"BUDGET_SHIFT"_s, uR"({"kind":"odd","platform":"reddit"})"_s,
            {u"REDDIT \u00B7 Budget shift"_s}, {u"No shifts in payload."_s});
        // The kind is right but the withinCampaign object is missing, which is treated like an
        // empty list of shifts.
        row("shift, empty list", u"BUDGET_SHIFT"_s, uR"({"kind":"within-campaign"})"_s, {u"No shifts in payload."_s});
        // 12.999 rounds to 13 but keeps its cents, while 12.0004 is near enough to a whole number
        // to be shown as $12. The change is -0.9986 / 12.999, about -7.7 percent, shown as 8
        // percent down.
        row("spend, dollars", u"AD_SPEND_CHANGE"_s,
            uR"({"adSetId":"ab","currentDailyBudget":12.999,"proposedDailyBudget":12.0004})"_s,
            {u"$13.00/day"_s, u"$12/day"_s, u"Today"_s, u"Proposed"_s, u"\u22128%"_s, u"Ad set"_s,
             u"Adjust the daily budget on this ad set."_s});
        // Amounts in a currency other than dollars lose the dollar sign but keep the thousands
        // separators. A percentage of zero cannot be worked out, so a budget that starts at 0 is
        // marked "New".
        row("spend, euros", u"AD_SPEND_CHANGE"_s,
            uR"({"currency":"EUR","currentDailyBudget":0,"proposedDailyBudget":1000000,"mandateDescription":"Keep it lean"})"_s,
            {u"0/day"_s, u"1,000,000/day"_s, u"New"_s, u"From rule: Keep it lean"_s});
        // Decision drafts.
        row("draft, no options", u"DECISION_DRAFT"_s,
            uR"({"draftBody":"Hello","ambiguity":{"question":"Which way?","options":"none"}})"_s,
            {u"Draft ready for your review"_s, u"How I would respond"_s, u"A quick check first"_s, u"Which way?"_s,
             u"(no options provided)"_s});
        // An id made of blanks and an empty list both count as no decisions, so the section
        // heading must not appear either.
        row("draft, no body", u"DECISION_DRAFT"_s, uR"({"decisionId":"   ","contributingDecisionIds":[]})"_s,
            {u"(no draft body)"_s}, {u"Decisions behind this draft"_s});
    }
    void eachViewShowsItsPayload()
    {
        QFETCH(QString, type);
        QFETCH(QString, payload);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        // QJsonDocument parses only an object or an array at the top level, and a payload such as
        // "oops" alone would be lost. Wrapping it as {"p": ...} and taking p out again lets a row
        // carry any JSON value.
        const QJsonDocument doc = QJsonDocument::fromJson(u"{\"p\":"_s.append(payload).append(u'}').toUtf8());
        serve(actionOf(type, doc.object().value(u"p"_s)));
        auto w = open();
        const QStringList texts = shownTexts(w->page);
        // A failure prints everything the page showed, so a changed caption can be found without
        // running the page by hand.
        for (const QString &t : shown)
            QVERIFY2(texts.contains(t), qPrintable(t + u" not in "_s + texts.join(u" | "_s)));
        for (const QString &t : absent)
            QVERIFY2(!texts.contains(t), qPrintable(t));
    }

    void chipTonesFollowTheChange()
    {
        serve(actionOf(
            u"BUDGET_SHIFT"_s,
            parse(
                uR"({"kind":"cross-campaign","crossCampaign":{"from":{"campaignName":"A","currentDailyBudget":200,"proposedDailyBudget":250},"to":{"currentDailyBudget":40,"proposedDailyBudget":20}}})"_s)));
        auto w = open();
        QVERIFY(shownTexts(w->page).contains(u"Pull from \u00B7 A"_s));
        QVERIFY(shownTexts(w->page).contains(u"Send to \u00B7 another campaign"_s));
        QCOMPARE(chip(w->page, u"+25%"_s)->tone(), ElegantTone::success);
        // The label starts with the minus sign U+2212 and not with a hyphen. A hyphen here would
        // find no chip.
        QCOMPARE(chip(w->page, u"\u221250%"_s)->tone(), ElegantTone::warning);
    }

    // Approve in any reply, calendar or ads view sends the bare approve, then reloads.
    void theTypedApproveButtonsSendNoBody_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::newRow("template") << u"DM_REPLY"_s << u"Send template"_s;
        QTest::newRow("review") << u"REVIEW_REPLY"_s << u"Send reply"_s;
        QTest::newRow("calendar") << u"CALENDAR_UPDATE"_s << u"Update this event"_s;
        QTest::newRow("ads") << u"AD_SPEND_CHANGE"_s << u"Approve"_s;
    }
    void theTypedApproveButtonsSendNoBody()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        // All rows share one payload. The platform and the mode select the template view for the
        // DM row, and the other types keep their own captions in spite of them.
        serve(actionOf(type, parse(uR"({"platform":"whatsapp","messageMode":"template-required"})"_s)));
        approveSucceeds();
        auto w = open();
        press(button(w->page, label));
        QTRY_COMPARE(posts(u"/pending-actions/:id/approve"_s).size(), 1);
        // The raw bytes are checked, so even an empty JSON object as body would fail here.
        QVERIFY(posts(u"/pending-actions/:id/approve"_s).first().body.isEmpty());
        QTRY_VERIFY(hasToast(u"Approved"_s));
    }

    // ---- e-mail ----

    void anEmailReplySendsTheTrimmedEditorText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("text") << u"  Yes, the back room is yours.  "_s
                              << QJsonObject{{u"draftText"_s, u"Yes, the back room is yours."_s}};
        // Blank text is trimmed to nothing, and the draftText key is then left out altogether
        // instead of being sent empty.
        QTest::newRow("blanks") << u"   "_s << QJsonObject{};
    }
    void anEmailReplySendsTheTrimmedEditorText()
    {
        QFETCH(QString, typed);
        QFETCH(QJsonObject, body);
        serve(actionOf(u"EMAIL_REPLY"_s, parse(uR"({"draftReplyText":"Drafted"})"_s)));
        approveSucceeds();
        auto w = open();
        auto *editor = w->page->findChild<ElegantTextField *>(u"pendingActionEmailEditor"_s);
        QVERIFY(editor);
        // The editor must start with the server's draft; otherwise replacing it below would prove
        // little about what gets sent.
        QCOMPARE(editor->text(), u"Drafted"_s);
        typeInto(editor->textEdit(), typed);
        press(button(w->page, u"Send reply"_s));
        QTRY_COMPARE(posts(u"/pending-actions/:id/approve"_s).size(), 1);
        // Both sides are compared as parsed objects, so key order and spacing do not matter. For
        // the "blanks" row a missing body and {} count as the same.
        QCOMPARE(QJsonDocument::fromJson(posts(u"/pending-actions/:id/approve"_s).first().body).object(), body);
        // An e-mail reply has its own success title, where the other typed views report
        // "Approved".
        QTRY_VERIFY(hasToast(u"Reply sent"_s));
    }

    void aFailedEmailSendKeepsTheTypedReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        // 501 is singled out and told as "not ready", while 500 gets the general failure title.
        // Both must leave the page in the same state afterwards.
        QTest::newRow("501") << 501 << u"Not ready to send yet"_s;
        QTest::newRow("500") << 500 << u"Failed to send"_s;
    }
    void aFailedEmailSendKeepsTheTypedReply()
    {
        QFETCH(int, status);
        QFETCH(QString, title);
        serve(actionOf(u"EMAIL_REPLY"_s, parse(uR"({"draftReplyText":"Drafted"})"_s)));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(status, QJsonObject{}));
        auto w = open();
        auto *editor = w->page->findChild<ElegantTextField *>(u"pendingActionEmailEditor"_s);
        typeInto(editor->textEdit(), u"My own words"_s);
        press(button(w->page, u"Send reply"_s));
        QTRY_VERIFY(hasToast(title));
        // The toast alone does not show that the submit is over. The checks below need the page
        // released, because they expect the editor to accept input again.
        QTRY_VERIFY(!w->page->isSubmitting());
        QCOMPARE(editor->text(), u"My own words"_s);
        QVERIFY(editor->isFieldEnabled());
        // The one request is the load made by open(). A failed send must not trigger a reload,
        // which could put the server's draft in the way of the typed text.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/broadcast/pending-actions/:id"_s).size(), 1);
    }

    void aRefusedSkipKeepsTheTypedReply()
    {
        int loads = 0;
        // The server's text differs from the typed "Mine", so an editor refilled from the server
        // would be noticed at the end of the test.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [&loads](const FakeRequest &) {
            ++loads;
            return envelope(actionOf(u"EMAIL_REPLY"_s, parse(uR"({"draftReplyText":"Server copy"})"_s)));
        });
        m_backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, FakeResponse::json(500, QJsonObject{}));
        auto w = open();
        auto *editor = w->page->findChild<ElegantTextField *>(u"pendingActionEmailEditor"_s);
        typeInto(editor->textEdit(), u"Mine"_s);
        // "Skip" opens the decline dialog; confirming a refused decline changes nothing.
        press(button(w->page, u"Skip"_s));
        ElegantDialogFrame *frame = dialog(w->widget.get());
        // The search starts at the dialog frame, so the click lands on the dialog's own confirming
        // button and not on something behind it.
        press(button(frame, u"Decline"_s));
        QTRY_VERIFY(hasToast(u"Failed to decline"_s));
        QCOMPARE(w->page->emailDraftText(), u"Mine"_s);
    }

    // A reload after a decision never replaces typed text, but fills an emptied editor.
    void aReloadRefillsOnlyAnEmptiedEditor_data()
    {
        // "typed" is what the user leaves in the editor before declining, and "after" is what the
        // editor must hold once the second load has arrived.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("typed") << u"Mine"_s << u"Mine"_s;
        QTest::newRow("emptied") << QString() << u"Second copy"_s;
    }
    void aReloadRefillsOnlyAnEmptiedEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        int loads = 0;
        // The first load gives a pending action with "First copy"; later ones give a declined
        // action with "Second copy". The different texts show which load the editor was filled
        // from.
        m_backend.on(u"GET"_s, u"/broadcast/pending-actions/:id"_s, [&loads](const FakeRequest &) {
            ++loads;
            return envelope(actionOf(
                u"EMAIL_REPLY"_s, QJsonObject{{u"draftReplyText"_s, loads == 1 ? u"First copy"_s : u"Second copy"_s}},
                loads == 1 ? u"PENDING"_s : u"REJECTED"_s));
        });
        m_backend.on(u"POST"_s, u"/pending-actions/:id/reject"_s, envelope(QJsonObject{}));
        auto w = open();
        auto *editor = w->page->findChild<ElegantTextField *>(u"pendingActionEmailEditor"_s);
        QCOMPARE(editor->text(), u"First copy"_s);
        typeInto(editor->textEdit(), typed);
        press(button(w->page, u"Skip"_s));
        press(button(dialog(w->widget.get()), u"Decline"_s));
        QTRY_COMPARE(loads, 2);
        // Two loads counted at the backend do not mean that the page has shown the second one yet.
        // The notice comes with the new status, so it marks the moment when the editor can be
        // checked.
        QTRY_VERIFY(shownTexts(w->page).contains(u"This action was declined"_s));
        // A settled reply without a sent text still shows the editor.
        editor = w->page->findChild<ElegantTextField *>(u"pendingActionEmailEditor"_s);
        // The editor was looked up again just above, because a reload may rebuild the view and the
        // earlier pointer need not be the widget now on the page.
        QVERIFY(editor);
        QCOMPARE(editor->text(), after);
    }

    // ---- recipients ----

    void approveAllAsksOnlyAboveTwenty_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QJsonObject>("summary");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QJsonObject>("sent");
        // The e-mail count of 0 is there on purpose: the dialog must read "12 SMS · 3 WHATSAPP"
        // and skip the empty channel.
        const QJsonObject mix{{u"sms"_s, 12}, {u"whatsapp"_s, 3}, {u"email"_s, 0}};
        // Twenty is the largest list that goes out without a question. The hash from the summary
        // is sent along even though no dialog is shown.
        QTest::newRow("20, silent") << 20 << QJsonObject{{u"recipientsHash"_s, u"h20"_s}} << false
                                    << QJsonObject{{u"recipientsHash"_s, u"h20"_s}};
        // Without a hash in the summary the request carries no recipientsHash key, instead of an
        // empty or null one.
        QTest::newRow("20, no hash") << 20 << QJsonObject{{u"channelMix"_s, mix}} << false << QJsonObject{};
        // The total of 21 and the channel mix, which adds up to 15, differ, so the number in the
        // dialog's sentence cannot come from adding up the channels.
        QTest::newRow("21, asks") << 21
                                  << QJsonObject{{u"recipientsHash"_s, u"h21"_s},
                                                 {u"channelMix"_s, mix},
                                                 {u"totalCount"_s, 21}}
                                  << true << QJsonObject{{u"recipientsHash"_s, u"h21"_s}};
    }
    void approveAllAsksOnlyAboveTwenty()
    {
        QFETCH(int, count);
        QFETCH(QJsonObject, summary);
        QFETCH(bool, asks);
        QFETCH(QJsonObject, sent);
        serve(actionOf(u"GENERIC"_s, QJsonObject{{u"recipients"_s, recipients(count)}}));
        m_backend.on(u"GET"_s, u"/pending-actions/:id/recipients-summary"_s, envelope(summary));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve-all"_s, envelope(QJsonObject{}));
        auto w = open();
        // The type has no view of its own; the recipients list in the payload is what leads to
        // this view.
        QCOMPARE(w->page->shownView(), PendingActionView::recipients);
        press(button(w->page, u"Approve all"_s));
        if (asks) {
            ElegantDialogFrame *frame = dialog(w->widget.get());
            const QStringList texts = shownTexts(frame);
            QVERIFY(texts.contains(u"Send to all of them?"_s));
            QVERIFY(texts.contains(u"I'm about to send to 21 recipients. Once approved, it goes out."_s));
            QVERIFY2(texts.contains(u"12 SMS \u00B7 3 WHATSAPP"_s), qPrintable(texts.join(u'|')));
            // While the dialog is open nothing has been sent yet. The request must wait for "Send
            // to all".
            QVERIFY(posts(u"/pending-actions/:id/approve-all"_s).isEmpty());
            press(button(frame, u"Send to all"_s));
        } else {
            QVERIFY(!w->widget->findChild<ElegantDialogFrame *>());
        }
        QTRY_COMPARE(posts(u"/pending-actions/:id/approve-all"_s).size(), 1);
        // By now the approval has gone out, so a dialog would have had its chance to open. In the
        // asking case the dialog may still be around and is not checked.
        QVERIFY(!w->widget->findChild<ElegantDialogFrame *>() || !asks);
        QCOMPARE(QJsonDocument::fromJson(posts(u"/pending-actions/:id/approve-all"_s).first().body).object(), sent);
        QTRY_VERIFY(hasToast(u"Sent to everyone"_s));
    }

    void aChangedListWarnsAndReloadsKeepingTheSelection()
    {
        // The same three people are served before and after the reload, so the ticked id still
        // exists and the selection has something to hold on to.
        serve(actionOf(u"GENERIC"_s, QJsonObject{{u"recipients"_s, recipients(3)}}));
        m_backend.on(u"GET"_s, u"/pending-actions/:id/recipients-summary"_s,
                     envelope(QJsonObject{{u"recipientsHash"_s, u"h"_s}}));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve-all"_s, FakeResponse::json(409, QJsonObject{}));
        auto w = open();
        // The second row is Person 2 with the id s2, which the selection check further down
        // expects.
        press(w->page->findChildren<RecipientCheckboxRow *>().at(1));
        press(button(w->page, u"Approve all"_s));
        QTRY_VERIFY(hasToast(u"Recipients updated \u2014 review again"_s,
                             u"The list changed since I checked. Pull up the latest below."_s));
        // The second GET is the reload that the 409 causes. Waiting for it matters, because the
        // selection has to survive that reload and not merely the refusal.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/broadcast/pending-actions/:id"_s).size(), 2);
        QTRY_VERIFY(!w->page->isSubmitting());
        // An expected 409 is the view's to tell, once: no generic failure toast beside it.
        QCOMPARE(ToastQueue::instance()->items().size(), 1);
        QCOMPARE(m_ui.toastsTitled(u"Request failed. Please try again."_s), 0);
        QCOMPARE(w->page->selectedRecipientIds(), QStringList{u"s2"_s});
        QVERIFY(button(w->page, u"Approve selected (1)"_s));
    }

    void theSelectionGoesOutInTickingOrder()
    {
        QJsonArray list = recipients(3);
        QJsonObject noId = list.at(2).toObject();
        // The third person gets an empty subjectId beside a usable id. The row must still be
        // treated as one without an id.
        noId.insert(u"subjectId"_s, u""_s);
        noId.insert(u"id"_s, u"fallback"_s);
        list[2] = noId;
        // This entry has no name, so its accessible name starts with the id, as checked below.
        QJsonObject approved{{u"subjectId"_s, u"s9"_s}, {u"channel"_s, u"sms"_s}, {u"approved"_s, true}};
        list.append(approved);
        serve(actionOf(u"GENERIC"_s, QJsonObject{{u"recipients"_s, list}}));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve-recipients"_s, envelope(QJsonObject{}));
        auto w = open();
        QVERIFY(shownTexts(w->page).contains(u"4 recipients \u00B7 1 already approved"_s));
        const QList<RecipientCheckboxRow *> rows = w->page->findChildren<RecipientCheckboxRow *>();
        QCOMPARE(rows.size(), 4);
        QAbstractButton *selected = button(w->page, u"Approve selected"_s);
        // With nothing ticked the caption has no count and the button is disabled. The pointer is
        // fetched by caption, and the caption changes with the selection.
        QVERIFY(selected && !selected->isEnabled());
        // An id of "" does not fall back to "id"; an approved one is inert.
        QVERIFY(!rows.at(2)->isEnabled());
        QVERIFY(!rows.at(3)->isEnabled());
        QCOMPARE(rows.at(3)->accessibleName(), u"s9, SMS, already approved"_s);
        // The clicks tick s1, tick s2, untick s1 and tick s1 again. Unticking removes the id and
        // ticking appends it, so the result is s2, s1 and not the order of the list.
        press(rows.at(0));
        press(rows.at(1));
        press(rows.at(0));
        press(rows.at(0));
        QCOMPARE(w->page->selectedRecipientIds(), (QStringList{u"s2"_s, u"s1"_s}));
        QVERIFY(rows.at(0)->isChecked());
        // Checks what a screen reader gets: the row has to report itself as a checkbox and give
        // its ticked state, not just paint it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(rows.at(0));
        QCOMPARE(iface->role(), QAccessible::CheckBox);
        QVERIFY(iface->state().checked);
        press(button(w->page, u"Approve selected (2)"_s));
        QTRY_COMPARE(posts(u"/pending-actions/:id/approve-recipients"_s).size(), 1);
        QCOMPARE(QJsonDocument::fromJson(posts(u"/pending-actions/:id/approve-recipients"_s).first().body).object(),
                 (QJsonObject{{u"recipientIds"_s, QJsonArray{u"s2"_s, u"s1"_s}}}));
        QTRY_VERIFY(hasToast(u"Approved"_s));
        // A successful approval empties the selection; the refused approve-all in the test before
        // this one keeps it.
        QTRY_VERIFY(w->page->selectedRecipientIds().isEmpty());
    }

    // After the approval the selection is empty and the pressed button can no longer keep the
    // focus. Qt then moves focus along the tab chain, and it must end up within the page instead
    // of in the menu.
    void aKeyboardApprovalKeepsTheFocusOnThePage()
    {
        serve(actionOf(u"GENERIC"_s, QJsonObject{{u"recipients"_s, recipients(3)}}));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve-recipients"_s, envelope(QJsonObject{}));
        // The window is put together by hand and not by open(), because another button has to come
        // before the page in the layout.
        auto w = std::make_unique<Window>();
        w->widget->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(&w->scope));
        auto *layout = new QVBoxLayout(w->widget.get());
        OverlayHost::install(w->widget.get());
        // Stands for the shell's menu, which comes first in the window's tab chain.
        auto *menuEntry = new QPushButton(u"Notifications"_s);
        layout->addWidget(menuEntry);
        w->widget->resize(1100, 2400);
        w->page = new PendingActionDetailPage(test::services(), u"pa-9"_s);
        layout->addWidget(w->page);
        w->widget->show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // check at the end would mean nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(w->widget.get()));
        QTRY_VERIFY(w->page->shown() == PendingActionDetailPage::Shown::content);
        press(w->page->findChildren<RecipientCheckboxRow *>().at(0));
        QAbstractButton *approve = button(w->page, u"Approve selected (1)"_s);
        QVERIFY(approve);
        // The button takes the focus as if reached by Tab and is then pressed with Space, which is
        // the path a keyboard user follows. A mouse click would not test the same thing.
        approve->setFocus(Qt::TabFocusReason);
        QTest::keyClick(approve, Qt::Key_Space);
        QTRY_COMPARE(posts(u"/pending-actions/:id/approve-recipients"_s).size(), 1);
        QTRY_VERIFY(hasToast(u"Approved"_s));
        QTRY_VERIFY(!w->page->isSubmitting());
        // Gives focus changes that are queued behind the reload time to happen, so that the check
        // sees where the focus comes to rest.
        QTest::qWait(50);
        QWidget *focused = QApplication::focusWidget();
        // On failure the message names the class and object that took the focus, or "none" if
        // nothing has it.
        QVERIFY2(focused && w->page->isAncestorOf(focused),
                 qPrintable(focused ? QString::fromLatin1(focused->metaObject()->className()) + u" "_s +
                                          focused->objectName()
                                    : u"none"_s));
    }

    void summaryFailuresSendNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("refused") << 500 << QJsonObject{} << u"Could not load the recipient summary"_s;
        // The HTTP status is fine but the body reports no success, which must end the same way as
        // a refused request, with its own wording.
        QTest::newRow("no success") << 200 << QJsonObject{{u"success"_s, false}, {u"data"_s, QJsonObject{}}}
                                    << u"No recipient summary available"_s;
    }
    void summaryFailuresSendNothing()
    {
        QFETCH(int, status);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, toast);
        // Twenty-five recipients are above the limit, so a usable summary would have opened the
        // dialog. Its absence below therefore comes from the failed summary.
        serve(actionOf(u"GENERIC"_s, QJsonObject{{u"recipients"_s, recipients(25)}}));
        m_backend.on(u"GET"_s, u"/pending-actions/:id/recipients-summary"_s, FakeResponse::json(status, answer));
        auto w = open();
        press(button(w->page, u"Approve all"_s));
        QTRY_VERIFY(hasToast(toast));
        QVERIFY(!w->page->isSubmitting());
        QVERIFY(!w->widget->findChild<ElegantDialogFrame *>());
        // The summary comes before the approval, and without it the page must not fall back to
        // sending blindly.
        QVERIFY(posts(u"/pending-actions/:id/approve-all"_s).isEmpty());
    }

    // ---- calendar: owners decide, members see the notice ----

    void calendarButtonsAreForTheOwnerOnly_data()
    {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("status");
        // The owner with a pending action is the one case that gets buttons. The member sees the
        // notice about the leader, and the settled action shows its outcome to the owner without
        // buttons.
        QTest::newRow("owner") << true << u"PENDING"_s;
        QTest::newRow("member") << false << u"PENDING"_s;
        QTest::newRow("settled") << true << u"APPROVED"_s;
    }
    void calendarButtonsAreForTheOwnerOnly()
    {
        QFETCH(bool, owner);
        QFETCH(QString, status);
        setOwner(owner);
        serve(actionOf(u"CALENDAR_CREATE"_s, QJsonObject{}, status));
        auto w = open();
        const QStringList texts = shownTexts(w->page);
        const bool settled = status == u"APPROVED"_s;
        QCOMPARE(texts.contains(u"Create this event"_s), true); // the proposal is always shown
        // button() gives a pointer, and the cast turns it into present or absent for the
        // comparison.
        QCOMPARE(bool(button(w->page, u"Edit on calendar"_s)), owner && !settled);
        QCOMPARE(texts.contains(u"Draft sent to leader for approval"_s), !owner && !settled);
        QCOMPARE(texts.contains(u"This action has been approved"_s), settled);
    }

    void proposeNewTimeTellsAndOpensTheCalendar()
    {
        // This test needs the whole application window, since it follows a route change and the
        // plain window from open() has no router.
        test::AppWindow app;
        serve(actionOf(u"CALENDAR_RSVP"_s, QJsonObject{}));
        QVERIFY(app.open(QSize(1200, 2000)));
        app.router->go(u"/pending-action/pa-9"_s);
        PendingActionDetailPage *page = nullptr;
        // The page is created by the route change, so the test waits for it to exist before it can
        // wait for its content.
        QTRY_VERIFY2((page = app.window->findChild<PendingActionDetailPage *>()), qPrintable(app.router->location()));
        QTRY_VERIFY(page->shown() == PendingActionDetailPage::Shown::content);
        QTRY_VERIFY(button(page, u"Propose new time"_s));
        press(button(page, u"Propose new time"_s));
        // The toast is expected at once, in the same click, while the change of location is given
        // time to happen.
        QVERIFY(hasToast(u"Open the calendar to propose a different time."_s));
        QTRY_COMPARE(app.router->location(), u"/calendar"_s);
    }

    // ---- decision draft ----

    void aDecisionDraftApprovesWithTheChosenOption()
    {
        // The channel has blanks around it and must appear trimmed on its chip. The question
        // offers two options, and the test picks the one that differs from this channel.
        serve(actionOf(
            u"DECISION_DRAFT"_s,
            parse(
                uR"({"draftBody":"**Hi** Lena","channel":" email ","ambiguity":{"question":"How?","options":["email","whatsapp"]}})"_s)));
        approveSucceeds();
        auto w = open();
        // Painted in capitals, named as written.
        QVERIFY(chip(w->page, u"email"_s));
        QCOMPARE(chip(w->page, u"email"_s)->font().capitalization(), QFont::AllUppercase);
        QAbstractButton *approve = button(w->page, u"Approve"_s);
        // An open question blocks the approval until an option is picked.
        QVERIFY(!approve->isEnabled());
        QList<AmbiguityChoiceButton *> options = w->page->findChildren<AmbiguityChoiceButton *>();
        QCOMPARE(options.size(), 2);
        press(options.at(1));
        QVERIFY(options.at(1)->isSelected());
        // The options report "selected" to assistive tools, whereas the recipient rows report
        // "checked". Picking the second one must leave the first unselected.
        QVERIFY(QAccessible::queryAccessibleInterface(options.at(1))->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(options.at(0))->state().selected);
        QVERIFY(approve->isEnabled());
        press(approve);
        QTRY_COMPARE(posts(u"/pending-actions/:id/approve"_s).size(), 1);
        // The body carries the text of the option as chosenChannel, so the answer "whatsapp" goes
        // out and not the draft's own "email".
        QCOMPARE(QJsonDocument::fromJson(posts(u"/pending-actions/:id/approve"_s).first().body).object(),
                 (QJsonObject{{u"chosenChannel"_s, u"whatsapp"_s}}));
        QTRY_VERIFY(hasToast(u"Approved"_s));
    }

    void anUnanswerableQuestionKeepsApproveDisabled_data()
    {
        QTest::addColumn<QString>("ambiguity");
        QTest::addColumn<bool>("card");
        // A question made of blanks hides the card, yet approval stays blocked: the ambiguity
        // object is there and nothing can answer it. The second row shows the card but has no
        // options to pick.
        QTest::newRow("empty question") << uR"({"question":"  ","options":["a"]})"_s << false;
        QTest::newRow("no options") << uR"({"question":"Which?"})"_s << true;
    }
    void anUnanswerableQuestionKeepsApproveDisabled()
    {
        QFETCH(QString, ambiguity);
        QFETCH(bool, card);
        QJsonObject payload{{u"draftBody"_s, u"Hello"_s}, {u"ambiguity"_s, parse(ambiguity)}};
        serve(actionOf(u"DECISION_DRAFT"_s, payload));
        auto w = open();
        QCOMPARE(shownTexts(w->page).contains(u"A quick check first"_s), card);
        QVERIFY(!button(w->page, u"Approve"_s)->isEnabled());
        // Refining stays possible, so the user still has a way on from a draft that cannot be
        // approved.
        QVERIFY(button(w->page, u"Refine"_s)->isEnabled());
    }

    void aNotReadyDecisionDraftStaysPending()
    {
        serve(actionOf(u"DECISION_DRAFT"_s, parse(uR"({"draftBody":"Hello"})"_s)));
        m_backend.on(u"POST"_s, u"/pending-actions/:id/approve"_s, FakeResponse::json(501, QJsonObject{}));
        auto w = open();
        press(button(w->page, u"Approve"_s));
        QTRY_VERIFY(hasToast(u"Not ready to send yet"_s, u"We are still wiring this up. Your draft is saved."_s));
        // The button must come back after the refusal, so that the same draft can be tried again
        // without opening the page anew.
        QTRY_VERIFY(button(w->page, u"Approve"_s)->isEnabled());
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/broadcast/pending-actions/:id"_s).size(), 1);
    }

    void decisionLinksOpenTheDecisionOnce()
    {
        test::AppWindow app;
        // The first id is longer than the link's caption allows and contains a slash. It also
        // appears in both fields, which checks that a decision is listed once.
        serve(actionOf(
            u"DECISION_DRAFT"_s,
            parse(
                uR"({"draftBody":"Hi","decisionId":"dec/123456789012345678901","contributingDecisionIds":["dec/123456789012345678901","d2",7]})"_s)));
        QVERIFY(app.open(QSize(1200, 2000)));
        app.router->go(u"/pending-action/pa-9"_s);
        PendingActionDetailPage *page = nullptr;
        QTRY_VERIFY2((page = app.window->findChild<PendingActionDetailPage *>()), qPrintable(app.router->location()));
        QTRY_VERIFY(page->shown() == PendingActionDetailPage::Shown::content);
        // The links are collected by object name, so the captions can be compared as a whole list,
        // order included.
        QStringList links;
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>(u"decisionDraftLink"_s))
            links << b->text();
        // The primary id first and once; entries that are no text are skipped.
        QCOMPARE(links, (QStringList{u"Decision dec/1234\u2026"_s, u"Decision d2"_s}));
        // The caption keeps the first eight characters, "dec/1234", and adds an ellipsis. The
        // short id d2 is shown whole.
        press(button(page, u"Decision dec/1234\u2026"_s));
        // The slash in the id is escaped as %2F. Left as it is, it would split the id into two
        // path segments. The full id is used here, not the shortened caption.
        QTRY_COMPARE(app.router->location(), u"/decisions/dec%2F123456789012345678901"_s);
    }

    void refineSendsTheInstructionThroughThePromptCall()
    {
        serve(actionOf(u"DECISION_DRAFT"_s, parse(uR"({"draftBody":"Hello"})"_s)));
        // This endpoint answers with a bare text field and not in the envelope that the other
        // routes use.
        m_backend.on(u"POST"_s, u"/dummy/regenerate-pending-action"_s,
                     FakeResponse::json(QJsonObject{{u"text"_s, u"New"_s}}));
        auto w = open();
        press(button(w->page, u"Refine"_s));
        ElegantDialogFrame *frame = dialog(w->widget.get());
        auto *field = frame->findChild<ElegantTextField *>(u"decisionDraftRefineField"_s);
        QVERIFY(field);
        // The blanks around the word check that the instruction is trimmed before it is sent.
        QTest::keyClicks(field->textEdit(), u"  shorter  "_s);
        press(button(frame, u"Send"_s));
        QTRY_COMPARE(posts(u"/dummy/regenerate-pending-action"_s).size(), 1);
        QCOMPARE(QJsonDocument::fromJson(posts(u"/dummy/regenerate-pending-action"_s).first().body).object(),
                 (QJsonObject{{u"pendingActionId"_s, u"pa-9"_s}, {u"prompt"_s, u"shorter"_s}}));
        QTRY_VERIFY(hasToast(u"Updated content"_s));
    }

    // ---- bad input ----

    void aPayloadThatIsNoMapShowsTheEmptyView_data()
    {
        // Each row names a text that its view shows when it has nothing to go on, such as a dash
        // for a missing rating or $0/day for missing amounts.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comment") << u"COMMENT_REPLY"_s << u"(no draft text)"_s;
        QTest::newRow("review") << u"REVIEW_REPLY"_s << u"\u2014"_s;
        QTest::newRow("email") << u"EMAIL_REPLY"_s << u"(no subject)"_s;
        QTest::newRow("calendar") << u"CALENDAR_UPDATE"_s << u"Update event"_s;
        QTest::newRow("conflict") << u"CALENDAR_CONFLICT"_s << u"Calendar conflict"_s;
        QTest::newRow("invite") << u"CALENDAR_RSVP"_s << u"Calendar invite"_s;
        QTest::newRow("shift") << u"BUDGET_SHIFT"_s << u"Budget shift"_s;
        QTest::newRow("spend") << u"AD_SPEND_CHANGE"_s << u"$0/day"_s;
        QTest::newRow("draft") << u"DECISION_DRAFT"_s << u"(no draft body)"_s;
    }
    void aPayloadThatIsNoMapShowsTheEmptyView()
    {
        QFETCH(QString, type);
        QFETCH(QString, expected);
        // A string, an array and a number stand for payloads of the wrong shape. Each gets a
        // window of its own, which is destroyed at the end of the pass, and serve() is called
        // again before the next one opens.
        for (const QJsonValue &bad : {QJsonValue(u"text"_s), QJsonValue(QJsonArray{1, 2}), QJsonValue(3)}) {
            serve(actionOf(type, bad));
            auto w = open();
            QVERIFY2(shownTexts(w->page).contains(expected), qPrintable(shownTexts(w->page).join(u'|')));
        }
    }
};

// Called from main() after the QApplication exists, which the widgets need. The result is nonzero
// when a test fails.
int runPendingActionViewsTest(int argc, char *argv[])
{
    PendingActionViewsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pending_action_views.moc"
