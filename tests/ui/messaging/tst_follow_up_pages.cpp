/*
 * Drives the follow-up plans page and the single plan page as a user would, with scripted HTTP
 * answers behind them, and checks what is shown, announced and sent. A test first registers its
 * routes on the shared fake backend, then builds a Window, whose router creates the page for the
 * starting location. Helpers wait for loading to end and look up cards, menu rows and dialog
 * buttons. After the clicks, the test compares chips, toasts and the backend's request log. The
 * backend and the toast queue outlive each test, so init() empties both before every test function
 * and data row.
 */
#include "fake_poll_clock.h"
#include "features/sequences/follow_up_plan_detail_page.h"
#include "features/sequences/follow_up_plans_page.h"
#include "features/sequences/sequence_cards.h"
#include "features/sequences/sequence_visuals.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "messaging_backend.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "sequence_routes.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakePollClock;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

QJsonObject plan(const QString &id, const QString &name, const QString &status, const QJsonObject &extra = {})
{
    // The extra keys go in last, and insert() replaces a key that is already there, so a caller
    // can also override the id, name or status.
    QJsonObject p{{u"id"_s, id}, {u"name"_s, name}, {u"status"_s, status}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

QJsonArray steps(const QList<int> &offsets)
{
    // Orders count from 1 in list order: steps({0, 60, 120}) gives orders 1, 2 and 3 at minutes 0,
    // 60 and 120.
    QJsonArray out;
    for (int i = 0; i < offsets.size(); ++i)
        out.append(QJsonObject{{u"order"_s, i + 1}, {u"offsetMinutes"_s, offsets.at(i)}});
    return out;
}

QJsonObject person(const QString &id, const QString &name, const QString &status, const QJsonObject &extra = {})
{
    QJsonObject e{{u"id"_s, id},
                  {u"status"_s, status},
                  {u"contact"_s, QJsonObject{{u"name"_s, name}, {u"email"_s, id + u"@example.com"_s}}}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        e.insert(it.key(), it.value());
    return e;
}

FakeResponse listAnswer(const QJsonArray &plans)
{
    // The list sits directly under "data". planPageShowsStepsAndPeople sends the other form, with
    // the list one level deeper under "items".
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, plans}});
}

FakeResponse oneAnswer(const QJsonObject &data)
{
    return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, data}});
}

QStringList toastLines()
{
    // Title and message are joined by " | ", so one string comparison covers both. A toast without
    // a message still ends in the separator.
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title + u" | "_s + item->message.value_or(QString()));
    return out;
}

// The plans pages under a router, the way the shell shows them; today is the clock's.
struct Window {
    // Declared before the router, so it is destroyed after it. The router is built with a pointer
    // to this widget and must not outlive it.
    QWidget host;
    std::unique_ptr<UrlRouter> router;
    // Noon local time on 10 March 2026. A fixed "now" keeps relative wording stable: a message due
    // on 11 March at 08:30 reads as tomorrow whatever day the tests run.
    FakePollClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch()};

    // The location picks the page under test. Passing a plan's own address opens the plan page
    // directly, without a visit to the list first.
    explicit Window(const QString &location = u"/sequences"_s)
    {
        host.resize(1200, 900);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = {
            RouteDefinition::page(u"/sequences"_s,
                                  [](const RouterState &) -> QWidget * { return new FollowUpPlansPage; }),
            RouteDefinition::page(u"/sequences/:id"_s,
                                  [this](const RouterState &s) -> QWidget * {
                                      // The page gets the decoded id: the address /sequences/a%201
                                      // yields "a 1". The closure holds this Window and hands on
                                      // its clock, so the Window has to stay where it was built
                                      // while the router can still create pages.
                                      return new FollowUpPlanDetailPage(s.pathParameters.value(u"id"_s), clock);
                                  }),
            RouteDefinition::page(u"/home"_s, [](const RouterState &) -> QWidget * { return new QWidget; }),
        };
        // The configuration has to be complete here, since the router takes it in its constructor
        // on the next line.
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        // The menu and dialog lookups below use the overlay host of this widget without a null
        // check, so it must be installed before any of them runs.
        OverlayHost::install(&host);
        host.show();
    }

    // Both casts give null while the other page, or none, is current. Tests use that to wait until
    // a navigation has arrived.
    FollowUpPlansPage *plans() const { return qobject_cast<FollowUpPlansPage *>(router->currentPage()); }
    FollowUpPlanDetailPage *detail() const { return qobject_cast<FollowUpPlanDetailPage *>(router->currentPage()); }

    // The rows of the menu open now, empty when none is.
    QList<ElegantPopupMenuRow *> menuRows() const
    {
        // Only the top entry is searched, so rows in an entry covered by another are not reported.
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        return entry ? entry->findChildren<ElegantPopupMenuRow *>() : QList<ElegantPopupMenuRow *>{};
    }
    QStringList menuLabels() const
    {
        // An empty list stands for no open menu. Tests compare the whole list, so the order of the
        // rows counts as well as their labels.
        QStringList out;
        for (auto *row : menuRows())
            out << row->item().label;
        return out;
    }
    ElegantPopupMenuRow *menuRow(const QString &label) const
    {
        // Null means the row is not there yet, which lets a test poll this lookup until the menu
        // has opened.
        for (auto *row : menuRows()) {
            if (row->item().label == label)
                return row;
        }
        return nullptr;
    }
    QAbstractButton *dialogButton(const QString &text) const
    {
        // Looks in the top entry alone. A menu row and a dialog button can share a label such as
        // "Archive", so first wait for something only the dialog has.
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        return entry ? test::childWithText<QAbstractButton>(entry, text) : nullptr;
    }
};

} // namespace

