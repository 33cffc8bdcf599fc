// The list and record page frames over models whose answers arrive when the test says so.
#include "list_test_support.h"

#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "kit/record_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "test_async.h"
#include "test_events.h"
#include "view_models/list_model.h"
#include "view_models/record_model.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

using View = ListPageFrame::View;

// Each event goes straight to the target through sendEvent, so its effects are in place when this
// returns. The step is an angle delta: 120 is one ordinary notch, and a positive value turns
// upwards. The pixel delta stays empty, as it would for a plain mouse wheel.
void wheel(QWidget *target, int notches, int step)
{
    for (int i = 0; i < notches; ++i) {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
}

} // namespace

class TestListPageFrame : public QObject {
    Q_OBJECT

    ManualFeed m_feed;
    // Kept beside m_feed.calls because the feed is passed just the page and limit, while the
    // search tests also need the term. Its size counts the fetches, answered or not.
    QList<ListQuery> m_queries; // what each fetch was asked
    std::unique_ptr<QWidget> m_window;
    ListModel<QString> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;

    using SetUp = std::function<void(ListPageFrame::Options &)>;

    // Builds window, model and frame, then starts the first load. The model and the frame are
    // children of m_window, so resetting the window deletes both and the raw pointers must not be
    // used until the next open().
    void open(bool pull = true, bool keyed = false, const SetUp &setUp = {},
              ListModelBase::Paging paging = ListModelBase::Paging::loadMore)
    {
        m_window = std::make_unique<QWidget>();
        m_model = new ListModel<QString>(
            [this](ListQuery query, QObject *) -> QCoro::Task<ListPage<QString>> {
                // Recorded before the coroutine suspends, so a test can check what was asked while
                // the answer is still outstanding.
                m_queries.append(query);
                // The callable and its request are named locals, so they live in this coroutine's
                // frame for as long as the await is suspended.
                auto fetch = m_feed.fetch();
                auto request = fetch(PaginationParams{query.page, query.limit});
                // Waits here until the test settles this call. A failure leaves the coroutine as
                // an exception, and its text is what the error view later shows.
                PaginatedResponse<QString> page = co_await std::move(request);
                co_return ListPage<QString>::fromPaginated(std::move(page));
            },
            m_window.get());
        // The same 20 is repeated as the last argument of the ManualFeed::page answers, so keep
        // the two in step.
        m_model->setPageSize(20);
        m_model->setPaging(paging);
        ListPageFrame::Texts texts;
        texts.list = u"Notes"_s;
        texts.loading = u"Loading notes"_s;
        texts.empty = u"No notes yet"_s;
        texts.error = u"Notes could not load"_s;
        ListPageFrame::Options options;
        options.pullToRefresh = pull;
        // The row's whole text is its key, so a row whose text is edited counts as a different row
        // to the frame.
        if (keyed)
            options.rowKey = [this](int index) { return m_model->rowAt(index); };
        // Runs after the defaults above, so a test can override any of them, including the row
        // key.
        if (setUp)
            setUp(options);
        // The label takes its text once, when the row is built, and nothing updates it later.
        // Changed text on screen therefore proves that the row was rebuilt.
        m_frame = new ListPageFrame(
            m_model, [this](int index) { return new QLabel(m_model->rowAt(index)); }, texts, options, m_window.get());
        // The window has no layout, so the frame is sized by hand. The height matters to the
        // tests: six rows fit and are all built, while twenty need scrolling.
        m_window->resize(400, 300);
        m_frame->resize(400, 300);
        // Shown before loading because the isVisible() checks hold only when every ancestor is
        // shown too.
        m_window->show();
        m_model->reload();
    }
    // Qt keeps the returned interface in its own cache, so callers must not delete it.
    static QAccessibleInterface *accessible(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. The window goes first, taking
    // the model and frame with it, before the calls they may still be waiting on are deleted. The
    // list is then cleared, since qDeleteAll leaves the dangling pointers in it.
    void cleanup()
    {
        m_window.reset();
        qDeleteAll(m_feed.calls);
        m_feed.calls.clear();
        m_queries.clear();
    }

    // Each state names itself; the error's Retry is a button whose first action asks again.
    void statesSpeakAndRetryPresses()
    {
        open();
        QCOMPARE(m_frame->shownView(), View::skeleton);
        QAccessibleInterface *skeleton = accessible(m_frame->skeletonView());
        QCOMPARE(skeleton->text(QAccessible::Name), u"Loading notes"_s);
        QVERIFY(skeleton->state().busy);

        // Settles call 0, the load that open() started. The frame is checked only after
        // drainEvents has let the waiting coroutine and the frame's updates run.
        m_feed.fail(0, std::make_exception_ptr(std::runtime_error("server down")));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::error);
        QCOMPARE(accessible(m_frame->errorView())->text(QAccessible::Name), u"Notes could not load"_s);
        QCOMPARE(m_frame->failureLabel()->text(), u"server down"_s);
        QAccessibleInterface *retry = accessible(m_frame->retryButton());
        QCOMPARE(retry->role(), QAccessible::Button);
        QCOMPARE(retry->text(QAccessible::Name), u"Retry"_s);
        QAccessibleActionInterface *actions = retry->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        actions->doAction(actions->actionNames().first());
        // Polls, because an accessible press need not have sent its request by the time doAction
        // returns.
        QTRY_COMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_feed.calls.at(1)->params.page, 1);
        // The retry goes back to the loading view at once and does not leave the old error up
        // while call 1 is pending.
        QCOMPARE(m_frame->shownView(), View::skeleton);

