/*
 * Drives the decisions list page and the decision detail page as a user would, with real clicks
 * and keys in a shown window, and checks both the widgets and the HTTP requests that result. Each
 * UI test first registers routes on the shared fake backend, then builds a Window, whose router
 * creates the pages that load from those routes. Helpers wait for a page, card, menu or dialog to
 * appear before acting on it, since loading and animation run through the event loop. Label,
 * schedule and date formatting are checked separately as data tables that need no window. Routes,
 * recorded requests and toasts are shared by all tests and wiped before each run, so routes must
 * be set before the window is made.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "features/decisions/action_row.h"
#include "features/decisions/decision_card.h"
#include "features/decisions/decision_detail_page.h"
#include "features/decisions/decision_option_sheet.h"
#include "features/decisions/decisions_page.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_base.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/chat/floating_composer_session.h"
#include "test_env.h"
#include "test_widgets.h"
#include "utils/cron_label.h"
#include "utils/decision_display_utils.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// Builds one option in the JSON shape the backend uses. Tests serve it and also compare request
// bodies with it; QJsonObject equality covers the whole key set, so a missing or additional key in
// a body fails the comparison.
QJsonObject option(const QString &id, const QString &prose, int relevance, int order)
{
    return QJsonObject{{u"id"_s, id}, {u"prose"_s, prose}, {u"relevanceScore"_s, relevance}, {u"sortOrder"_s, order}};
}

// Ids a1 to a3 carry relevance 9, 6 and 3 with sort orders 0, 1 and 2. The values differ in each
// field, so after a move or removal a test can tell whether relevance travelled with its option
// while the order was renumbered.
QJsonArray threeOptions()
{
    return QJsonArray{option(u"a1"_s, u"Surface immediately"_s, 9, 0), option(u"a2"_s, u"Draft a reply"_s, 6, 1),
                      option(u"a3"_s, u"Add it to the brief"_s, 3, 2)};
}

// A complete rule with defaults that many tests count on: priority HIGH, 12 triggers, one provider
// and two subjects bound, three options. Changing a default here shifts expected texts elsewhere,
// such as "12 fired" and "2 subjects".
QJsonObject decisionJson(const QString &id, const QString &condition, const QString &status = u"ACTIVE"_s,
                         const QJsonObject &extra = {})
{
    QJsonObject json{{u"id"_s, id},
                     {u"condition"_s, condition},
                     {u"action"_s, u"Tell me"_s},
                     {u"description"_s, u"A rule"_s},
                     {u"status"_s, status},
                     {u"priority"_s, u"HIGH"_s},
                     {u"triggerCount"_s, 12},
                     {u"createdAt"_s, u"2026-01-02T08:00:00Z"_s},
                     {u"updatedAt"_s, u"2026-01-03T08:00:00Z"_s},
                     {u"boundTo"_s, QJsonArray{u"provider:google_news"_s, u"subject:s1"_s, u"subject:s2"_s}},
                     {u"actions"_s, threeOptions()}};
    // Inserting an existing key replaces its value, so extra overrides the defaults. Passing an
    // empty "actions" array, for instance, gives a rule with no options instead of the usual
    // three.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// Wraps a payload in the status and data envelope that successful replies share. Error replies in
// the tests are built by hand, because they carry a message and an HTTP status instead.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// One page of the list reply. With the default arguments it says that page 1 is also the last, so
// the list has no reason to ask for more; hasNext makes totalPages one higher than page. The total
// counts just the rows passed in.
FakeResponse pageOf(const QList<QJsonObject> &decisions, int page = 1, bool hasNext = false)
{
    QJsonArray items;
    for (const QJsonObject &d : decisions)
        items.append(d);
    return success(QJsonObject{{u"items"_s, items},
                               {u"pagination"_s, QJsonObject{{u"page"_s, page},
                                                             {u"limit"_s, 25},
                                                             {u"total"_s, int(decisions.size())},
                                                             {u"totalPages"_s, hasNext ? page + 1 : page},
                                                             {u"hasNext"_s, hasNext},
                                                             {u"hasPrevious"_s, page > 1}}}});
}

// Collects the titles of the toasts queued at this moment. Tests poll it, since a toast is queued
// when a reply has been handled and not when the button is clicked.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

// Finds the first visible button below root whose text or accessible name matches exactly, which
// also reaches icon buttons without text. It returns null rather than failing, so callers can poll
// it while a page is still being built.
QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

// Hidden rows are skipped, so a menu that is closed but still in the widget tree adds nothing to
// the result.
QStringList menuLabels(QWidget *window)
{
    QStringList out;
    for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible())
            out.append(row->item().label);
    }
    return out;
}

// Waits up to three seconds for a visible menu row with this label and clicks it. False means that
// the row never showed; wrap the call in QVERIFY so that the test stops there.
bool chooseFromMenu(QWidget *window, const QString &label)
{
    ElegantPopupMenuRow *row = nullptr;
    // The predicate stores its match in the captured row, so the click below uses the same widget
    // that ended the wait.
    const auto find = [&] {
        for (ElegantPopupMenuRow *r : window->findChildren<ElegantPopupMenuRow *>()) {
            if (r->isVisible() && r->item().label == label)
                row = r;
        }
        return row != nullptr;
    };
    if (!QTest::qWaitFor(find, 3000))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

// Presses `answer` in the confirmation dialog once it shows.
bool answerDialog(QWidget *window, const QString &answer)
{
    // Two waits follow one another: first for the dialog frame, then for the button inside it.
    // Searching within the dialog matters because a button elsewhere in the window may have the
    // same name, and because the frame can exist before its buttons are visible.
    ElegantDialogFrame *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = window->findChild<ElegantDialogFrame *>()) != nullptr; }, 3000))
        return false;
    QAbstractButton *button = nullptr;
    if (!QTest::qWaitFor([&] { return (button = buttonNamed(dialog, answer)) != nullptr; }, 3000))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// The options array of a write as it was sent. A body without "actions" gives an empty array, so
// comparisons against expected options fail cleanly instead of crashing.
QJsonArray putActions(const FakeRequest &request) { return request.jsonObject().value(u"actions"_s).toArray(); }

// A window with the root models, an overlay host and a router over the decision pages.
struct Window {
    // Members are destroyed in reverse order: the router goes first, then the scope, then the
    // host. The router is also a child of the host, and deleting it first through the unique_ptr
    // takes it off the host's child list, so it isn't deleted twice. Keep this order.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    explicit Window(const QString &location = u"/decisions"_s, QSize size = QSize(1100, 900))
    {
        host.resize(size);
        // The scope is attached to the host before the router exists, so it is already in place
        // when pages are created below the host.
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/decisions"_s,
                                  [](const RouterState &) -> QWidget * { return new DecisionsPage(test::services()); }),
            RouteDefinition::page(u"/decisions/:id"_s,
                                  [](const RouterState &s) -> QWidget * {
                                      // The id comes from the path, so opening "/decisions/d1"
                                      // builds a detail page for "d1".
                                      return new DecisionDetailPage(test::services(), s.pathParameter(u"id"_s));
                                  }),
            RouteDefinition::page(u"/decisions/:id/edit"_s,
                                  [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        // Starting at a detail location lets a test open that page directly, without going through
        // the list and without needing a route for the list.
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
        host.show();
    }
    // Gives the front page as the wanted type, or null when another kind of page is in front.
    // Polling it therefore waits for a navigation to finish.
    template <typename P>
    P *current() const
    {
        return qobject_cast<P *>(router->currentPage());
    }
};

} // namespace

// Holds the fake backend and the recording UI host for the whole run; the windows are local to
// each test. Each private slot is a test, and a slot ending in _data fills the rows that the slot
// of the same base name runs through.
class DecisionsPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

    // Waits until the list page is in front and its first load has ended, whether with rows, empty
    // or failed. Callers check the resulting state themselves.
    DecisionsPage *openList(Window &w)
    {
        DecisionsPage *page = nullptr;
        // QTRY_VERIFY leaves the enclosing function with a plain return, which wouldn't compile in
        // one that returns a pointer. The void lambda takes that return; a failed wait is still
        // recorded against the test.
        [&] {
            QTRY_VERIFY((page = w.current<DecisionsPage>()));
            QTRY_VERIFY(page->model().state() != ListModelBase::State::loadingFirstPage);
        }();
        return page;
    }

    // Opens the card for this rule if needed and waits until its first option row is visible. It
    // needs a rule with at least one option; with none, the last wait would time out.
    DecisionCard *expandedCard(DecisionsPage *page, const QString &id)
    {
        DecisionCard *card = nullptr;
        [&] {
            QTRY_VERIFY((card = page->cardFor(id)));
            // A click on the header toggles the card, so clicking one that is already open would
            // close it.
            if (!card->accordion()->isExpanded())
                QTest::mouseClick(card->accordion()->headerButton(), Qt::LeftButton);
            // The card is looked up by id again on each poll instead of trusting the earlier
            // pointer, so the check holds for whichever widget now stands for the rule.
            QTRY_VERIFY((card = page->cardFor(id)) && card->accordion()->isExpanded());
            QTRY_VERIFY(!card->actionRows().isEmpty() && card->actionRows().first()->isVisible());
        }();
        return card;
    }

    // Waits until the detail page has left its loading state. Content and notFound both end the
    // wait, so a test must check which one it got.
    DecisionDetailPage *openDetail(Window &w)
    {
        DecisionDetailPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.current<DecisionDetailPage>()));
            QTRY_VERIFY(page->shown() != DecisionDetailPage::Shown::loading);
        }();
        return page;
    }

    // The row's menu through its button, then the entry.
    bool pickFromRow(Window &w, ActionRow *row, const QString &label)
    {
        // A missing row or a row without a menu gives false, which the caller's QVERIFY reports,
        // rather than a click on a null widget.
        if (!row || !row->menuButton())
            return false;
        QTest::mouseClick(row->menuButton(), Qt::LeftButton);
        return chooseFromMenu(&w.host, label);
    }

private Q_SLOTS:
    // Runs once, before all the tests. The signed-in session and the link to the fake backend last
    // for the whole run, and each test then sets just its own routes.
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // The recording host is a member of this object, so the global pointer is cleared before the
    // object goes away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Qt Test calls init before each test and before each data row. Without these resets a
        // request count would include earlier rows, and a leftover "Saved" toast would satisfy a
        // wait at once.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- labels ----

    void scopeLabels_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << QStringList() << u"All activity"_s;
        // Both tags are ignored: the prefix scope: isn't a known form, and Provider: with a
        // capital isn't taken for provider:. With nothing left, the label is the same as for no
        // tags.
        QTest::newRow("only unknown forms") << QStringList{u"scope:reviews"_s, u"Provider:x"_s} << u"All activity"_s;
        // The content layer tag overrides the goal and the subject beside it, wherever it stands
        // in the list.
        QTest::newRow("whole content wins")
            << QStringList{u"goal:g1"_s, u"content.layer3"_s, u"subject:s"_s} << u"All content"_s;
        QTest::newRow("pipeline layer") << QStringList{u"twitter.layer2"_s} << u"Twitter"_s;
        // The name before the layer suffix is put in lower case, its underscore becomes a blank
        // and just the first letter is raised. Provider names differ: there each word gets a
        // capital.
        QTest::newRow("pipeline layer, other name") << QStringList{u"META_ADS.layer3"_s} << u"Meta ads"_s;
        QTest::newRow("schedule") << QStringList{u"kind:CLOCK"_s} << u"On a schedule"_s;
        QTest::newRow("provider") << QStringList{u"provider:google_news"_s} << u"Google News"_s;
        QTest::newRow("keyword") << QStringList{u"keyword:price cut"_s} << u"\"price cut\" mentions"_s;
        QTest::newRow("one subject") << QStringList{u"subject:a"_s} << u"1 subject"_s;
        // Goals aren't counted. Both give the same label, which appears once, whereas two subjects
        // or two connections give a number.
        QTest::newRow("two goals, one label") << QStringList{u"goal:a"_s, u"goal:b"_s} << u"Goal-linked"_s;
        // Counts are kept per kind and joined with a plus sign: two subject tags and one vendor
        // tag become "2 subjects + 1 connection".
        QTest::newRow("subjects and a connection")
            << QStringList{u"subject:a"_s, u"subject:b"_s, u"vendor:v"_s} << u"2 subjects + 1 connection"_s;
        QTest::newRow("two connections") << QStringList{u"vendor:a"_s, u"vendor:b"_s} << u"2 connections"_s;
        // These two tags merge into one phrase instead of being joined with a plus sign. VIP is in
        // capitals here, and the result is the same wording that the pipeline form gives further
        // down.
        QTest::newRow("inbox and important people")
            << QStringList{u"tag:messaging"_s, u"tag:VIP"_s} << u"Inbox messages from important people"_s;
        QTest::newRow("inbox alone") << QStringList{u"tag:messaging"_s} << u"Your inbox"_s;
        QTest::newRow("other topic") << QStringList{u"tag:Private-Hire"_s} << u"private hire"_s;
        // Words are split at the hyphen and also at the capital inside leadCapture, which gives
        // three words from two parts.
        QTest::newRow("schema") << QStringList{u"schema:leadCapture-form"_s} << u"Lead Capture Form"_s;
        QTest::newRow("pipeline VIP") << QStringList{u"pipeline:VIP"_s} << u"important people"_s;
        QTest::newRow("pipeline other") << QStringList{u"pipeline:stock_levels"_s} << u"Stock Levels"_s;
        // At most two labels are written out. Four tags give four labels here, so the first two
        // show and the other two become "+2 more".
        QTest::newRow("four labels") << QStringList{u"kind:CLOCK"_s, u"provider:x"_s, u"keyword:k"_s, u"goal:g"_s}
                                     << u"On a schedule + X +2 more"_s;
        QTest::newRow("three labels") << QStringList{u"kind:CLOCK"_s, u"provider:x"_s, u"subject:s"_s}
                                      << u"On a schedule + X +1 more"_s;
    }
    void scopeLabels()
    {
        // QFETCH reads the columns of the current row by name and type, and QTEST compares the
        // result with the column named in its second argument. Column names must match those in
        // the _data slot exactly.
        QFETCH(QStringList, tags);
        QTEST(decisionScopeLabel(tags), "label");
    }

    void importanceAndActionLabels_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("relevance");
        QTest::addColumn<QString>("firstProse"); // "-": no options
        QTest::addColumn<QString>("importance"); // empty: none
        QTest::addColumn<QString>("action");
        const int low = int(DecisionPriority::LOW);
        const int high = int(DecisionPriority::HIGH);
        const int critical = int(DecisionPriority::CRITICAL);
        // A layer2 tag silences the rule: there is no importance at all despite CRITICAL and
        // relevance 9, and the action text ignores the "Tell me" option.
        QTest::newRow("quiet layer") << QStringList{u"twitter.layer2"_s} << critical << 9 << u"Tell me"_s << QString()
                                     << u"Filter these out quietly"_s;
        // With a layer3 tag the relevance decides and the priority is ignored. LOW with 8 gives
        // Important, LOW with 9 gives Critical, and CRITICAL with 6 gives Routine. The capitals in
        // the prose show that known phrases match in any case.
        QTest::newRow("layer 3, 8") << QStringList{u"news.layer3"_s} << low << 8 << u"SURFACE IMMEDIATELY"_s
                                    << u"Important"_s << u"Alert you right away"_s;
        QTest::newRow("layer 3, 9") << QStringList{u"news.layer3"_s} << low << 9 << u"surface for intel review"_s
                                    << u"Critical"_s << u"Flag it for your review"_s;
        QTest::newRow("layer 3, 6") << QStringList{u"news.layer3"_s} << critical << 6 << u"-"_s << u"Routine"_s
                                    << u"Watch quietly"_s;
        // Without a layer tag the priority decides, so LOW stays Routine even with relevance 9.
        // Prose made of blanks counts as no option and falls back to "Watch quietly".
        QTest::newRow("low") << QStringList() << low << 9 << u"   "_s << u"Routine"_s << u"Watch quietly"_s;
        // Prose that isn't a known phrase is shown as written, with the blanks around it cut and
        // the first letter raised.
        QTest::newRow("high") << QStringList() << high << 1 << u"  draft a reply  "_s << u"Important"_s
                              << u"Draft a reply"_s;
        QTest::newRow("critical") << QStringList() << critical << 1 << u"call me"_s << u"Critical"_s << u"Call me"_s;
    }
    void importanceAndActionLabels()
    {
        QFETCH(QStringList, tags);
        QFETCH(int, priority);
        QFETCH(int, relevance);
        QFETCH(QString, firstProse);
        QFETCH(QString, importance);
        QList<DecisionAction> options;
        // A second option is always added after the one under test, so a label taken from the
        // wrong option would read "Second". The dash stands for an empty list, which blank prose
        // couldn't express because that is a case of its own.
        if (firstProse != u"-")
            options = {DecisionAction{u"a"_s, firstProse, 5, 0}, DecisionAction{u"b"_s, u"second"_s, 5, 1}};
        // The importance is optional; value_or turns "none" into an empty string so that it can be
        // compared with the empty column.
        QCOMPARE(decisionImportanceLabel(tags, DecisionPriority(priority), relevance).value_or(QString()), importance);
        QTEST(decisionActionLabel(options, tags), "action");
    }

    void cronLabels_data()
    {
        QTest::addColumn<QString>("cron");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        // A recognised schedule has an empty tooltip, while a custom one shows its expression
        // there. Blanks around the fields don't prevent a match.
        QTest::newRow("monday, blanks around") << u"  0 8 * * 1 "_s << u"Monday mornings"_s << QString();
        QTest::newRow("9 on monday") << u"0 9 * * 1"_s << u"Monday mornings"_s << QString();
        // Same time as the row above but on another weekday: Monday has a label of its own and
        // Tuesday hasn't, so this falls through to the custom form.
        QTest::newRow("9 on tuesday") << u"0 9 * * 2"_s << u"Custom schedule"_s << u"0 9 * * 2"_s;
        QTest::newRow("first of the month") << u"0 8 1 * *"_s << u"First of the month"_s << QString();
        QTest::newRow("mid-month") << u"0 9 15 * *"_s << u"Mid-month"_s << QString();
        // This row and the next pin times that count as morning, 06:30 and 11:59. The rows at
        // 04:00 and 12:00 lie outside, so noon is already custom.
        QTest::newRow("daily morning, blanks inside") << u"30  6 * *  *"_s << u"Every morning"_s << QString();
        QTest::newRow("daily at 11:59") << u"59 11 * * *"_s << u"Every morning"_s << QString();
        QTest::newRow("daily at 22:30") << u"30 22 * * *"_s << u"Custom schedule"_s << u"30 22 * * *"_s;
        QTest::newRow("daily at 04:00") << u"0 4 * * *"_s << u"Custom schedule"_s << u"0 4 * * *"_s;
        QTest::newRow("daily at 12:00") << u"0 12 * * *"_s << u"Custom schedule"_s << u"0 12 * * *"_s;
        QTest::newRow("every five minutes") << u"*/5 * * * *"_s << u"Custom schedule"_s << u"*/5 * * * *"_s;
        // An expression needs exactly five fields to be recognised. The tooltip still shows what
        // was given, with the outer blanks cut: " 0 8 * * " becomes "0 8 * *".
        QTest::newRow("four fields") << u" 0 8 * * "_s << u"Custom schedule"_s << u"0 8 * *"_s;
        QTest::newRow("six fields") << u"0 0 8 * * *"_s << u"Custom schedule"_s << u"0 0 8 * * *"_s;
    }
    void cronLabels()
    {
        QFETCH(QString, cron);
        QTEST(cronToLabel(cron), "label");
        QTEST(cronTooltip(cron), "tooltip");
    }

    // Labels are worked out again only when what they read changes.
    void labelCacheFollowsTheDecision()
    {
        // The same rule is asked for three times with something changed each time: first the
        // priority, then the options shown. Each answer must follow the change although the id
        // stays the same.
        DecisionLabelCache cache;
        Decision d;
        d.id = u"d"_s;
        d.priority = DecisionPriority::LOW;
        QCOMPARE(cache.labelsFor(d, {}).importance, std::optional<QString>(u"Routine"_s));
        d.priority = DecisionPriority::CRITICAL;
        QCOMPARE(cache.labelsFor(d, {}).importance, std::optional<QString>(u"Critical"_s));
        const QList<DecisionAction> shown{DecisionAction{u"a"_s, u"surface immediately"_s, 5, 0}};
        QCOMPARE(cache.labelsFor(d, shown).action, u"Alert you right away"_s);
        // Three different inputs for one id leave one entry, so a changed rule replaces its cached
        // labels instead of adding to them.
        QCOMPARE(cache.size(), 1);
    }

    // ---- the list ----

    void cardShowsItsFacts()
    {
        // The two rules are opposites. The first takes the defaults and shows all its facts; the
        // second is quiet, completed and never fired, so its importance and its fired chip must be
        // absent.
        m_backend.on(u"GET"_s, u"/decisions"_s,
                     pageOf({decisionJson(u"d1"_s, u"A competitor cuts prices"_s),
                             decisionJson(u"d2"_s, u"Quiet news"_s, u"COMPLETED"_s,
                                          {{u"boundTo"_s, QJsonArray{u"news.layer2"_s}}, {u"triggerCount"_s, 0}})}));
        Window w;
        DecisionsPage *page = openList(w);
        DecisionCard *card = nullptr;
        QTRY_VERIFY((card = page->cardFor(u"d1"_s)));
        // Traced from the defaults: the provider tag gives the first label, the two subject tags
        // give "2 subjects", HIGH gives Important, and the first option "Surface immediately"
        // gives the alert text.
        QCOMPARE(card->factValue(u"SOURCE"_s)->text(), u"Google News + 2 subjects"_s);
        QCOMPARE(card->factValue(u"IMPORTANCE"_s)->text(), u"Important"_s);
        QCOMPARE(card->factValue(u"WHAT I'LL DO"_s)->text(), u"Alert you right away"_s);
        QCOMPARE(card->firedChip()->label(), u"12 fired"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(card->accordion()->headerButton())->text(QAccessible::Name),
                 u"A competitor cuts prices"_s);
        // The header opens and closes the card: a toggle, checked while open.
        QCOMPARE(QAccessible::queryAccessibleInterface(card->accordion()->headerButton())->role(),
                 QAccessible::CheckBox);

        DecisionCard *quiet = page->cardFor(u"d2"_s);
        QVERIFY(quiet);
        QVERIFY(!quiet->factValue(u"IMPORTANCE"_s));
        QCOMPARE(quiet->factValue(u"WHAT I'LL DO"_s)->text(), u"Filter these out quietly"_s);
        QVERIFY(!quiet->firedChip());
        // A completed rule reads as paused in the header name, as it does in the page's snapshot
        // summary.
        QCOMPARE(DecisionCard::headerName(quiet->decision()), u"Quiet news  (paused)"_s);
        // Its first accessible action opens and closes it, as a click does.
        for (const bool open : {true, false}) {
            // The accessible interface is fetched anew in each round, because the card is looked
            // up again after each toggle and the interface belongs to its header button.
            QAccessibleInterface *header = QAccessible::queryAccessibleInterface(quiet->accordion()->headerButton());
            header->actionInterface()->doAction(header->actionInterface()->actionNames().first());
            QTRY_VERIFY((quiet = page->cardFor(u"d2"_s)) && quiet->accordion()->isExpanded() == open);
            QCOMPARE(QAccessible::queryAccessibleInterface(quiet->accordion()->headerButton())->state().checked, open);
        }

        card = expandedCard(page, u"d1"_s);
        QCOMPARE(card->actionRows().size(), 3);
        // Row 1 is the second option, with relevance 6. Its menu on the list offers editing and
        // removal; the tooltip on the detail page also names reordering.
        QCOMPARE(card->actionRows().at(1)->relevanceChip()->label(), u"Relevance 6/10"_s);
        QCOMPARE(card->actionRows().at(1)->menuButton()->toolTip(), u"Edit or remove"_s);
    }

    // Removing the second option sends the other two renumbered; a failure brings all three back.
    void removingAnOption_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("stored") << 200;
        QTest::newRow("server error") << 500;
    }
    void removingAnOption()
    {
        QFETCH(int, status);
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({decisionJson(u"d1"_s, u"A competitor cuts prices"_s)}));
        // The reply repeats the options it was sent, as a server that stored them would. The 200
        // ms delay leaves time to check the page while the save is still running.
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [status](const FakeRequest &r) {
            if (status != 200)
                return FakeResponse::json(status, QJsonObject{{u"message"_s, u"down"_s}}).withDelay(200);
            return success(decisionJson(u"d1"_s, u"A competitor cuts prices"_s, u"ACTIVE"_s,
                                        {{u"actions"_s, putActions(r)}}))
                .withDelay(200);
        });
        Window w;
        DecisionsPage *page = openList(w);
        DecisionCard *card = expandedCard(page, u"d1"_s);
        QVERIFY(pickFromRow(w, card->actionRows().at(1), u"Remove"_s));
        QVERIFY(answerDialog(&w.host, u"Remove"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
        const FakeRequest put = m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).first();
        QCOMPARE(put.path, u"/decisions/d1"_s);
        // The third option moves from sort order 2 to 1, while its id and its relevance 3 stay as
        // they were.
        const QJsonArray expected{option(u"a1"_s, u"Surface immediately"_s, 9, 0),
                                  option(u"a3"_s, u"Add it to the brief"_s, 3, 1)};
        QCOMPARE(putActions(put), expected);
        // Shown at once, and the card takes no other removal while this one is saved.
        QCOMPARE(page->shownActions(page->model().loadedRows().first()).size(), 2);
        // This must be checked before the delayed reply arrives; it marks the rule as busy, and
        // the disabled menu below follows from that.
        QVERIFY(page->isRemoving(u"d1"_s));
        card = page->cardFor(u"d1"_s);
        QVERIFY(card && !card->actionRows().first()->menuButton()->isEnabled());

        // Ends for both outcomes. From here on the two rows differ: a stored removal keeps two
        // options, a refused one returns to three.
        QTRY_VERIFY(!page->isRemoving(u"d1"_s));
        if (status == 200) {
            QTRY_VERIFY(toastTitles().contains(u"Response removed"_s));
            QCOMPARE(page->shownActions(page->model().loadedRows().first()).size(), 2);
        } else {
            QTRY_VERIFY(toastTitles().contains(u"Couldn't remove"_s));
            QCOMPARE(page->shownActions(page->model().loadedRows().first()).size(), 3);
            // The page's data is back to three already; this waits for the card's own rows to be
            // rebuilt from it.
            QTRY_VERIFY((card = page->cardFor(u"d1"_s)) && card->actionRows().size() == 3);
        }
        // Counted again at the end, so a refused write that was quietly sent a second time would
        // fail here.
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
    }

    void cancellingTheRemovalSendsNothing()
    {
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({decisionJson(u"d1"_s, u"A competitor cuts prices"_s)}));
        Window w;
        DecisionsPage *page = openList(w);
        DecisionCard *card = expandedCard(page, u"d1"_s);
        QVERIFY(pickFromRow(w, card->actionRows().at(0), u"Remove"_s));
        QVERIFY(answerDialog(&w.host, u"Cancel"_s));
        QTRY_VERIFY(!w.host.findChild<ElegantDialogFrame *>());
        // That something doesn't happen can't be polled for, so the event loop runs a little
        // longer to let an unwanted request show up before the check.
        QTest::qWait(50);
        QVERIFY(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).isEmpty());
        QCOMPARE(page->shownActions(page->model().loadedRows().first()).size(), 3);
    }

    // The search reads loaded conditions only; nothing is sent.
    void searchAndFilter()
    {
        // The second rule has "competitor" in its description and not in its condition, so a
        // search that read descriptions would find two rows instead of one.
        m_backend.on(u"GET"_s, u"/decisions"_s, [](const FakeRequest &r) {
            if (r.queryValue(u"status"_s) == u"ARCHIVED")
                return pageOf({});
            return pageOf(
                {decisionJson(u"d1"_s, u"A Competitor cuts prices"_s),
                 decisionJson(u"d2"_s, u"Rain after five"_s, u"ACTIVE"_s, {{u"description"_s, u"competitor"_s}})});
        });
        Window w;
        DecisionsPage *page = openList(w);
        QVERIFY(page->controlsVisible());
        QLineEdit *search = page->controls()->searchField()->lineEdit();
        QCOMPARE(search->accessibleName(), u"Search your rules"_s);
        // The number of list requests is taken before typing and compared after both searches,
        // which proves that searching works on loaded rows.
        const qsizetype loads = m_backend.requestsTo(u"GET"_s, u"/decisions"_s).size();
        // The blanks around the word and its small c, against "Competitor" in the rule, check that
        // the search trims its text and ignores case.
        QTest::keyClicks(search, u"  competitor "_s);
        QTRY_COMPARE(page->model().count(), 1);
        QCOMPARE(page->model().rowAt(0).id, u"d1"_s);
        QVERIFY(!page->showsNoMatch());
        search->clear();
        QTest::keyClicks(search, u"snow"_s);
        QTRY_VERIFY(page->showsNoMatch());
        QCOMPARE(page->noMatchText()->text(), u"Nothing matches your search."_s);
        // The model's count follows the search while loadedRows keeps all that was fetched:
        // nothing matches "snow", yet two rows are still loaded.
        QCOMPARE(page->model().loadedRows().size(), 2);
        search->clear();
        QTRY_VERIFY(!page->showsNoMatch());
        QCOMPARE(page->model().count(), 2);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions"_s).size(), loads);

        // The status filter goes to the server; an empty answer offers to show all rules again.
        page->controls()->openFilter(0);
        QTRY_COMPARE(menuLabels(&w.host), (QStringList{u"All"_s, u"Active"_s, u"Paused"_s, u"Archived"_s}));
        QVERIFY(chooseFromMenu(&w.host, u"Archived"_s));
        QTRY_COMPARE(page->model().state(), ListModelBase::State::empty);
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions"_s).last().queryValue(u"status"_s), u"ARCHIVED"_s);
        QCOMPARE(page->statusLabel(), u"Archived"_s);
        // The controls stay although the list is empty, since the user needs them to undo the
        // filter. An empty list without a filter hides them.
        QVERIFY(page->controlsVisible());
        QCOMPARE(page->emptyTitle()->text(), u"No rules match this filter"_s);
        // Text is typed while the filtered list is empty so that the button has two things to
        // reset. If it cleared just the filter, "rain" would still narrow the list to one rule and
        // the count of two below would fail.
        QTest::keyClicks(search, u"rain"_s);
        QTRY_VERIFY(page->emptyButton()->isVisible());
        QCOMPARE(page->emptyButton()->text(), u"Show all rules"_s);
        QTest::mouseClick(page->emptyButton(), Qt::LeftButton);
        QTRY_COMPARE(page->model().count(), 2);
        QCOMPARE(search->text(), QString());
        QCOMPARE(page->statusFilter(), std::nullopt);
        QVERIFY(m_backend.requestsTo(u"GET"_s, u"/decisions"_s).last().queryValue(u"status"_s).isEmpty());
    }

    // A first page asked for under the filter before arrives late and is dropped.
    void aStaleFirstPageIsIgnored()
    {
        // Each status gets its own rule, so the id of the row shows which reply the list ended up
        // with. The reply for PAUSED is held back for 400 ms so that it arrives after the one for
        // ACTIVE.
        m_backend.on(u"GET"_s, u"/decisions"_s, [](const FakeRequest &r) {
            const QString status = r.queryValue(u"status"_s);
            if (status == u"PAUSED")
                return pageOf({decisionJson(u"p1"_s, u"Paused one"_s, u"PAUSED"_s)}).withDelay(400);
            if (status == u"ACTIVE")
                return pageOf({decisionJson(u"a1"_s, u"Active one"_s)});
            return pageOf({decisionJson(u"d1"_s, u"Any one"_s)});
        });
        Window w;
        DecisionsPage *page = openList(w);
        QTRY_VERIFY(page->controls()->isVisible());
        page->controls()->openFilter(0);
        QVERIFY(chooseFromMenu(&w.host, u"Paused"_s));
        // The request for the paused rules must have gone out before the filter changes again;
        // otherwise there would be no late reply to ignore.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions"_s).size(), 2);
        page->controls()->openFilter(0);
        QVERIFY(chooseFromMenu(&w.host, u"Active"_s));
        // While a load runs there may be no rows yet. value(0) then gives an empty rule and the
        // poll goes on, where first() would need a row to exist.
        QTRY_COMPARE(page->model().loadedRows().value(0).id, u"a1"_s);
        // Longer than the 400 ms delay, so the late reply has come in by the time the rows are
        // checked again.
        QTest::qWait(600);
        QCOMPARE(page->model().loadedRows().size(), 1);
        QCOMPARE(page->model().loadedRows().first().id, u"a1"_s);
        QCOMPARE(page->statusLabel(), u"Active"_s);
    }

    void addRuleSeedsTheComposer()
    {
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({decisionJson(u"d1"_s, u"A rule"_s)}));
        Window w;
        openList(w);
        QAbstractButton *add = nullptr;
        QTRY_VERIFY((add = buttonNamed(&w.host, u"Add a rule"_s)));
        FloatingComposerSession &session = w.scope.floatingComposer();
        // The focus count and the number of requests are taken just before the click, so the
        // checks measure what the click alone did: one more focus request, a prefilled draft and
        // no network traffic.
        const int focus = session.focusRequests();
        const qsizetype sent = m_backend.requests().size();
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(session.draft(), u"I'd like to add a decision — "_s);
        QCOMPARE(session.focusRequests(), focus + 1);
        QTest::qWait(50);
        QCOMPARE(m_backend.requests().size(), sent);
    }

    void emptyListHidesTheControls()
    {
        // No filter is set here, so the empty state invites the user to add a rule. With a filter
        // set the same empty reply gives other wording and keeps the controls.
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({}));
        Window w;
        DecisionsPage *page = openList(w);
        QVERIFY(!page->controlsVisible());
        QCOMPARE(page->emptyTitle()->text(), u"You haven't set any rules yet"_s);
        QTRY_VERIFY(page->emptyButton()->isVisible());
        QCOMPARE(page->emptyButton()->text(), u"Add a rule"_s);
        QCOMPARE(page->snapshot().modules.first().summary, std::optional<QString>(u"No decisions yet."_s));
        QCOMPARE(page->snapshot().modules.first().itemCount, 0);
    }

    // Everything loaded is told, whatever the search shows; completed counts as paused.
    void theSnapshot()
    {
        m_backend.on(u"GET"_s, u"/decisions"_s,
                     pageOf({decisionJson(u"d1"_s, u"One"_s), decisionJson(u"d2"_s, u"Two"_s),
                             decisionJson(u"d3"_s, u"Three"_s, u"COMPLETED"_s)}));
        Window w;
        DecisionsPage *page = openList(w);
        // The search leaves one row on the page, yet the snapshot must still list three rules and
        // summarise them as "2 active, 1 paused".
        QTest::keyClicks(page->controls()->searchField()->lineEdit(), u"one"_s);
        QTRY_COMPARE(page->model().count(), 1);
        const ScreenSnapshot snapshot = page->snapshot();
        QCOMPARE(snapshot.source, u"decisions.list"_s);
        const ScreenSnapshotModule &module = snapshot.modules.first();
        QCOMPARE(module.moduleId, u"decisions.list"_s);
        QCOMPARE(module.title, u"Decisions"_s);
        QCOMPARE(module.itemCount, 3);
        QCOMPARE(module.summary, std::optional<QString>(u"2 active, 1 paused"_s));
        const QJsonArray items = module.envelope.value(u"decisions"_s).toArray();
        QCOMPARE(items.size(), 3);
        // The whole object is compared, so each rule carries exactly these four fields; adding its
        // options or its description would fail. The status stays COMPLETED here although the
        // summary counts it as paused.
        QCOMPARE(items.at(2).toObject(), (QJsonObject{{u"id"_s, u"d3"_s},
                                                      {u"condition"_s, u"Three"_s},
                                                      {u"status"_s, u"COMPLETED"_s},
                                                      {u"triggerCount"_s, 12}}));
        // The summary function by itself gives "0 active" for no rules; the snapshot of an empty
        // page reads "No decisions yet." instead.
        QCOMPARE(DecisionsPage::summary({}), std::optional<QString>(u"0 active"_s));
    }

    void openingACardGoesToTheRule()
    {
        // The list serves the rule without options, which makes the open card offer a button for
        // adding a response. The shared helper for opening cards can't be used, as it waits for an
        // option row.
        m_backend.on(u"GET"_s, u"/decisions"_s,
                     pageOf({decisionJson(u"d1"_s, u"A rule"_s, u"ACTIVE"_s, {{u"actions"_s, QJsonArray{}}})}));
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        Window w;
        DecisionsPage *page = openList(w);
        DecisionCard *card = nullptr;
        QTRY_VERIFY((card = page->cardFor(u"d1"_s)));
        QTest::mouseClick(card->accordion()->headerButton(), Qt::LeftButton);
        QTRY_VERIFY((card = page->cardFor(u"d1"_s)) && card->addResponseButton() &&
                    card->addResponseButton()->isVisible());
        // The body has opened all the way and its row was measured again.
        QTRY_COMPARE(card->accordion()->revealValue(), 1.0);
        // QTest clicks the centre of the widget. While the card is still opening, part of the
        // button can be clipped, so the test waits until the button's whole area is visible before
        // it clicks.
        QTRY_COMPARE(card->addResponseButton()->visibleRegion().boundingRect().size(),
                     card->addResponseButton()->size());
        QTest::mouseClick(card->addResponseButton(), Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/decisions/d1"_s);
        DecisionDetailPage *detail = openDetail(w);
        QCOMPARE(detail->shown(), DecisionDetailPage::Shown::content);
        // The rule's name as the list showed it heads the page.
        auto *name = detail->content()->findChild<ElidedText *>(u"decisionName"_s);
        QVERIFY(name && name->isVisible());
        QCOMPARE(name->text(), u"A rule"_s);
    }

    // ---- the decision page ----

    void unknownDecisionReadsNotFound()
    {
        // The page under test doesn't need the list, but its back button leads there, so that
        // route has to answer as well.
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({}));
        m_backend.on(u"GET"_s, u"/decisions/:id"_s,
                     FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"gone"_s}}));
        Window w(u"/decisions/gone"_s);
        DecisionDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), DecisionDetailPage::Shown::notFound);
        // One request means that a 404 is taken as final and isn't tried again.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions/:id"_s).size(), 1);
        // A page with no rule to show offers no snapshot at all, rather than one with empty
        // fields.
        QVERIFY(!page->screenContext()->buildSnapshot());
        QAbstractButton *back = nullptr;
        QTRY_VERIFY((back = buttonNamed(page, u"Back to Decisions"_s)));
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(w.router->location(), u"/decisions"_s);
    }

    void headerAndSnapshot()
    {
        // A count of 1 selects the singular "1 time"; the static function is then asked for 2 to
        // check the plural. The description is just blanks.
        m_backend.on(u"GET"_s, u"/decisions/:id"_s,
                     success(decisionJson(u"d1"_s, u"A rule"_s, u"PAUSED"_s,
                                          {{u"triggerCount"_s, 1}, {u"description"_s, u"  "_s}})));
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), DecisionDetailPage::Shown::content);
        QCOMPARE(page->statusChip()->label(), u"Paused"_s);
        QCOMPARE(int(page->statusChip()->tone()), int(ElegantTone::warning));
        QCOMPARE(page->statusButton()->text(), u"Activate"_s);
        QVERIFY(page->content()->findChild<ElidedText *>(u"decisionTriggered"_s));
        QCOMPARE(page->content()->findChild<ElidedText *>(u"decisionTriggered"_s)->text(), u"Triggered 1 time"_s);
        QCOMPARE(DecisionDetailPage::triggeredText(2), u"Triggered 2 times"_s);
        QCOMPARE(page->actionRows().size(), 3);
        QCOMPARE(page->actionRows().at(0)->menuButton()->toolTip(), u"Edit, reorder, or remove"_s);
        const std::optional<ScreenSnapshot> snapshot = page->screenContext()->buildSnapshot();
        // Checked before it is read below, since building a snapshot can yield nothing, as it does
        // for an unknown rule.
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, u"decisions.detail"_s);
        QCOMPARE(snapshot->targetEntityId, std::optional<QString>(u"d1"_s));
        const ScreenSnapshotModule &module = snapshot->modules.first();
        QCOMPARE(module.title, u"This decision"_s);
        QCOMPARE(module.envelope, (QJsonObject{{u"id"_s, u"d1"_s},
                                               {u"condition"_s, u"A rule"_s},
                                               {u"action"_s, u"Tell me"_s},
                                               {u"status"_s, u"PAUSED"_s},
                                               {u"priority"_s, u"HIGH"_s}}));
    }

    // Adding appends with the next sort order and no id; a second add waits for the first save.
    void addingAnOption()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        // Acts as a server that stores a new option: it repeats the options and gives the last one
        // the id a4. The 300 ms delay keeps the save open while the busy state is checked.
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [](const FakeRequest &r) {
            QJsonArray stored = putActions(r);
            QJsonObject added = stored.last().toObject();
            added.insert(u"id"_s, u"a4"_s);
            stored.replace(stored.size() - 1, added);
            return success(decisionJson(u"d1"_s, u"A rule"_s, u"ACTIVE"_s, {{u"actions"_s, stored}})).withDelay(300);
        });
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        QAbstractButton *add = nullptr;
        QTRY_VERIFY((add = buttonNamed(page, u"Add another"_s)));
        QTest::mouseClick(add, Qt::LeftButton);
        DecisionOptionForm *form = nullptr;
        QTRY_VERIFY((form = w.host.findChild<DecisionOptionForm *>()) && form->isVisible());
        QCOMPARE(form->valueChip()->label(), u"6/10"_s);
        // Saving needs prose that isn't blank: the button is disabled for an empty field and stays
        // so after three blanks are typed.
        QVERIFY(!form->saveButton()->isEnabled());
        QTest::keyClicks(form->proseField()->editor(), u"   "_s);
        QVERIFY(!form->saveButton()->isEnabled());
        QTest::keyClicks(form->proseField()->editor(), u"Call the duty manager  "_s);
        // One key press moves the slider from its starting value of 6 to 7, which the request must
        // then carry as relevanceScore.
        QTest::keyClick(form->slider(), Qt::Key_Right);
        QCOMPARE(form->valueChip()->label(), u"7/10"_s);
        QVERIFY(form->saveButton()->isEnabled());
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);

        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
        const QJsonArray sent = putActions(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).first());
        QCOMPARE(sent.size(), 4);
        QCOMPARE(sent.at(0).toObject(), option(u"a1"_s, u"Surface immediately"_s, 9, 0));
        // The blanks typed before and after the words are gone, and the sort order 3 follows the
        // existing 0 to 2. No id key is allowed, since the object is compared as a whole.
        QCOMPARE(
            sent.at(3).toObject(),
            (QJsonObject{{u"prose"_s, u"Call the duty manager"_s}, {u"relevanceScore"_s, 7}, {u"sortOrder"_s, 3}}));
        // Shown at once; adding again, the menus and the sheet wait for the answer.
        QVERIFY(page->isSaving());
        QCOMPARE(page->actionRows().size(), 4);
        QTRY_VERIFY((add = buttonNamed(page, u"Add another"_s)));
        QVERIFY(!add->isEnabled());
        // Clicking the disabled button must have no effect; the checks after the save, for no
        // visible sheet and a single write, would show it if it had.
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(!page->actionRows().first()->menuButton()->isEnabled());
        QTRY_VERIFY(!page->isSaving());
        // The closed sheet may be hidden or already deleted, and both are accepted.
        QVERIFY(!w.host.findChild<DecisionOptionForm *>() || !w.host.findChild<DecisionOptionForm *>()->isVisible());
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
        QTRY_VERIFY(toastTitles().contains(u"Saved"_s));
        // The id a4 exists in the reply alone, so finding it shows that the page took over the
        // stored rule in place of its local copy.
        QCOMPARE(page->decision()->actions.last().id, std::optional<QString>(u"a4"_s));
    }

    // A refused save of an added or edited option keeps the sheet open with what was typed and
    // the options as they were; Save again stores it and closes the sheet.
    void aFailedOptionSaveKeepsTheSheet_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("adding") << false;
        QTest::newRow("editing") << true;
    }
    void aFailedOptionSaveKeepsTheSheet()
    {
        QFETCH(bool, editing);
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        // The backend keeps its own copy of the handler, so the counter is shared through a
        // pointer. The first write finds 0 and fails; later ones succeed.
        auto puts = std::make_shared<int>(0);
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [puts](const FakeRequest &r) {
            if ((*puts)++ == 0)
                return FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}});
            return success(decisionJson(u"d1"_s, u"A rule"_s, u"ACTIVE"_s, {{u"actions"_s, putActions(r)}}));
        });
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        if (editing) {
            QTRY_VERIFY(page->actionRows().at(1)->menuButton()->isVisible());
            QVERIFY(pickFromRow(w, page->actionRows().at(1), u"Edit"_s));
        } else {
            QAbstractButton *add = nullptr;
            QTRY_VERIFY((add = buttonNamed(page, u"Add another"_s)));
            QTest::mouseClick(add, Qt::LeftButton);
        }
        DecisionOptionForm *form = nullptr;
        QTRY_VERIFY((form = w.host.findChild<DecisionOptionForm *>()) && form->isVisible());
        const QString typed = editing ? u"Draft a reply, then wait"_s : u"Call the duty manager"_s;
        form->proseField()->editor()->setFocus();
        if (editing) {
            // Ctrl+End puts the cursor after the existing text, so that the typed words are added
            // to "Draft a reply" and not put in front of it.
            QTest::keyClick(form->proseField()->editor(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(form->proseField()->editor(), u", then wait"_s);
        } else
            QTest::keyClicks(form->proseField()->editor(), typed);
        QCOMPARE(form->proseField()->text(), typed);
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Couldn't save"_s));
        QTRY_VERIFY(!page->isSaving());
        // Pending events run first, so a sheet that was on its way to closing would be gone before
        // the checks below.
        test::drainEvents();
        // A QPointer turns null when the form is deleted, which lets the wait after the second
        // save accept a deleted form as closed without touching freed memory.
        QPointer<DecisionOptionForm> open(w.host.findChild<DecisionOptionForm *>());
        QVERIFY(open && open->isVisible());
        QCOMPARE(open->proseField()->text(), typed);
        QVERIFY(open->saveButton()->isEnabled());
        QVERIFY(open->proseField()->editor()->isEnabled());
        QCOMPARE(page->actionRows().size(), 3);
        // The rule still holds the old prose after the refusal; the typed text lives in the sheet
        // alone until a save succeeds.
        QCOMPARE(page->decision()->actions.at(1).prose, u"Draft a reply"_s);

        QTest::mouseClick(open->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Saved"_s));
        QTRY_VERIFY(!open || !open->isVisible());
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 2);
        // Editing replaces the option at index 1 and leaves three; adding puts a fourth at index
        // 3.
        QCOMPARE(page->actionRows().size(), editing ? 3 : 4);
        QCOMPARE(page->decision()->actions.at(editing ? 1 : 3).prose, typed);
    }

    void movingOptions()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [](const FakeRequest &r) {
            return success(decisionJson(u"d1"_s, u"A rule"_s, u"ACTIVE"_s, {{u"actions"_s, putActions(r)}}));
        });
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        // The menu leaves out moves that make no sense at the ends: the first option can't go up
        // and the last can't go down.
        QCOMPARE(page->actionRows().first()->menuLabels(), (QStringList{u"Edit"_s, u"Move down"_s, u"Remove"_s}));
        QCOMPARE(page->actionRows().last()->menuLabels(), (QStringList{u"Edit"_s, u"Move up"_s, u"Remove"_s}));
        QTRY_VERIFY(page->actionRows().first()->menuButton()->isVisible());
        QVERIFY(pickFromRow(w, page->actionRows().first(), u"Move down"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
        // The order goes from a1, a2, a3 to a2, a1, a3, and after the second move to a2, a3, a1.
        // Each time sortOrder is numbered from 0 while id, prose and relevance stay together.
        QCOMPARE(putActions(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).last()),
                 (QJsonArray{option(u"a2"_s, u"Draft a reply"_s, 6, 0), option(u"a1"_s, u"Surface immediately"_s, 9, 1),
                             option(u"a3"_s, u"Add it to the brief"_s, 3, 2)}));
        // Menus are disabled while a save runs, so the second move has to wait for the first to
        // finish.
        QTRY_VERIFY(!page->isSaving());
        QTRY_VERIFY(page->actionRows().last()->menuButton()->isVisible());
        QVERIFY(pickFromRow(w, page->actionRows().last(), u"Move up"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 2);
        QCOMPARE(putActions(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).last()),
                 (QJsonArray{option(u"a2"_s, u"Draft a reply"_s, 6, 0), option(u"a3"_s, u"Add it to the brief"_s, 3, 1),
                             option(u"a1"_s, u"Surface immediately"_s, 9, 2)}));
    }

    void aFailedSaveRestoresTheOptions()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"down"_s}}).withDelay(150));
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        QTRY_VERIFY(page->actionRows().at(1)->menuButton()->isVisible());
        QVERIFY(pickFromRow(w, page->actionRows().at(1), u"Remove"_s));
        // The option disappears at once, before the refusal arrives after 150 ms; the delay makes
        // that short state visible to the poll.
        QTRY_COMPARE(page->actionRows().size(), 2);
        QTRY_VERIFY(toastTitles().contains(u"Couldn't save"_s));
        // No further wait is made here: the options must already be back when the toast appears.
        // The middle id a2 shows that the removed option returned to its old place.
        QCOMPARE(page->actionRows().size(), 3);
        QCOMPARE(page->decision()->actions.at(1).id, std::optional<QString>(u"a2"_s));
    }

    // A response removed on the rule's page is the session's write: leaving the page while the
    // server holds its answer back cuts nothing. The stored rule reaches the list below through
    // the feed, and a refusal still says so once the page has gone.
    void aRemovalOutlivesItsPage_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("stored") << 200;
        QTest::newRow("refused") << 500;
    }
    void aRemovalOutlivesItsPage()
    {
        QFETCH(int, status);
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({decisionJson(u"d1"_s, u"A competitor cuts prices"_s)}));
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A competitor cuts prices"_s)));
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [status](const FakeRequest &r) {
            if (status != 200)
                return FakeResponse::json(status, QJsonObject{{u"message"_s, u"down"_s}}).withDelay(1000);
            return success(decisionJson(u"d1"_s, u"A competitor cuts prices"_s, u"ACTIVE"_s,
                                        {{u"actions"_s, putActions(r)}}))
                .withDelay(1000);
        });
        // The test starts on the list and opens the rule on top of it, so the list page stays
        // alive underneath and can receive the result.
        Window w(u"/decisions"_s, QSize(600, 900));
        DecisionsPage *list = openList(w);
        expandedCard(list, u"d1"_s);
        w.router->push(u"/decisions/d1"_s);
        // Held in a QPointer so that the test can see when the page itself has been deleted, not
        // merely hidden.
        QPointer<DecisionDetailPage> detail = openDetail(w);
        QTRY_VERIFY(detail->actionRows().at(1)->menuButton()->isVisible());
        QVERIFY(pickFromRow(w, detail->actionRows().at(1), u"Remove"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
        QCOMPARE(putActions(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).first()),
                 (QJsonArray{option(u"a1"_s, u"Surface immediately"_s, 9, 0),
                             option(u"a3"_s, u"Add it to the brief"_s, 3, 1)}));

        // Back to the list while the answer is held back: the rule's page goes.
        QAbstractButton *back = nullptr;
        QTRY_VERIFY((back = buttonNamed(detail, u"Back"_s)));
        QTest::mouseClick(back, Qt::LeftButton);
        // The page must be gone before the reply, which takes 1000 ms; otherwise the test wouldn't
        // show that the write survives its page.
        QTRY_VERIFY(!detail);
        // The same list object as before, so its rows were kept and not loaded by a new page.
        QCOMPARE(w.current<DecisionsPage>(), list);
        // The list still has three options, as it learns of the removal from the stored rule and
        // not from the click.
        QCOMPARE(list->model().loadedRows().first().actions.size(), 3);

        if (status == 200) {
            QTRY_COMPARE(list->model().loadedRows().first().actions.size(), 2);
            DecisionCard *card = nullptr;
            QTRY_VERIFY((card = list->cardFor(u"d1"_s)) && card->actionRows().size() == 2);
            QCOMPARE(list->shownActions(list->model().loadedRows().first()).size(), 2);
            QVERIFY(!toastTitles().contains(u"Couldn't save"_s));
        } else {
            // The page that started the write no longer exists, yet its failure must still be
            // reported to the user.
            QTRY_VERIFY(toastTitles().contains(u"Couldn't save"_s));
            QCOMPARE(list->model().loadedRows().first().actions.size(), 3);
        }
        // Neither the list nor the rule was read again, and the one write went out once.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions"_s).size(), 1);
        QCOMPARE(m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).size(), 1);
    }

    // Pausing reads the rule again and writes it back with the new status.
    void togglingTheStatus()
    {
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        // The reply takes its status from the request, so the page shows Paused just when the
        // write really carried PAUSED.
        m_backend.on(u"PUT"_s, u"/decisions/:id"_s, [](const FakeRequest &r) {
            return success(decisionJson(u"d1"_s, u"A rule"_s, r.jsonObject().value(u"status"_s).toString()));
        });
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        QCOMPARE(page->statusButton()->text(), u"Pause"_s);
        QTRY_VERIFY(page->statusButton()->isVisible());
        QTest::mouseClick(page->statusButton(), Qt::LeftButton);
        QTRY_COMPARE(page->decision()->status, DecisionStatus::PAUSED);
        // One read opened the page and the second came from the click, before the write.
        QCOMPARE(m_backend.requestsTo(u"GET"_s, u"/decisions/:id"_s).size(), 2);
        const QJsonObject body = m_backend.requestsTo(u"PUT"_s, u"/decisions/:id"_s).first().jsonObject();
        // Pins the write to five fields. A field added to or dropped from the request fails here
        // even if its value is right.
        QCOMPARE(body.keys().size(), 5);
        QCOMPARE(body.value(u"status"_s).toString(), u"PAUSED"_s);
        QCOMPARE(body.value(u"condition"_s).toString(), u"A rule"_s);
        QVERIFY(toastTitles().contains(u"Decision paused"_s));
        QCOMPARE(page->statusButton()->text(), u"Activate"_s);
    }

    void deletingGoesBackToTheList()
    {
        // After the deletion the router shows the list again, so the list needs a route too.
        m_backend.on(u"GET"_s, u"/decisions"_s, pageOf({}));
        m_backend.on(u"GET"_s, u"/decisions/:id"_s, success(decisionJson(u"d1"_s, u"A rule"_s)));
        m_backend.on(u"DELETE"_s, u"/decisions/:id"_s, success(QJsonObject{{u"id"_s, u"d1"_s}}));
        Window w(u"/decisions/d1"_s);
        DecisionDetailPage *page = openDetail(w);
        QVERIFY(page->inputs().actions && page->inputs().actions->size() == 2);
        // The page hands out its header actions as functions that build a widget. The test builds
        // the second one itself and places it in the window, so the menu it opens can be found
        // below the host.
        std::unique_ptr<QWidget> more(page->inputs().actions->at(1)());
        // The button now has a parent and a unique_ptr. It is declared after the window and so
        // destroyed first, which takes it off the host's child list and avoids a second delete.
        more->setParent(&w.host);
        more->show();
        QTest::mouseClick(qobject_cast<QAbstractButton *>(more.get()), Qt::LeftButton);
        QVERIFY(chooseFromMenu(&w.host, u"Delete"_s));
        QVERIFY(answerDialog(&w.host, u"Delete"_s));
        QTRY_COMPARE(m_backend.requestsTo(u"DELETE"_s, u"/decisions/:id"_s).size(), 1);
        QTRY_COMPARE(w.router->location(), u"/decisions"_s);
        QVERIFY(toastTitles().contains(u"Decision deleted"_s));
    }

    void dateTexts_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        // A fixed time, 20 March 2026 at 15:00, is passed to the formatter, so the results don't
        // depend on the day the test runs.
        const QDateTime now(QDate(2026, 3, 20), QTime(15, 0));
        QTest::newRow("this morning") << now.addSecs(-6 * 3600) << u"Today at 09:00"_s;
        // 30 hours before 15:00 is 09:00 on the day before.
        QTest::newRow("30 hours ago") << now.addSecs(-30 * 3600) << u"Yesterday at 09:00"_s;
        QTest::newRow("3 days ago") << now.addDays(-3) << u"3 days ago"_s;
        // Ten days back is shown as a plain date: day, month and year without leading zeros and
        // without the time 08:05. Three days back is still given as a number of days.
        QTest::newRow("10 days ago") << QDateTime(QDate(2026, 3, 10), QTime(8, 5)) << u"10/3/2026"_s;
        QTest::newRow("in two days") << now.addDays(2).addSecs(3600) << u"Today at 16:00"_s;
    }
    void dateTexts()
    {
        QFETCH(QDateTime, time);
        // Must be the same moment as in the _data slot, since the rows are offsets from it.
        const QDateTime now(QDate(2026, 3, 20), QTime(15, 0));
        QTEST(DecisionDetailPage::formatDateTime(time, now), "text");
    }
};

// Provides main with an application object for the widgets and runs the slots above. The moc file
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(DecisionsPagesTest)
#include "tst_decisions_pages.moc"