// The plans page and the plan page through the real sequences service.
class FollowUpPagesTest : public QObject {
    Q_OBJECT

    test::FakeBackend &backend() { return test::messagingBackend().backend; }

    FollowUpPlansPage *openPlans(Window &w)
    {
        // The QTRY macros leave the enclosing function with a bare return, which a function
        // returning a pointer cannot do, so they run inside a void lambda. After a timeout the
        // failure is recorded and the caller still gets the last value of page, null if the plans
        // page did not appear.
        FollowUpPlansPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.plans()));
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }
    FollowUpPlanDetailPage *openDetail(Window &w)
    {
        FollowUpPlanDetailPage *page = nullptr;
        [&] {
            QTRY_VERIFY((page = w.detail()));
            // Loading also ends when the request fails, so a returned page may be showing its
            // error state.
            QTRY_VERIFY(!page->isLoading());
        }();
        return page;
    }
    PlanRowCard *row(FollowUpPlansPage *page, const QString &id)
    {
        // Waits for some row, not for this id, and gives null when the id is missing. Call it
        // again after a reload instead of keeping the old pointer, because the page may have
        // rebuilt its cards.
        PlanRowCard *found = nullptr;
        [&] {
            QTRY_VERIFY(!page->rows().isEmpty());
            for (PlanRowCard *r : page->rows()) {
                if (r->plan().id == id)
                    found = r;
            }
        }();
        return found;
    }
    EnrollmentRowCard *personRow(FollowUpPlanDetailPage *page, const QString &id)
    {
        // Works like row(), for the people on a plan: it waits for a non-empty list, then searches
        // it by enrollment id.
        EnrollmentRowCard *found = nullptr;
        [&] {
            QTRY_VERIFY(!page->rows().isEmpty());
            for (EnrollmentRowCard *r : page->rows()) {
                if (r->enrollment().id == id)
                    found = r;
            }
        }();
        return found;
    }
    // Counts since init() last cleared the log, so the first load is included: 1 means loaded
    // once, 2 means loaded and then reloaded. The cast to int lets QCOMPARE compare it with plain
    // int literals.
    int gets(const QString &path) { return int(backend().requestsTo(u"GET"_s, path).size()); }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on a
    // backend that is ready.
    void initTestCase() { QVERIFY(test::messagingBackend().ready); }
    void init()
    {
        // Qt Test calls this before each data row too. Old routes would answer for the wrong case,
        // old requests would upset the counts, and an old toast could satisfy a check that only
        // looks for its text.
        backend().clearRoutes();
        backend().clearRequests();
        ToastQueue::instance()->clear();
    }

    // ---- the plans page ----

    void rowsShowStatusAndMeta_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("meta");
        // Builds the value of "_count", from which the people part of the meta line comes. Without
        // that key the line stops after the touches.
        const auto counted = [](int n) { return QJsonObject{{u"enrollments"_s, n}}; };
        QTest::newRow("one touch") << plan(u"a"_s, u"A"_s, u"ACTIVE"_s, {{u"steps"_s, steps({0})}}) << u"Active"_s
                                   << int(ElegantTone::success) << u"1 touch"_s;
        QTest::newRow("two touches") << plan(u"a"_s, u"A"_s, u"PAUSED"_s, {{u"steps"_s, steps({0, 60})}}) << u"Paused"_s
                                     << int(ElegantTone::warning) << u"2 touches"_s;
        // The lower-case status shows that matching ignores case. A count of one also has to read
        // "person", not "people".
        QTest::newRow("one person") << plan(u"a"_s, u"A"_s, u"archived"_s,
                                            {{u"steps"_s, steps({0})}, {u"_count"_s, counted(1)}})
                                    << u"Archived"_s << int(ElegantTone::neutral) << u"1 touch · 1 person"_s;
        // The touches shown are the smaller of the step count and maxSteps: three steps capped at
        // 2 give "2 touches".
        QTest::newRow("capped, three people")
            << plan(u"a"_s, u"A"_s, u"ACTIVE"_s,
                    {{u"steps"_s, steps({0, 60, 120})}, {u"maxSteps"_s, 2}, {u"_count"_s, counted(3)}})
            << u"Active"_s << int(ElegantTone::success) << u"2 touches · 3 people"_s;
        QTest::newRow("no steps, unknown")
            << plan(u"a"_s, u"A"_s, u"DRAFT"_s) << u"Unknown"_s << int(ElegantTone::neutral) << u"0 touches"_s;
        // A cap of zero is a real limit and not the same as having no cap, so one step with
        // maxSteps 0 reads "0 touches".
        QTest::newRow("capped at none") << plan(u"a"_s, u"A"_s, u"ACTIVE"_s,
                                                {{u"steps"_s, steps({0})}, {u"maxSteps"_s, 0}})
                                        << u"Active"_s << int(ElegantTone::success) << u"0 touches"_s;
    }
    void rowsShowStatusAndMeta()
    {
        QFETCH(QJsonObject, json);
        QFETCH(QString, chip);
        QFETCH(int, tone);
        QFETCH(QString, meta);
        // The route must stand before the Window is built, because the page loads its list without
        // any further prompting.
        backend().on(u"GET"_s, u"/sequences"_s, listAnswer({json}));
        Window w;
        PlanRowCard *card = row(openPlans(w), u"a"_s);
        QVERIFY(card);
        QCOMPARE(card->statusChip()->label(), chip);
        QCOMPARE(int(card->statusChip()->tone()), tone);
        QCOMPARE(card->metaText()->text(), meta);
        // Read out as one button: the name, the status and the meta line.
        QCOMPARE(test::accessible(card)->role(), QAccessible::Button);
        // For the first data row this is "A, Active, 1 touch".
        QCOMPARE(test::accessible(card)->text(QAccessible::Name), u"A, "_s + chip + u", "_s + meta);
    }

    void menuFollowsTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("active") << u"ACTIVE"_s << QStringList{u"Pause"_s, u"Archive"_s};
        QTest::newRow("paused") << u"PAUSED"_s << QStringList{u"Resume"_s, u"Archive"_s};
        // A status the page does not know offers neither Pause nor Resume, but the plan can still
        // be archived. An archived plan has nothing left to offer, so its expected list is empty.
        QTest::newRow("unknown") << u"LIMBO"_s << QStringList{u"Archive"_s};
        QTest::newRow("archived") << u"ARCHIVED"_s << QStringList{};
    }
    void menuFollowsTheStatus()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, items);
        backend().on(u"GET"_s, u"/sequences"_s, listAnswer({plan(u"a"_s, u"Venue quotes"_s, status)}));
        Window w;
        PlanRowCard *card = row(openPlans(w), u"a"_s);
        QCOMPARE(card->manageButton()->toolTip(), u"Manage"_s);
        QTest::mouseClick(card->manageButton(), Qt::LeftButton);
        // With an empty expected list the comparison below would pass at once. Handling the
        // pending events first gives a menu that should not open the chance to show up.
        test::drainEvents();
        QTRY_COMPARE(w.menuLabels(), items);
        // Archived plans have no rows, so menuRow() would give null and items.first() would have
        // nothing to return.
        if (!items.isEmpty()) {
            QVERIFY(w.menuRow(u"Archive"_s)->item().destructive);
            // Named with the plan it acts on.
            QCOMPARE(test::accessible(w.menuRow(items.first()))->text(QAccessible::Name),
                     items.first() + u" Venue quotes"_s);
        }
    }

    void archiveAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        // The number of PATCH requests expected, also used below as the flag for whether the user
        // confirmed.
        QTest::addColumn<int>("patches");
        QTest::newRow("keep it") << u"Keep it"_s << 0;
        QTest::newRow("archive") << u"Archive"_s << 1;
    }
    void archiveAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(int, patches);
        backend().on(u"GET"_s, u"/sequences"_s, listAnswer({plan(u"a"_s, u"Venue quotes"_s, u"ACTIVE"_s)}));
        backend().on(u"PATCH"_s, u"/sequences/a"_s, oneAnswer(plan(u"a"_s, u"Venue quotes"_s, u"ARCHIVED"_s)));
        Window w;
        FollowUpPlansPage *page = openPlans(w);
        QTest::mouseClick(row(page, u"a"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(w.menuRow(u"Archive"_s));
        QTest::mouseClick(w.menuRow(u"Archive"_s), Qt::LeftButton);
        // "Keep it" exists only in the dialog, so once it is found the top entry is the dialog and
        // no longer the menu, whose row is also called "Archive".
        QTRY_VERIFY(w.dialogButton(u"Keep it"_s));
        OverlayEntry *dialog = OverlayHost::of(&w.host)->topEntry();
        QVERIFY(test::shownTexts(dialog).contains(u"Archive \"Venue quotes\"?"_s) ||
                test::readTexts(dialog).contains(u"Archive \"Venue quotes\"?"_s));
        QTest::mouseClick(w.dialogButton(answer), Qt::LeftButton);
        if (patches)
            QVERIFY(backend().waitForRequestsTo(u"PATCH"_s, u"/sequences/a"_s, 1));
        // Lets outstanding traffic finish before counting. Otherwise a PATCH sent in spite of
        // "Keep it" could arrive after the check for zero.
        QVERIFY(test::settleNetwork(backend()));
        const QList<FakeRequest> sent = backend().requestsTo(u"PATCH"_s, u"/sequences/a"_s);
        QCOMPARE(int(sent.size()), patches);
        if (patches) {
            QCOMPARE(sent.first().json().toObject(), (QJsonObject{{u"status"_s, u"ARCHIVED"_s}}));
            QTRY_VERIFY(toastLines().contains(u"Archived | I archived \"Venue quotes\"."_s));
            // The first load plus the reload after the change. The list route keeps answering
            // ACTIVE, so the count shows the reload here, not the chip.
            QTRY_COMPARE(gets(u"/sequences"_s), 2);
        } else {
            QCOMPARE(gets(u"/sequences"_s), 1);
            QVERIFY(!page->isBusy(u"a"_s));
        }
    }

    void pauseReportsAndReloads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("chip");
        QTest::newRow("paused") << 200 << u"Paused | I paused \"Spring prospects\"."_s << u"Paused"_s;
        QTest::newRow("refused") << 500 << u"I couldn't pause that | Please try again."_s << u"Active"_s;
    }
    void pauseReportsAndReloads()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(QString, chip);
        // Both routes share this status, so a reload sees what the PATCH stored. They stay
        // registered on the backend after the test returns, until the next init(), so they must
        // co-own the value and not refer to a local.
        auto current = std::make_shared<QString>(u"ACTIVE"_s);
        backend().on(u"GET"_s, u"/sequences"_s, [current](const FakeRequest &) {
            return listAnswer({plan(u"a"_s, u"Spring prospects"_s, *current)});
        });
        backend().on(u"PATCH"_s, u"/sequences/a"_s, [current, status](const FakeRequest &r) {
            // A refusal returns before the stored status changes, so the server side still says
            // ACTIVE and the chip must too.
            if (status != 200)
                return FakeResponse::json(status, QJsonObject{{u"message"_s, u"boom"_s}});
            *current = r.json().toObject().value(u"status"_s).toString();
            return oneAnswer(plan(u"a"_s, u"Spring prospects"_s, *current));
        });
        Window w;
        FollowUpPlansPage *page = openPlans(w);
        QTest::mouseClick(row(page, u"a"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(w.menuRow(u"Pause"_s));
        QTest::mouseClick(w.menuRow(u"Pause"_s), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(u"PATCH"_s, u"/sequences/a"_s, 1));
        QCOMPARE(backend().requestsTo(u"PATCH"_s, u"/sequences/a"_s).first().json().toObject(),
                 (QJsonObject{{u"status"_s, u"PAUSED"_s}}));
        QTRY_VERIFY2(toastLines().contains(toast), qPrintable(toastLines().join(u'\n')));
        QTRY_VERIFY(!page->isBusy(u"a"_s));
        // The card is looked up anew on each try, since a reload may replace it while this waits.
        QTRY_COMPARE(row(page, u"a"_s)->statusChip()->label(), chip);
        // Success loads the list a second time, while a refusal leaves the first load as the only
        // one.
        QCOMPARE(gets(u"/sequences"_s), status == 200 ? 2 : 1);
    }

    void aSecondPauseWhileTheFirstIsOutSendsNothing()
    {
        backend().on(u"GET"_s, u"/sequences"_s, listAnswer({plan(u"a"_s, u"Spring prospects"_s, u"ACTIVE"_s)}));
        // The 300 ms delay keeps the first change unanswered long enough for the second click to
        // fall inside it.
        backend().on(u"PATCH"_s, u"/sequences/a"_s,
                     oneAnswer(plan(u"a"_s, u"Spring prospects"_s, u"PAUSED"_s)).withDelay(300));
        Window w;
        FollowUpPlansPage *page = openPlans(w);
        QTest::mouseClick(row(page, u"a"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(w.menuRow(u"Pause"_s));
        QTest::mouseClick(w.menuRow(u"Pause"_s), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(u"PATCH"_s, u"/sequences/a"_s, 1));
        QVERIFY(page->isBusy(u"a"_s));
        // The busy row still opens its menu and still offers Pause, so it is the repeated action
        // itself that has to be ignored.
        QTest::mouseClick(row(page, u"a"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(w.menuRow(u"Pause"_s));
        QTest::mouseClick(w.menuRow(u"Pause"_s), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy(u"a"_s));
        // Without this wait a second PATCH still on its way would be missed by the count below.
        QVERIFY(test::settleNetwork(backend()));
        QCOMPARE(backend().requestsTo(u"PATCH"_s, u"/sequences/a"_s).size(), 1);
        QCOMPARE(toastLines().count(u"Paused | I paused \"Spring prospects\"."_s), 1);
    }

    void emptyErrorAndSearch()
    {
        // Nothing yet: the card that sends the user to the chat, and no search.
        backend().on(u"GET"_s, u"/sequences"_s, listAnswer({}));
        {
            // The inner block destroys this window before the routes are replaced, so only the
            // second window meets the failing route.
            Window w;
            FollowUpPlansPage *page = openPlans(w);
            QTRY_VERIFY(page->shownList()->findChild<SequenceStateCard *>());
            SequenceStateCard *card = page->shownList()->findChild<SequenceStateCard *>();
            QCOMPARE(card->titleText()->text(), u"No follow-up plans yet"_s);
            QCOMPARE(card->bodyText()->text(),
                     u"Ask me in chat to set up a follow-up plan for the people you are waiting on."_s);
            QVERIFY(!page->controlsShown());
        }
        // A failure, then "Try again" loads again.
        backend().clearRoutes();
        // Lets one route fail first and succeed later without being registered again. The flag
        // must be flipped before "Try again" is clicked.
        auto fail = std::make_shared<bool>(true);
        backend().on(u"GET"_s, u"/sequences"_s, [fail](const FakeRequest &) {
            if (*fail)
                return FakeResponse::json(503, QJsonObject{{u"message"_s, u"down"_s}});
            return listAnswer({plan(u"a"_s, u"Spring prospects"_s, u"ACTIVE"_s),
                               plan(u"b"_s, u"Unpaid invoices"_s, u"PAUSED"_s),
                               plan(u"c"_s, u"Venue quotes"_s, u"ACTIVE"_s)});
        });
        Window w;
        FollowUpPlansPage *page = openPlans(w);
        QVERIFY(page->error());
        QTRY_VERIFY(page->shownList()->findChild<SequenceStateCard *>());
        SequenceStateCard *card = page->shownList()->findChild<SequenceStateCard *>();
        QCOMPARE(card->titleText()->text(), u"I couldn't load your follow-up plans"_s);
        QVERIFY(!card->bodyText()->text().isEmpty());
        QVERIFY(!page->controlsShown());
        *fail = false;
        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        QTRY_COMPARE(page->rows().size(), 3);
        QVERIFY(page->controlsShown());

        // A capital between blanks matches either case; typing sends nothing.
        const int before = gets(u"/sequences"_s);
        QLineEdit *edit = page->controls()->searchField()->lineEdit();
        // A widget has keyboard focus only in an active window, so the hasFocus() checks below
        // depend on the activation.
        w.host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.host));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // The blanks are trimmed and case is ignored, leaving "q". Of the three names only "Venue
        // quotes" contains it, so plan c remains.
        QTest::keyClicks(edit, u" Q "_s);
        QTRY_COMPARE(page->rows().size(), 1);
        QCOMPARE(page->rows().first()->plan().id, u"c"_s);
        // The field now holds " Q zz", blanks inside included, and no plan name contains that
        // text.
        QTest::keyClicks(edit, u"zz"_s);
        QTRY_VERIFY(page->shownList()->findChild<ElidedText *>(u"plansNoMatch"_s));
        QCOMPARE(page->shownList()->findChild<ElidedText *>(u"plansNoMatch"_s)->text(),
                 u"Nothing matches your search."_s);
        // Rebuilding the rows leaves the typing where it was.
        QVERIFY(edit->hasFocus());
        QVERIFY(test::settleNetwork(backend()));
        QCOMPARE(gets(u"/sequences"_s), before);
    }

    void aRowOpensItsPlan()
    {
        // The id contains a blank on purpose, to show that it is encoded in the address and
        // decoded again for the page.
        backend().on(u"GET"_s, u"/sequences"_s, listAnswer({plan(u"a 1"_s, u"Spring prospects"_s, u"ACTIVE"_s)}));
        backend().on(u"GET"_s, u"/sequences/:id"_s, oneAnswer(plan(u"a 1"_s, u"Spring prospects"_s, u"ACTIVE"_s)));
        backend().on(u"GET"_s, u"/sequences/:id/enrollments"_s, listAnswer({}));
        Window w;
        PlanRowCard *card = row(openPlans(w), u"a 1"_s);
        // From the keyboard: the row takes the focus and Enter opens it.
        QVERIFY(card->focusPolicy() & Qt::TabFocus);
        QVERIFY(card->manageButton()->focusPolicy() & Qt::TabFocus);
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        QTRY_COMPARE(w.router->location(), u"/sequences/a%201"_s);
        FollowUpPlanDetailPage *detail = openDetail(w);
        QCOMPARE(detail->id(), u"a 1"_s);
        // The raw request target must be encoded exactly once. Encoding the already encoded id
        // again would give a%25201.
        QCOMPARE(QString::fromLatin1(backend().requestsTo(u"GET"_s, u"/sequences/:id"_s).first().target),
                 u"/sequences/a%201"_s);
    }

    // ---- the plan page ----

    void planPageShowsStepsAndPeople()
    {
        // The steps arrive out of order, and their offsets lie on both sides of full days of 1440
        // minutes. The blank brief and the padded one test trimming and the fallback text.
        QJsonArray shuffled{QJsonObject{{u"order"_s, 3}, {u"offsetMinutes"_s, 4319}, {u"brief"_s, u"  "_s}},
                            QJsonObject{{u"order"_s, 1}, {u"offsetMinutes"_s, 0}, {u"brief"_s, u" Say hello "_s}},
                            QJsonObject{{u"order"_s, 2}, {u"offsetMinutes"_s, 1439}},
                            QJsonObject{{u"order"_s, 4}, {u"offsetMinutes"_s, 1440}},
                            QJsonObject{{u"order"_s, 5}, {u"offsetMinutes"_s, 4320}}};
        backend().on(u"GET"_s, u"/sequences/sq-1"_s,
                     oneAnswer(plan(u"sq-1"_s, u"Spring prospects"_s, u"ACTIVE"_s,
                                    {{u"steps"_s, shuffled}, {u"maxSteps"_s, 2}, {u"stopOnReply"_s, false}})));
        backend().on(
            u"GET"_s, u"/sequences/sq-1/enrollments"_s,
            FakeResponse::json(QJsonObject{
                {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{person(u"e1"_s, u"Dana Reyes"_s, u"ACTIVE"_s,
                                                                       {{u"currentStep"_s, 0},
                                                                        {u"stage"_s, u" Interested "_s},
                                                                        {u"nextFireAt"_s, u"2026-03-11T08:30:00"_s}}),
                                                                person(u"e2"_s, u""_s, u"COMPLETED"_s,
                                                                       {{u"currentStep"_s, 5}})}}}}}));
        Window w(u"/sequences/sq-1"_s);
        FollowUpPlanDetailPage *page = openDetail(w);
        QCOMPARE(page->title(), u"Spring prospects"_s);
        QTRY_VERIFY(page->overview());
        // The name heads the content too, not only the top bar.
        QVERIFY(page->overview()->nameLabel() && page->overview()->nameLabel()->isVisible());
        QCOMPARE(page->overview()->nameLabel()->text(), u"Spring prospects"_s);
        // Days are whole multiples of 1440 minutes, rounded down: 1439 is day 0, 4319 is day 2,
        // 1440 is day 1 and 4320 is day 3. The chips follow "order", not time, and maxSteps 2 does
        // not shorten them.
        QCOMPARE(page->overview()->dayChips(),
                 (QStringList{u"Day 0"_s, u"Day 0"_s, u"Day 2"_s, u"Day 1"_s, u"Day 3"_s}));
        const auto lines = page->overview()->stepLines();
        QCOMPARE(lines.first(), (QPair<QString, QString>{u"Day 0"_s, u"Say hello"_s}));
        // Index 2 is the step with order 3. Its brief is only blanks, so the stock line takes its
        // place.
        QCOMPARE(lines.at(2), (QPair<QString, QString>{u"Day 2"_s, u"A gentle nudge."_s}));
        QCOMPARE(page->overview()->replyNote(), u"Keeps going even after someone replies."_s);
        QCOMPARE(page->sectionTitle(), u"Who's on this plan"_s);

        EnrollmentRowCard *dana = personRow(page, u"e1"_s);
        QCOMPARE(dana->statusChip()->label(), u"In progress"_s);
        // currentStep counts from 0, so 0 reads as step 1. The total is the capped one, the
        // smaller of five steps and maxSteps 2, and the stage is trimmed before it is appended.
        QCOMPARE(dana->progressLine(), u"Step 1 of 2 · Interested"_s);
        QCOMPARE(dana->timingLine(), u"Next message Tomorrow"_s);
        QCOMPARE(test::accessible(dana)->text(QAccessible::Name),
                 u"Dana Reyes, In progress, Step 1 of 2 · Interested, Next message Tomorrow"_s);
        QCOMPARE(test::accessible(dana->manageButton())->text(QAccessible::Name), u"Manage Dana Reyes"_s);
        // No name: the e-mail once; a step past the end stays on the last.
        EnrollmentRowCard *other = personRow(page, u"e2"_s);
        QCOMPARE(other->enrollment().displayContact(), u"e2@example.com"_s);
        // The address already stands in for the missing name, so the separate e-mail line stays
        // empty to avoid showing it twice.
        QVERIFY(other->emailLine().isEmpty());
        // currentStep 5 would read as step 6 and is held at the total of 2. With no stage given,
        // nothing follows the numbers.
        QCOMPARE(other->progressLine(), u"Step 2 of 2"_s);
        QCOMPARE(other->statusChip()->label(), u"Done"_s);
        // Done: the menu does not open.
        QTest::mouseClick(other->manageButton(), Qt::LeftButton);
        test::drainEvents();
        QVERIFY(w.menuRows().isEmpty());
    }

    void stopForOnePerson()
    {
        // Shared by the list and PATCH routes, so the reload after the change returns the person
        // as stopped.
        auto state = std::make_shared<QString>(u"ACTIVE"_s);
        backend().on(u"GET"_s, u"/sequences/sq-1"_s,
                     oneAnswer(plan(u"sq-1"_s, u"Spring prospects"_s, u"ACTIVE"_s, {{u"steps"_s, steps({0})}})));
        backend().on(u"GET"_s, u"/sequences/sq-1/enrollments"_s,
                     [state](const FakeRequest &) { return listAnswer({person(u"e1"_s, u"Dana Reyes"_s, *state)}); });
        // Slow enough that a second press falls while the first is out.
        backend().on(u"PATCH"_s, u"/sequences/sq-1/enrollments/e1"_s, [state](const FakeRequest &r) {
            *state = r.json().toObject().value(u"status"_s).toString();
            // The new status is stored at once and only the answer is held back. The page can know
            // of the change only after the delay, and until then the row counts as busy.
            return oneAnswer(person(u"e1"_s, u"Dana Reyes"_s, *state)).withDelay(300);
        });
        Window w(u"/sequences/sq-1"_s);
        FollowUpPlanDetailPage *page = openDetail(w);
        EnrollmentRowCard *dana = personRow(page, u"e1"_s);
        QTest::mouseClick(dana->manageButton(), Qt::LeftButton);
        QTRY_COMPARE(w.menuLabels(), (QStringList{u"Pause"_s, u"Stop"_s}));
        QCOMPARE(test::accessible(w.menuRow(u"Stop"_s))->text(QAccessible::Name), u"Stop Dana Reyes"_s);
        QTest::mouseClick(w.menuRow(u"Stop"_s), Qt::LeftButton);
        QVERIFY(backend().waitForRequestsTo(u"PATCH"_s, u"/sequences/sq-1/enrollments/e1"_s, 1));
        QVERIFY(page->isBusy(u"e1"_s));
        // The same row's Stop again while the first is out: nothing more is sent.
        QTest::mouseClick(dana->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(w.menuRow(u"Stop"_s));
        QTest::mouseClick(w.menuRow(u"Stop"_s), Qt::LeftButton);
        QTRY_VERIFY(toastLines().contains(u"stopped | Dana Reyes stopped."_s));
        QTRY_VERIFY(!page->isBusy(u"e1"_s));
        QVERIFY(test::settleNetwork(backend()));
        const QList<FakeRequest> sent = backend().requestsTo(u"PATCH"_s, u"/sequences/sq-1/enrollments/e1"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().toObject(), (QJsonObject{{u"status"_s, u"STOPPED"_s}}));
        // Reloaded: the chip says so and the menu no longer opens.
        QCOMPARE(gets(u"/sequences/sq-1/enrollments"_s), 2);
        // Fetched again because the reload may have replaced the card the old pointer referred to.
        dana = personRow(page, u"e1"_s);
        QCOMPARE(dana->statusChip()->label(), u"Stopped"_s);
        QTest::mouseClick(dana->manageButton(), Qt::LeftButton);
        test::drainEvents();
        QVERIFY(w.menuRows().isEmpty());
    }

    void aFailedChangeKeepsTheRows()
    {
        backend().on(u"GET"_s, u"/sequences/sq-1"_s, oneAnswer(plan(u"sq-1"_s, u"Spring prospects"_s, u"ACTIVE"_s)));
        backend().on(u"GET"_s, u"/sequences/sq-1/enrollments"_s,
                     listAnswer({person(u"e1"_s, u"Dana Reyes"_s, u"PAUSED"_s)}));
        // The change fails while both GET routes keep working, so a needless reload would show up
        // as a second enrollments request.
        backend().on(u"PATCH"_s, u"/sequences/sq-1/enrollments/e1"_s, FakeResponse::json(500, QJsonObject{}));
        Window w(u"/sequences/sq-1"_s);
        FollowUpPlanDetailPage *page = openDetail(w);
        QTest::mouseClick(personRow(page, u"e1"_s)->manageButton(), Qt::LeftButton);
        QTRY_COMPARE(w.menuLabels(), (QStringList{u"Resume"_s, u"Stop"_s}));
        QTest::mouseClick(w.menuRow(u"Resume"_s), Qt::LeftButton);
        QTRY_VERIFY(toastLines().contains(u"I couldn't update that | Please try again."_s));
        QCOMPARE(backend().requestsTo(u"PATCH"_s, u"/sequences/sq-1/enrollments/e1"_s).first().json().toObject(),
                 (QJsonObject{{u"status"_s, u"ACTIVE"_s}}));
        QTRY_VERIFY(!page->isBusy(u"e1"_s));
        // Still the first load only: a failed change leaves the rows in place, and the chip below
        // keeps the old status.
        QCOMPARE(gets(u"/sequences/sq-1/enrollments"_s), 1);
        QCOMPARE(personRow(page, u"e1"_s)->statusChip()->label(), u"Paused"_s);
    }

    void noPlanButPeople()
    {
        // The answer succeeds but has no "data". That counts as a missing plan, not a failed load,
        // so the page falls back to a general title, drops the overview and still lists the
        // people.
        backend().on(u"GET"_s, u"/sequences/sq-9"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        backend().on(u"GET"_s, u"/sequences/sq-9/enrollments"_s,
                     listAnswer({person(u"e1"_s, u"Dana Reyes"_s, u"REPLIED"_s, {{u"currentStep"_s, 1}})}));
        Window w(u"/sequences/sq-9"_s);
        FollowUpPlanDetailPage *page = openDetail(w);
        QCOMPARE(page->title(), u"Follow-up plan"_s);
        QVERIFY(!page->overview());
        EnrollmentRowCard *dana = personRow(page, u"e1"_s);
        // Without a plan there is no number of steps to count against, so the line is empty even
        // though currentStep was sent.
        QVERIFY(dana->progressLine().isEmpty());
        QCOMPARE(dana->statusChip()->label(), u"Replied"_s);
    }

    void aBlankIdSendsNothing()
    {
        // %20 decodes to a single blank, which leaves no usable id. The page must go straight to
        // its error state without asking the backend.
        Window w(u"/sequences/%20"_s);
        FollowUpPlanDetailPage *page = openDetail(w);
        QCOMPARE(page->shown(), FollowUpPlanDetailPage::Shown::error);
        QVERIFY(page->stateCard());
        QCOMPARE(page->stateCard()->titleText()->text(), u"I couldn't load this plan"_s);
        QCOMPARE(page->stateCard()->actionButton()->text(), u"Try again"_s);
        QVERIFY(test::settleNetwork(backend()));
        // The wildcards cover any method and any path starting with /sequences, so a request for
        // the people alone would be caught too.
        QVERIFY(backend().requestsTo(u"*"_s, u"/sequences*"_s).isEmpty());
    }

    // ---- the devbackend's plans ----

    void devbackendPlansThroughThePages()
    {
        // Swaps the hand-written answers for the ready-made set of sequence routes. The ids and
        // counts below are tied to that set and have to change along with it.
        test::installSequenceRoutes(backend());
        Window w;
        FollowUpPlansPage *page = openPlans(w);
        QCOMPARE(page->plans().size(), 6);
        QStringList chips;
        for (const Sequence &p : page->plans())
            chips << planStatusLook(p.status).label;
        QVERIFY(chips.contains(u"Active"_s) && chips.contains(u"Paused"_s) && chips.contains(u"Archived"_s));
        // The failing plan fails its pause.
        QTest::mouseClick(row(page, u"seq-invoices"_s)->manageButton(), Qt::LeftButton);
        QTRY_VERIFY(w.menuRow(u"Pause"_s));
        QTest::mouseClick(w.menuRow(u"Pause"_s), Qt::LeftButton);
        QTRY_VERIFY(toastLines().contains(u"I couldn't pause that | Please try again."_s));

        // Clicks near the top left corner, as the default centre of the card might land on a child
        // widget instead of the row.
        QTest::mouseClick(row(page, u"seq-prospects"_s), Qt::LeftButton, {}, QPoint(10, 10));
        FollowUpPlanDetailPage *detail = nullptr;
        QTRY_VERIFY((detail = w.detail()));
        QTRY_VERIFY(!detail->isLoading());
        QCOMPARE(detail->enrollments().size(), 20);
        // Collects the distinct statuses, so the check for 5 below shows that the twenty people
        // cover five different states between them.
        QSet<int> states;
        for (const SequenceEnrollment &e : detail->enrollments())
            states.insert(int(e.status));
        QCOMPARE(states.size(), 5);
        QCOMPARE(detail->overview()->dayChips(), (QStringList{u"Day 0"_s, u"Day 3"_s, u"Day 7"_s}));
    }
};

int runFollowUpPagesTest(int argc, char *argv[])
{
    // A plain function instead of a main() of its own, so the test program can call it. qExec
    // returns 0 when all went well and otherwise the number of failed tests, at most 127.
    FollowUpPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_follow_up_pages.moc"