        // A successful answer with no rows leads to the empty view, not to the error view.
        m_feed.succeed(1, ManualFeed::page(1, 0, false, 20));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::empty);
        QCOMPARE(m_frame->emptyLabel()->text(), u"No notes yet"_s);
        QCOMPARE(accessible(m_frame->emptyLabel())->role(), QAccessible::StaticText);
        // The list keeps its own name even while the empty view is the one shown.
        QCOMPARE(m_frame->viewport()->accessibleName(), u"Notes"_s);
    }

    // Near the end a loading row stands for the next page until it arrives; wheel turns up
    // past the top refresh when the page allows it, with the ring meanwhile.
    void loadsMoreAndRefreshesWhenPulled_data()
    {
        QTest::addColumn<bool>("pull");
        QTest::newRow("pull refreshes") << true;
        QTest::newRow("pull off") << false;
    }
    void loadsMoreAndRefreshesWhenPulled()
    {
        QFETCH(bool, pull);
        open(pull);
        m_feed.succeed(0, ManualFeed::page(1, 20, true, 20));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::list);
        VirtualRowViewport *list = m_frame->viewport();
        QCOMPARE(list->rowCount(), 20);
        // The range stays 0 until the rows are laid out. Without this wait the next line would set
        // the value to 0 and nothing would scroll.
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTRY_COMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_feed.calls.at(1)->params.page, 2);
        // 20 loaded rows plus one loading row, which was not counted before page 2 was asked for.
        QCOMPARE(list->rowCount(), 21);
        // The last page brings 5 rows and says there are no more, so the loading row goes and the
        // count is 20 + 5 = 25.
        m_feed.succeed(1, ManualFeed::page(2, 5, false, 20));
        drainEvents();
        QCOMPARE(list->rowCount(), 25);

        // Back to the top first, as only turns past the top count as a pull. The events go to the
        // scroll area's inner viewport, which is where it takes wheel input.
        list->verticalScrollBar()->setValue(0);
        wheel(list->viewport(), 3, 120);
        // Three notches send one refresh, not three, and it is asked for at once, so no events are
        // drained before this check.
        QCOMPARE(m_feed.calls.size(), pull ? 3 : 2);
        QCOMPARE(m_frame->refreshIndicator()->isVisible(), pull);
        // Unlike a retry or a new search, a refresh keeps the rows on screen while it runs.
        QCOMPARE(m_frame->shownView(), View::list);
        if (pull) {
            QCOMPARE(m_feed.calls.at(2)->params.page, 1);
            m_feed.succeed(2, ManualFeed::page(1, 3, false, 20));
            drainEvents();
            // The refreshed first page replaces all 25 rows; it is not merged with them.
            QCOMPARE(list->rowCount(), 3);
            QVERIFY(!m_frame->refreshIndicator()->isVisible());
        }
    }

    // With row keys, a new row filter keeps the widgets of the rows that stay (a search typed
    // over loaded rows); a new first page builds every row again, as its rows may have changed.
    void refilterKeepsTheRowsThatStay()
    {
        open(true, true);
        m_feed.succeed(0, ManualFeed::page(1, 6, false, 20));
        drainEvents();
        VirtualRowViewport *list = m_frame->viewport();
        // Rows are built some time after the data arrives, so this waits until all six exist
        // before taking their widgets.
        QTRY_COMPARE(list->builtRows().size(), 6);
        QWidget *second = list->rowWidget(1);
        QWidget *fourth = list->rowWidget(3);
        QWidget *fifth = list->rowWidget(4);
        // A QPointer turns null when its widget is deleted, which lets the test see that the row
        // was destroyed and not just hidden. The raw pointers serve only to compare identity.
        const QPointer<QWidget> first(list->rowWidget(0));
        // Keeps p1-1 and p1-3, so the widgets from rows 1 and 3 must move to rows 0 and 1.
        m_model->setRowFilter([](const QString &row) { return row.endsWith(u'1') || row.endsWith(u'3'); });
        drainEvents();
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->rowWidget(0), second);
        QCOMPARE(list->rowWidget(1), fourth);
        QVERIFY(!first); // a row filtered out is gone
        QCOMPARE(qobject_cast<QLabel *>(list->rowWidget(1))->text(), u"p1-3"_s);
        QVERIFY(list->rowWidget(1)->isVisible());
        // The kept rows close up with no gap. QRect::bottom() is the last pixel inside the row,
        // hence the + 1.
        QCOMPARE(list->rowWidget(1)->y(), list->rowWidget(0)->geometry().bottom() + 1);
        // Widened again: the kept rows stay, the others are built.
        m_model->setRowFilter({});
        drainEvents();
        QCOMPARE(list->rowCount(), 6);
        QCOMPARE(list->rowWidget(1), second);
        QCOMPARE(list->rowWidget(3), fourth);
        QVERIFY(list->rowWidget(4) != nullptr);
        QVERIFY(list->rowWidget(4) != fifth);
        // A refresh answering the same rows builds them anew.
        m_model->refresh();
        // The refresh is call 1 because neither filter change fetched anything; filtering works on
        // rows already loaded.
        m_feed.succeed(1, ManualFeed::page(1, 6, false, 20));
        drainEvents();
        QCOMPARE(list->rowCount(), 6);
        QVERIFY(list->rowWidget(1) != second);
    }

    // A write the model applies (an upsert, a removal, a sorted row's move) rebuilds only the
    // rows it names; the others keep their widgets.
    void upsertsRebuildOnlyTheirRows()
    {
        open(true, true);
        // The model matches rows by the text before "=", so "p1-1=edited" replaces "p1-1". A row
        // without "=" is its own key. The frame's key is still the whole text, so the edited row
        // gets a new widget.
        m_model->setRowKey([](const QString &row) { return row.section(u'=', 0, 0); });
        m_feed.succeed(0, ManualFeed::page(1, 4, false, 20));
        drainEvents();
        VirtualRowViewport *list = m_frame->viewport();
        QTRY_COMPARE(list->builtRows().size(), 4);
        const auto text = [list](int row) { return qobject_cast<QLabel *>(list->rowWidget(row))->text(); };
        QWidget *first = list->rowWidget(0);
        QWidget *third = list->rowWidget(2);

        // No row has this key, so it is inserted at the top and the other rows move down by one
        // with their widgets.
        m_model->upsert(u"new"_s);
        drainEvents();
        QCOMPARE(list->rowCount(), 5);
        QTRY_COMPARE(text(0), u"new"_s);
        QCOMPARE(list->rowWidget(1), first);

        // The rows are now new, p1-0, p1-1, p1-2, p1-3, so the edit lands in row 2 and its
        // neighbours in rows 1 and 3 must keep their widgets.
        m_model->upsert(u"p1-1=edited"_s);
        drainEvents();
        QTRY_COMPARE(text(2), u"p1-1=edited"_s);
        QCOMPARE(list->rowWidget(1), first);
        QCOMPARE(list->rowWidget(3), third);

        m_model->remove(u"p1-0"_s);
        drainEvents();
        QCOMPARE(list->rowCount(), 4);
        QCOMPARE(list->rowWidget(2), third);
        // Sorted by the text after "=", descending: the edited row moves from the end to the top.
        m_model->setSort([](const QString &a, const QString &b) { return a.section(u'=', -1) > b.section(u'=', -1); });
        drainEvents();
        // The sort values are p1-3, p1-2, new and edited, in that order, which puts the edited row
        // last. A row without "=" sorts by its whole text.
        QCOMPARE(text(3), u"p1-1=edited"_s);
        m_model->upsert(u"p1-1=zz"_s);
        drainEvents();
        QStringList shown;
        // A row with no widget is listed as an empty string, so a missing row fails the comparison
        // below instead of dereferencing null.
        for (int row = 0; row < list->rowCount(); ++row)
            shown << (list->rowWidget(row) ? text(row) : QString());
        QCOMPARE(shown, (QStringList{u"p1-1=zz"_s, u"p1-3"_s, u"p1-2"_s, u"new"_s}));
    }

    // A page's own error view is built for each failure it shows, and its retry asks again.
    void pageErrorViewPerFailure()
    {
        QStringList built;
        open(true, false, [&built](ListPageFrame::Options &options) {
            // The frame hands over the failure text and a callback that asks again; the page
            // decides how both look. Each call is recorded so the test can count the builds.
            options.errorView = [&built](const QString &failure, std::function<void()> retry) -> QWidget * {
                built.append(failure);
                auto *view = new QWidget;
                auto *column = new QVBoxLayout(view);
                column->addWidget(new QLabel(failure));
                auto *button = new PrimaryButton(u"Try again"_s, std::move(retry));
                button->setObjectName(u"pageRetry"_s);
                column->addWidget(button);
                return view;
            };
        });
        // With its own error view supplied, the frame makes no failure label or Retry button, and
        // the page's view is not built before something fails.
        QVERIFY(!m_frame->failureLabel() && !m_frame->retryButton());
        QVERIFY(built.isEmpty());
        m_feed.fail(0, std::make_exception_ptr(std::runtime_error("server down")));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::error);
        QCOMPARE(built, QStringList{u"server down"_s});
        // The frame itself puts the failure on the error container as its description, whatever
        // the page's view contains.
        QCOMPARE(accessible(m_frame->errorView())->text(QAccessible::Description), u"server down"_s);
        auto *retry = m_frame->errorView()->findChild<PrimaryButton *>(u"pageRetry"_s);
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_frame->shownView(), View::skeleton);
        m_feed.fail(1, std::make_exception_ptr(std::runtime_error("still down")));
        drainEvents();
        QCOMPARE(built, (QStringList{u"server down"_s, u"still down"_s}));
        // findChildren also returns hidden labels, so only visible ones are counted. The view from
        // the first failure may still exist, but it must not show.
        const QList<QLabel *> shown = m_frame->errorView()->findChildren<QLabel *>();
        QStringList texts;
        for (QLabel *label : shown) {
            if (label->isVisible())
                texts.append(label->text());
        }
        QCOMPARE(texts, QStringList{u"still down"_s});
    }

    // Typing in the search field asks once, for the whole term, after the pause; clearing it
    // asks for every row at once.
    void theSearchFieldSearchesAfterThePause()
    {
        open(true, false, [](ListPageFrame::Options &options) {
            options.searchField = true;
            options.searchDelayMs = 200;
        });
        m_feed.succeed(0, ManualFeed::page(1, 3, false, 20));
        drainEvents();
        PageSearchField *field = m_frame->searchField();
        QVERIFY(field && field->isVisible());
        QCOMPARE(accessible(field->lineEdit())->text(QAccessible::Name), u"Search"_s);

        QTest::keyClicks(field->lineEdit(), u"plan"_s);
        // One query is the initial load. The four key presses have added none, as the 200 ms pause
        // has not run out.
        QCOMPARE(m_queries.size(), 1); // nothing while typing
        // Polls well beyond the pause, and expects a single query for "plan" rather than one for
        // each letter.
        QTRY_COMPARE(m_queries.size(), 2);
        QCOMPARE(m_queries.at(1).search, u"plan"_s);
        QCOMPARE(m_queries.at(1).page, 1);
        QCOMPARE(m_frame->shownView(), View::skeleton);
        m_feed.succeed(1, ManualFeed::page(1, 1, false, 20, u"plan"_s));
        drainEvents();
        QCOMPARE(m_model->search(), u"plan"_s);
        // Receiving the answer must not set off another search.
        QCOMPARE(m_queries.size(), 2);

        QTest::mouseClick(field->clearButton(), Qt::LeftButton);
        // Checked without waiting, so clearing has to skip the typing pause.
        QCOMPARE(m_queries.size(), 3);
        QCOMPARE(m_queries.at(2).search, QString());
    }

    // The page's parts: placeholder rows while the first page loads, then the empty view from
    // its icon, title, line and action, whose button runs the page's action.
    void placeholdersThenTheEmptyViewsAction()
    {
        int created = 0;
        open(true, false, [&created](ListPageFrame::Options &options) {
            // Called once for each placeholder and must return a new widget each time. The object
            // name lets the test count them.
            options.placeholderRow = [] {
                auto *row = new QLabel;
                row->setObjectName(u"notePlaceholder"_s);
                return row;
            };
            options.placeholderRows = 3;
            options.emptyTitle = u"No notes yet"_s;
            options.emptyLine = u"Write your first note"_s;
            options.emptyActionLabel = u"New note"_s;
            options.emptyAction = [&created] { ++created; };
        });
        QCOMPARE(m_frame->shownView(), View::skeleton);
        QCOMPARE(m_frame->skeletonView()->findChildren<QLabel *>(u"notePlaceholder"_s).size(), 3);

        m_feed.succeed(0, ManualFeed::page(1, 0, false, 20));
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::empty);
        // The accessible name sits on the widget that holds the empty view, not on the empty view
        // itself.
        QCOMPARE(accessible(m_frame->emptyView()->parentWidget())->text(QAccessible::Name), u"No notes yet"_s);
        PrimaryButton *action = m_frame->emptyActionButton();
        QVERIFY(action && action->isVisible());
        QCOMPARE(accessible(action)->text(QAccessible::Name), u"New note"_s);
        QTest::mouseClick(action, Qt::LeftButton);
        QCOMPARE(created, 1);
    }

    // A page-numbered list shows one page at a time with a pager under it; "Next" asks for the
    // following page, whose rows replace the ones shown.
    void thePagersNextLoadsTheNextPage()
    {
        open(true, false, {}, ListModelBase::Paging::numbered);
        // The pager stays hidden until an answer has said how many pages there are.
        QVERIFY(!m_frame->pager()->isVisible());
        PaginatedResponse<QString> first = ManualFeed::page(1, 20, true, 20);
        // Set by hand so that the label reads "of 3" and page 2 has a neighbour on both sides.
        first.pagination.totalPages = 3;
        m_feed.succeed(0, first);
        drainEvents();
        QVERIFY(m_frame->pager()->isVisible());
        QCOMPARE(m_frame->pageLabel()->text(), u"Page 1 of 3"_s);
        QVERIFY(!m_frame->previousPageButton()->isEnabled());
        QCOMPARE(accessible(m_frame->nextPageButton())->text(QAccessible::Name), u"Next"_s);

        QTest::mouseClick(m_frame->nextPageButton(), Qt::LeftButton);
        QCOMPARE(m_feed.calls.size(), 2);
        QCOMPARE(m_feed.calls.at(1)->params.page, 2);
        QCOMPARE(m_frame->shownView(), View::skeleton);
        QVERIFY(!m_frame->nextPageButton()->isEnabled()); // one page at a time
        PaginatedResponse<QString> second = ManualFeed::page(2, 20, true, 20);
        second.pagination.totalPages = 3;
        m_feed.succeed(1, second);
        drainEvents();
        QCOMPARE(m_frame->shownView(), View::list);
        // Still 20 rows and not 40, and row 0 is now p2-0: the first row of page 2 has taken the
        // place of page 1's.
        QCOMPARE(m_frame->viewport()->rowCount(), 20);
        QCOMPARE(m_model->rowAt(0), u"p2-0"_s);
        QCOMPARE(m_frame->pageLabel()->text(), u"Page 2 of 3"_s);
        // Page 2 of 3 is neither first nor last, so both buttons work again once the load has
        // ended.
        QVERIFY(m_frame->previousPageButton()->isEnabled());
        QVERIFY(m_frame->nextPageButton()->isEnabled());
    }
};

// One record read the test answers: a record, none (not found) or a failure.
struct PendingRecord : test::Gate {
    QString id;
    // Left unset it means not found, but only if failure is empty, since read() looks at the
    // failure first.
    std::optional<QString> record;
    QString failure;
};

// The record page frame over a RecordModel whose reads the test answers.
class TestRecordPageFrame : public QObject {
    Q_OBJECT

    QList<std::shared_ptr<PendingRecord>> m_reads;
    std::unique_ptr<QWidget> m_window;
    RecordModel<QString> *m_model = nullptr;
    RecordPageFrame *m_frame = nullptr;
    // How often the frame has called the content builder; init() sets it back to 0.
    int m_built = 0;

    // Stands in for the record source. It registers the read, sleeps until answer() opens the
    // gate, then throws the failure or returns the record.
    QCoro::Task<std::optional<QString>> read(QString id)
    {
        // Shared between m_reads and this coroutine, so clearing m_reads cannot free a gate that
        // is still being awaited.
        auto pending = std::make_shared<PendingRecord>();
        pending->id = id;
        m_reads.append(pending);
        co_await qCoro(pending.get(), &test::Gate::opened);
        if (!pending->failure.isEmpty())
            throw std::runtime_error(pending->failure.toStdString());
        std::optional<QString> out = pending->record;
        co_return out;
    }
    // Settles the read with that index, counted from 0 in the order asked. The record and failure
    // must be set before open(), because the coroutine reads them as soon as it resumes.
    void answer(int read, std::optional<QString> record, const QString &failure = {})
    {
        m_reads.at(read)->record = std::move(record);
        m_reads.at(read)->failure = failure;
        m_reads.at(read)->open();
        drainEvents();
    }
    static QAccessibleInterface *accessible(QWidget *w) { return QAccessible::queryAccessibleInterface(w); }

private Q_SLOTS:
    // Runs before each test function and each data row. Nothing is loaded here, so every test
    // starts with its own load() and its first read is index 0.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        // The record's id is the text before the first ":", so "n1:Plan" belongs to "n1".
        m_model =
            new RecordModel<QString>([this](QString id, QObject *) { return read(std::move(id)); },
                                     [](const QString &record) { return record.section(u':', 0, 0); }, m_window.get());
        RecordPageFrame::Texts texts;
        texts.loading = u"Loading note"_s;
        texts.notFoundTitle = u"Note not found"_s;
        texts.notFoundLine = u"It may have been deleted"_s;
        texts.error = u"The note could not load"_s;
        m_built = 0;
        m_frame = new RecordPageFrame(
            m_model,
            [this] {
                ++m_built;
                // Dereferences the record, so the builder may run only once the model has one.
                auto *label = new QLabel(*m_model->record());
                // The page keeps its content up to date.
                connect(m_model, &RecordModelBase::recordChanged, label, [this, label] {
                    // The change signal can also come when there is no record; the label then
                    // keeps its last text. The label is the connection's context object, so the
                    // connection ends with it.
                    if (m_model->record())
                        label->setText(*m_model->record());
                });
                return label;
            },
            texts, {}, m_window.get());
        m_window->resize(400, 300);
        m_frame->resize(400, 300);
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        m_reads.clear();
    }

    void eachStateHasItsView_data()
    {
        QTest::addColumn<QString>("reply"); // "" none, "!" a failure
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("name");
        // The name is left empty because the content branch below does not compare it.
        QTest::newRow("found") << u"n1:Plan"_s << int(RecordPageFrame::View::content) << QString();
        QTest::newRow("not found") << QString() << int(RecordPageFrame::View::notFound) << u"Note not found"_s;
        QTest::newRow("failed") << u"!"_s << int(RecordPageFrame::View::error) << u"The note could not load"_s;
    }
    // Loading names itself busy; the answer leads to the content, the not-found view or the
    // error view with the failure.
    void eachStateHasItsView()
    {
        QFETCH(QString, reply);
        QFETCH(int, view);
        QFETCH(QString, name);
        m_model->load(u"n1"_s);
        QCOMPARE(m_frame->shownView(), RecordPageFrame::View::loading);
        QAccessibleInterface *loading = accessible(m_frame->loadingView());
        QCOMPARE(loading->text(QAccessible::Name), u"Loading note"_s);
        QVERIFY(loading->state().busy);
        QVERIFY(m_frame->loadingView()->isVisible());

        // Turns the reply column into an answer: "!" becomes a failure, an empty reply becomes no
        // record, and anything else is the record itself.
        if (reply == u"!"_s)
            answer(0, std::nullopt, u"server down"_s);
        else
            answer(0, reply.isEmpty() ? std::nullopt : std::optional(reply));
        QCOMPARE(int(m_frame->shownView()), view);
        switch (RecordPageFrame::View(view)) {
        case RecordPageFrame::View::content:
            QVERIFY(m_frame->content()->isVisible());
            QCOMPARE(qobject_cast<QLabel *>(m_frame->content())->text(), u"n1:Plan"_s);
            break;
        case RecordPageFrame::View::notFound:
            QVERIFY(m_frame->notFoundView()->isVisible());
            QCOMPARE(accessible(m_frame->notFoundView())->text(QAccessible::Name), name);
            QCOMPARE(accessible(m_frame->notFoundView())->text(QAccessible::Description),
                     u"It may have been deleted"_s);
            // The builder has not run, so there is no content widget at all, not just a hidden
            // one.
            QVERIFY(!m_frame->content());
            break;
        case RecordPageFrame::View::error:
            QVERIFY(m_frame->errorView()->isVisible());
            QCOMPARE(accessible(m_frame->errorView())->text(QAccessible::Name), name);
            QCOMPARE(m_frame->failureLabel()->text(), u"server down"_s);
            QVERIFY(!m_frame->content());
            break;
        // No data row expects this view; the case completes the switch. QFAIL returns from the
        // test, so it needs no break.
        case RecordPageFrame::View::loading: QFAIL("still loading");
        }
    }

    // Retry, clicked, reads the record again; the content is built once, when it first
    // arrives, and the page refreshes it on later answers.
    void retryReloadsAndTheContentIsBuiltOnce()
    {
        m_model->load(u"n1"_s);
        answer(0, std::nullopt, u"server down"_s);
        QCOMPARE(m_frame->shownView(), RecordPageFrame::View::error);
        QCOMPARE(accessible(m_frame->retryButton())->text(QAccessible::Name), u"Retry"_s);
        QTest::mouseClick(m_frame->retryButton(), Qt::LeftButton);
        QCOMPARE(m_reads.size(), 2);
        // Retry remembers the id from load() and asks for the same record.
        QCOMPARE(m_reads.at(1)->id, u"n1"_s);
        QCOMPARE(m_frame->shownView(), RecordPageFrame::View::loading);
        answer(1, u"n1:Plan"_s);
        QCOMPARE(m_frame->shownView(), RecordPageFrame::View::content);

        // The content is already built here, so the third read must update it through
        // recordChanged and not build it again.
        m_model->reload();
        answer(2, u"n1:Plan, revised"_s);
        // Hands the model a newer record directly, with no read to answer. Its id is still n1, and
        // the label must follow it.
        QVERIFY(m_model->apply(u"n1:Plan, final"_s));
        // One build across the first answer, the reload and the applied record.
        QCOMPARE(m_built, 1);
        QCOMPARE(qobject_cast<QLabel *>(m_frame->content())->text(), u"n1:Plan, final"_s);
    }
};

// Runs both test objects and returns the sum of their failure counts, so 0 means that everything
// passed. A failure in one does not stop the other from running. The tests create widgets, so the
// caller must have a QApplication in place first.
int runFrameTests(int argc, char **argv)
{
    TestListPageFrame frame;
    TestRecordPageFrame record;
    return QTest::qExec(&frame, argc, argv) + QTest::qExec(&record, argc, argv);
}

#include "tst_kit_lists_frame.moc"
