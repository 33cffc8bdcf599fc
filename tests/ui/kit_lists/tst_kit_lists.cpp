// The paged list, its footer and skeletons, the list controls and the small kit pieces.
#include "list_test_support.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_surface_label.h"
#include "kit/friendly_error_view.h"
#include "kit/glyph_button.h"
#include "kit/loading_indicators.h"
#include "kit/page_search_field.h"
#include "kit/paginated_list_view.h"
#include "kit/pagination_footer.h"
#include "kit/progress_indicator.h"
#include "kit/shimmer_loader.h"
#include "kit/virtual_row_viewport.h"
#include "models/conversation_source.h"
#include "platform/overlay_host.h"
#include "services/http/dio_exception.h"
#include "test_events.h"
#include "theme/app_theme.h"
#include "theme/provider_icons.h"
#include "theme/strip_palette.h"
#include "utils/conversation_source_utils.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <numbers>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// main runs these two after the class below and folds their results into its exit status.
int runTableTests(int argc, char **argv);
int runFrameTests(int argc, char **argv);

namespace {

constexpr int kRowHeight = 40;

// A row as tall as its text wraps: 12000 px² over its width, 30 px at 400.
class WrappingRow : public QWidget {
public:
    bool hasHeightForWidth() const override { return true; }
    // The inner max keeps a width of 0 from dividing by zero. 60 px gives 12000 / 60 = 200, 400 px
    // gives 30, and wider rows stay at 30.
    int heightForWidth(int width) const override { return std::max(30, 12000 / std::max(1, width)); }
};

// A window holding one paged list of text rows 40 px high.
struct ListFixture {
    QWidget window;
    ManualFeed feed;
    // Not owned through this pointer: adding the list to the layout makes it a child of window,
    // which deletes it.
    PaginatedListView<QString> *list = nullptr;
    // One entry for each call of the items callback. An entry holds the whole list so far, not
    // just the new page: 30 rows, then 37 once a page of 7 follows.
    QList<QList<QString>> reported;

    explicit ListFixture(int pageSize = 20, qreal threshold = 0.85, QSize size = QSize(600, 400))
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        PaginatedListOptions options;
        options.pageSize = pageSize;
        options.loadMoreThreshold = threshold;
        options.skeletonCount = 4;
        options.skeletonBuilder = [] { return new ShimmerListItem(2); };
        options.emptyView = new QLabel(QStringLiteral("No goals yet"));
        // Constructing the list already sends the first request, so feed.calls[0] exists before
        // the window is shown. lateResultAfterDisposalIsIgnored relies on the same thing with a
        // list it never shows.
        list = new PaginatedListView<QString>(
            feed.fetch(),
            [](const QString &item, int) {
                auto *row = new QLabel(item);
                row->setFixedHeight(kRowHeight);
                return row;
            },
            options, [this](const QList<QString> &items) { reported.append(items); });
        layout->addWidget(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QScrollBar *bar() const { return list->listViewport()->verticalScrollBar(); }
    // Rounded up so the bar never stops short of the asked fraction: with a maximum of 801, 0.85
    // is 680.85 and the bar goes to 681. Cut down to 680 it would sit just below a 0.85 threshold
    // and no page would be asked for.
    void scrollTo(qreal fraction) const { bar()->setValue(int(std::ceil(bar()->maximum() * fraction))); }
    // Page 1 of 30 rows, more to come, the server reporting `limit`.
    void loadFirst(int limit = 20)
    {
        // Answers the newest request, so this works at the start and also after a retry, when the
        // request to settle is no longer number 0.
        feed.succeed(int(feed.calls.size()) - 1, ManualFeed::page(1, 30, true, limit));
        drainEvents();
    }
};

ElegantPopupItem popupItem(const QVariant &value, const QString &label)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    return item;
}

// A failure in which the server did answer: the type is badResponse and the response carries the
// status code, which is what the friendly error cases vary (401 and 404).
DioException statusError(int status)
{
    DioResponse response;
    response.statusCode = status;
    return DioException(DioExceptionType::badResponse, DioRequestOptions{}, QStringLiteral("failed"), response);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is no case
// of its own: it fills the table for the slot whose name it extends, and that one then runs once
// per row. Cases share no members, so each builds its own window and feed.
class TestKitLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each case and each table row, so a case that compares colours
    // starts in light mode whatever ran before it.
    void init() { AppTheme::applyDarkMode(false); }

    // ---- Paged list -------------------------------------------------------------------------

    void firstLoadShowsSkeletonThenRows()
    {
        // 25 differs from the fixture's default of 20, so the request below shows that the option
        // really reaches the feed.
        ListFixture f(25);
        QCOMPARE(f.list->state(), PaginationState::loading);
        QCOMPARE(f.feed.calls.size(), 1);
        QCOMPARE(f.feed.calls[0]->params, (PaginationParams{1, 25}));
        QCOMPARE(f.list->currentView(), f.list->skeletonView());
        // The four items come from the fixture's skeletonCount, not from the page size.
        QCOMPARE(f.list->skeletonView()->findChildren<ShimmerListItem *>().size(), 4);

        // The page holds 30 rows although 25 were asked for; the list keeps what it is given and
        // does not trim to the page size.
        f.loadFirst(25);
        QCOMPARE(f.list->state(), PaginationState::loaded);
        QCOMPARE(f.list->itemCount(), 30);
        QCOMPARE(f.list->currentView(), f.list->listViewport());
        QCOMPARE(f.reported.size(), 1);
        QCOMPARE(f.reported[0].size(), 30);
        QCOMPARE(f.reported[0].first(), QStringLiteral("p1-0"));
        // Only the rows in view (and a little overscan) exist.
        const QList<int> built = f.list->listViewport()->builtRows();
        // Thirty rows of 40 px are 1200 px in a window 400 px high, so about ten are in view and
        // the rest of the built ones are overscan. Reaching 30 would mean that rows are no longer
        // built on demand.
        QVERIFY(!built.isEmpty());
        QVERIFY(built.size() < 30);
        auto *first = qobject_cast<QLabel *>(f.list->listViewport()->rowWidget(0));
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("p1-0"));
        // The accessor returns null once rows are shown, so a caller must not hold on to the
        // skeleton across a load.
        QVERIFY(!f.list->skeletonView());
    }

    void emptyFirstPageShowsEmptyViewAndNeverAsksMore()
    {
        ListFixture f;
        f.feed.succeed(0, ManualFeed::page(1, 0, false, 20));
        drainEvents();
        QCOMPARE(f.list->state(), PaginationState::loaded);
        QVERIFY(f.list->emptyView()->isVisible());
        QVERIFY(f.list->hasReachedEnd());
        // An empty list has nothing to scroll, so the signal is sent by hand. With value and
        // maximum both 0, a handler that looked at the position alone could take this for the
        // bottom and ask for page 2.
        Q_EMIT f.bar()->valueChanged(0);
        QCOMPARE(f.feed.calls.size(), 1);
    }

    void lastPageFirstNeverAsksPageTwo()
    {
        ListFixture f;
        f.feed.succeed(0, ManualFeed::page(1, 30, false, 20));
        drainEvents();
        // The 30 rows overflow the window, so the bar really moves to the bottom, past the
        // threshold. What holds the request back is hasNext being false.
        f.scrollTo(1.0);
        QCOMPARE(f.feed.calls.size(), 1);
    }

    void nextPageOnScrollUsesReportedLimitOnce()
    {
        ListFixture f(20, 0.85);
        f.loadFirst(7); // the server reports another limit than the one asked
        // Half way is below the 0.85 threshold, so this move must ask for nothing.
        f.scrollTo(0.5);
        QCOMPARE(f.feed.calls.size(), 1);
        f.scrollTo(0.85);
        QCOMPARE(f.feed.calls.size(), 2);
        // Page 2 has to use the limit from the first answer, 7, and not the 20 the list was set up
        // with. Mixing the two sizes would make the server cut its pages at other places and skip
        // or repeat rows.
        QCOMPARE(f.feed.calls[1]->params, (PaginationParams{2, 7}));
        QVERIFY(f.list->isLoadingMore());
        QCOMPARE(f.list->listViewport()->rowCount(), 31); // the trailing loading row
        // Both moves lie past the threshold while page 2 is still on its way; the loading flag has
        // to swallow them, or each scroll step would send another request.
        f.scrollTo(0.95);
        f.scrollTo(1.0);
        QCOMPARE(f.feed.calls.size(), 2);

        // Rows are numbered from 0, so the loading row after 30 items is row 30. It must be
        // scrolled into view first, because rowWidget gives null for a row that is not built.
        f.list->listViewport()->scrollToRow(30);
        drainEvents();
        QVERIFY(qobject_cast<PaginationLoadingIndicator *>(f.list->listViewport()->rowWidget(30)));

        f.feed.succeed(1, ManualFeed::page(2, 7, true, 7));
        drainEvents();
        QVERIFY(!f.list->isLoadingMore());
        QCOMPARE(f.list->itemCount(), 37);
        // 30 + 7 = 37: the loading row has gone and is not counted beside the new items. Row 30,
        // which held the indicator, must now be rebuilt as the first row of page 2.
        QCOMPARE(f.list->listViewport()->rowCount(), 37);
        QCOMPARE(f.list->items().at(30), QStringLiteral("p2-0"));
        auto *row = qobject_cast<QLabel *>(f.list->listViewport()->rowWidget(30));
        QVERIFY(row);
        QCOMPARE(row->text(), QStringLiteral("p2-0"));
        QCOMPARE(f.reported.last().size(), 37);
    }

    void failingNextPageKeepsRowsAndRetriesSamePage()
    {
        ListFixture f;
        f.loadFirst();
        f.scrollTo(1.0);
        QCOMPARE(f.feed.calls.size(), 2);
        f.feed.fail(1, std::make_exception_ptr(std::runtime_error("offline")));
        drainEvents();
        // A failed later page leaves the list as it was after page 1: loaded, 30 rows, no loading
        // row and no error. The error view is for a failing first page, when there is nothing else
        // to show.
        QVERIFY(!f.list->isLoadingMore());
        QCOMPARE(f.list->state(), PaginationState::loaded);
        QCOMPARE(f.list->itemCount(), 30);
        QCOMPARE(f.list->listViewport()->rowCount(), 30);
        QVERIFY(!f.list->error());
        // Setting a scroll bar to the value it already has emits nothing, so the bar first moves
        // off the end. Both moves lie past the threshold, yet together they must send one request,
        // since the first of them already starts it.
        f.bar()->setValue(f.bar()->maximum() - 1);
        f.scrollTo(1.0);
        QCOMPARE(f.feed.calls.size(), 3);
        // Page 2 again, not 3: the page number moves on with a page that arrived, not with one
        // that was asked for.
        QCOMPARE(f.feed.calls[2]->params.page, 2);
    }

    void refreshShowsSkeletonThenOnlyPageOne()
    {
        ListFixture f;
        f.loadFirst();
        f.scrollTo(1.0);
        f.feed.succeed(1, ManualFeed::page(2, 20, true, 20));
        drainEvents();
        QCOMPARE(f.list->itemCount(), 50);

        // The task is kept so the case can check below that it completes once the new page 1 is
        // in.
        auto refresh = f.list->refresh();
        QCOMPARE(f.list->state(), PaginationState::loading);
        QCOMPARE(f.list->currentView(), f.list->skeletonView());
        QCOMPARE(f.feed.calls.size(), 3);
        QCOMPARE(f.feed.calls[2]->params, (PaginationParams{1, 20}));
        // A second first-page load never runs beside the first.
        f.list->retry();
        QCOMPARE(f.feed.calls.size(), 3);
        f.feed.succeed(2, ManualFeed::page(1, 5, true, 20, QStringLiteral("fresh-")));
        drainEvents();
        QVERIFY(refresh.isReady());
        // page() builds the same strings for the same arguments, so a second call serves as the
        // expected list. Comparing whole lists also shows that none of the 50 old rows is left.
        QCOMPARE(f.list->items(), ManualFeed::page(1, 5, true, 20, QStringLiteral("fresh-")).items);
        // Five rows of 40 px are 200 px and fit the window, so the old scroll position from the
        // end of 50 rows cannot survive.
        QCOMPARE(f.bar()->value(), 0);
    }

    // A page still loading when the list is refreshed belongs to the old list: it must not be
    // appended to the fresh page 1, whichever of the two answers first.
    void staleNextPageIsDropped_data()
    {
        QTest::addColumn<bool>("staleFirst");
        QTest::newRow("stale page answers after the fresh page 1") << false;
        QTest::newRow("stale page answers before the fresh page 1") << true;
    }
    void staleNextPageIsDropped()
    {
        QFETCH(bool, staleFirst);
        ListFixture f;
        f.loadFirst();
        f.scrollTo(1.0);
        QCOMPARE(f.feed.calls.size(), 2); // page 2 in flight
        f.list->retry();                  // refresh
        QCOMPARE(f.feed.calls.size(), 3);
        // The flag drops as soon as the refresh begins, although request 1 has not been answered.
        // Left set, it would keep the fresh list from asking for its own page 2.
        QVERIFY(!f.list->isLoadingMore());
        // The tag makes these rows differ from the stale page's, so a single row that slipped in
        // would show in the comparison of items.
        const auto fresh = ManualFeed::page(1, 30, true, 20, QStringLiteral("fresh-"));
        if (staleFirst) {
            f.feed.succeed(1, ManualFeed::page(2, 20, true, 20));
            drainEvents();
            // The stale answer must not end the first-page load either: the list goes on waiting
            // for request 2.
            QCOMPARE(f.list->state(), PaginationState::loading);
            f.feed.succeed(2, fresh);
        } else {
            f.feed.succeed(2, fresh);
            drainEvents();
            f.feed.succeed(1, ManualFeed::page(2, 20, true, 20));
        }
        drainEvents();
        QCOMPARE(f.list->items(), fresh.items);
        QCOMPARE(f.list->listViewport()->rowCount(), 30);
        QVERIFY(!f.list->isLoadingMore());
        // Items alone would not catch a stale page that was dropped but still overwrote the page
        // details, after which the next request would ask for page 3.
        QCOMPARE(f.list->meta()->page, 1);
        // The fresh list pages on from its own page 1.
        f.scrollTo(1.0);
        QCOMPARE(f.feed.calls.size(), 4);
        QCOMPARE(f.feed.calls[3]->params.page, 2);
    }

    void firstPageErrorShowsFriendlyViewAndRetry()
    {
        ListFixture f;
        f.feed.fail(0, std::make_exception_ptr(std::runtime_error("boom")));
        drainEvents();
        QCOMPARE(f.list->state(), PaginationState::error);
        // errorView is the container the list puts in place; the friendly view is looked up inside
        // it.
        auto *view = f.list->errorView()->findChild<FriendlyErrorView *>();
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QVERIFY(view->actionButton());
        QCOMPARE(view->actionButton()->text(), QStringLiteral("Try again"));
        QVERIFY(view->actionButton()->isEnabled());

        QTest::mouseClick(view->actionButton(), Qt::LeftButton);
        // The state is checked right after the click with no event drain between, so retrying has
        // to switch to the skeleton and send its request at once.
        QCOMPARE(f.list->state(), PaginationState::loading);
        QCOMPARE(f.list->currentView(), f.list->skeletonView());
        QCOMPARE(f.feed.calls.size(), 2);
        QCOMPARE(f.feed.calls[1]->params.page, 1);
        // Answers request 1, the retry, because loadFirst takes the newest request.
        f.loadFirst();
        QCOMPARE(f.list->state(), PaginationState::loaded);
        QVERIFY(!f.list->errorView());
    }

    void errorBuilderGetsErrorAndRetry()
    {
        QWidget window;
        ManualFeed feed;
        std::function<void()> retry;
        QString message;
        PaginatedListOptions options;
        options.errorBuilder = [&](std::exception_ptr error, std::function<void()> r) {
            // Copied out so the case can call it after the view is built, as a button in a custom
            // error view would on a click.
            retry = r;
            try {
                // An exception_ptr cannot be read directly; rethrowing it and catching the result
                // is the way to reach its message.
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                message = QString::fromUtf8(e.what());
            }
            return new QLabel(QStringLiteral("custom"));
        };
        auto *list = new PaginatedListView<QString>(
            feed.fetch(), [](const QString &s, int) { return new QLabel(s); }, options, {}, &window);
        feed.fail(0, std::make_exception_ptr(std::runtime_error("nope")));
        drainEvents();
        QCOMPARE(message, QStringLiteral("nope"));
        QVERIFY(list->errorView()->findChild<QLabel *>());
        retry();
        // The callback handed to a custom view must do the same as the button of the standard one:
        // a second request and a return to loading.
        QCOMPARE(feed.calls.size(), 2);
        QCOMPARE(list->state(), PaginationState::loading);
    }

    void lateResultAfterDisposalIsIgnored()
    {
        ManualFeed feed;
        auto *list = new PaginatedListView<QString>(feed.fetch(), [](const QString &s, int) { return new QLabel(s); });
        // The first request is still waiting at this point, and the feed outlives the list.
        // Settling it below resumes a coroutine whose list is gone.
        delete list;
        feed.succeed(0, ManualFeed::page(1, 3, false, 20)); // must not touch the dead view
        // The late answer must also start nothing new, such as a request for another page.
        QCOMPARE(feed.calls.size(), 1);
    }

    void rowWidthFollowsWindowClass_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("expected"); // -1: the full width
        // The two figures fit the available width less 192, held to 1280 at most: 1600 - 192 =
        // 1408 becomes 1280, and 1000 - 192 = 808 stays. With 192 available nothing would be left,
        // so the row takes the full width instead.
        QTest::newRow("expanded 1600") << 1600 << 1600 << 1280;
        QTest::newRow("expanded 1000") << 1000 << 1000 << 808;
        QTest::newRow("expanded, 192 available") << 1600 << 192 << -1;
        QTest::newRow("medium") << 700 << 700 << -1;
        QTest::newRow("compact") << 500 << 500 << -1;
    }
    void rowWidthFollowsWindowClass()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, available);
        QFETCH(int, expected);
        ListFixture f(20, 0.85, QSize(windowWidth, 400));
        // The window decides the class while the argument decides the width, which is why the
        // table can pair a 1600 px window with 192 px available.
        const std::optional<int> width = f.list->rowContentWidth(available);
        QCOMPARE(width.value_or(-1), expected);
        // Real rows can be measured just where the available width is the window's own. The row
        // with 192 px has no matching layout and stops at the calculation.
        if (available == windowWidth) {
            f.loadFirst();
            QWidget *row = f.list->listViewport()->rowWidget(0);
            // The viewport can be narrower than the window, for instance by a scroll bar, so the
            // expected width is held to it. What remains is split evenly: a 1280 px row in 1600 px
            // starts at x = 160.
            const int full = f.list->listViewport()->viewport()->width();
            QCOMPARE(row->width(), expected < 0 ? full : std::min(expected, full));
            QCOMPARE(row->x(), (full - row->width()) / 2);
        }
    }

    void viewportCostStaysFlat()
    {
        // 100,000 rows: only a screenful is built, and scrolling far keeps it so.
        VirtualRowViewport viewport;
        viewport.resize(400, 300);
        // Counts builder calls over the whole case, including rows that were dropped again, which
        // builtRows cannot show.
        int built = 0;
        viewport.setRowBuilder([&built](int index) {
            ++built;
            auto *label = new QLabel(QString::number(index));
            label->setFixedHeight(30);
            return label;
        });
        viewport.resetRows(100000);
        viewport.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewport));
        QVERIFY(viewport.builtRows().size() < 30);
        // The jump must not build the rows it passes. If it did, the count checked at the end
        // would be in the tens of thousands instead of below 80.
        viewport.scrollToRow(90000);
        drainEvents();
        const QList<int> rows = viewport.builtRows();
        QVERIFY(rows.size() < 30);
        QVERIFY(rows.contains(90000));
        // Nearly all rows above were never built, so their height is an estimate taken from built
        // ones. With equal rows it is exact: 90000 × 30 = 2,700,000.
        QCOMPARE(viewport.rowTop(90000), 90000 * 30);
        QVERIFY(built < 80);
    }

    // A row's focused button that is hidden or disabled (a card resolving) leaves the focus in
    // the list, not on the window's first control nor on the row's other button; Tab still
    // walks a row's buttons.
    void focusStaysInTheListWhenARowsButtonGoes_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("disabled") << false;
    }
    void focusStaysInTheListWhenARowsButtonGoes()
    {
        QFETCH(bool, hide);
        QWidget window;
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        // Gives the focus a wrong place to go: a control outside the list that comes first in the
        // window.
        auto *title = new QPushButton(u"Minimise"_s);
        layout->addWidget(title);
        auto *viewport = new VirtualRowViewport;
        viewport->setRowBuilder([](int) {
            auto *row = new QWidget;
            auto *buttons = new QHBoxLayout(row);
            buttons->addWidget(new QPushButton(u"Approve"_s, row));
            buttons->addWidget(new QPushButton(u"Decline"_s, row));
            row->setFixedHeight(40);
            return row;
        });
        layout->addWidget(viewport, 1);
        viewport->resetRows(3);
        window.show();
        // QApplication::focusWidget() is null while no window is active, so the focus checks need
        // the window active and not merely exposed.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QPushButton *> buttons = viewport->rowWidget(0)->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        buttons.at(0)->setFocus(Qt::TabFocusReason);
        // Tab forward and back is checked before the button goes, so keeping the focus in the list
        // cannot be bought by breaking the walk between a row's buttons.
        QTest::keyClick(buttons.at(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), buttons.at(1));
        QTest::keyClick(buttons.at(1), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), buttons.at(0));
        if (hide)
            buttons.at(0)->hide();
        else
            buttons.at(0)->setEnabled(false);
        // When the focused widget is hidden or disabled, Qt by itself passes the focus on to the
        // next widget in the chain. Here that would be Decline, and someone pressing the key again
        // would then decline the next thing by accident.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(viewport));
    }

    // Tab and Shift+Tab walk the rows in their order, building the rows they come to (the list
    // shows three of fifty); past the last row Tab leaves for the control after the list, past
    // the first Shift+Tab stops at the list, then at the control before it.
    void tabWalksEveryRowInOrder_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab") << true;
        QTest::newRow("Shift+Tab") << false;
    }
    void tabWalksEveryRowInOrder()
    {
        QFETCH(bool, forward);
        constexpr int kRows = 50;
        QWidget window;
        window.resize(400, 3 * kRowHeight + 80);
        auto *layout = new QVBoxLayout(&window);
        layout->setSpacing(0);
        auto *before = new QPushButton(u"Before"_s);
        layout->addWidget(before);
        auto *list = new VirtualRowViewport;
        list->setRowBuilder([](int index) {
            auto *row = new QWidget;
            auto *buttons = new QHBoxLayout(row);
            buttons->addWidget(new QPushButton(u"Approve %1"_s.arg(index), row));
            buttons->addWidget(new QPushButton(u"Decline %1"_s.arg(index), row));
            row->setFixedHeight(kRowHeight);
            return row;
        });
        list->setFixedHeight(3 * kRowHeight);
        layout->addWidget(list);
        list->resetRows(kRows);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Made after the rows in view, so it stands after them in Qt's own chain.
        auto *after = new QPushButton(u"After"_s);
        layout->addWidget(after);
        after->show();

        // Names a button by its text and other widgets by their class, with "none" for no focus,
        // so the compared lists say where a walk went wrong.
        const auto named = [](QWidget *w) {
            auto *button = qobject_cast<QPushButton *>(w);
            return button ? button->text() : (w ? QString::fromLatin1(w->metaObject()->className()) : u"none"_s);
        };
        // The whole walk as text: 50 rows with two buttons each make 100 stops. Going forward
        // After is added as the 101st; going back the list itself and Before make 102.
        QStringList expected;
        for (int i = 0; i < kRows; ++i)
            expected << u"Approve %1"_s.arg(i) << u"Decline %1"_s.arg(i);
        if (forward) {
            expected << u"After"_s;
            list->rowWidget(0)->findChildren<QPushButton *>().first()->setFocus(Qt::TabFocusReason);
        } else {
            // Turning the list round also swaps the two buttons within a row, so the backward walk
            // starts at Decline 49 and meets Approve 49 next.
            std::reverse(expected.begin(), expected.end());
            expected << u"solmek::VirtualRowViewport"_s << u"Before"_s;
            // The last row has to be built before its button can take the focus; until the list is
            // scrolled there rowWidget returns null.
            list->scrollToEnd();
            list->rowWidget(kRows - 1)->findChildren<QPushButton *>().last()->setFocus(Qt::BacktabFocusReason);
        }
        QStringList walked{named(QApplication::focusWidget())};
        // Bounded by the number of expected stops, so a focus that sticks or goes in circles ends
        // in a failed comparison and not in an endless loop.
        while (walked.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            walked << named(QApplication::focusWidget());
        }
        QCOMPARE(walked, expected);
        // Walking all 50 rows must not leave them all alive: rows behind the focus are dropped
        // again while the walk builds the next ones.
        QVERIFY(list->builtRows().size() < 10);
    }

    // Assistive technology sees every row: a row not built is an off-screen list item named by
    // the list, whose action builds it and focuses its first control; once rows are inserted,
    // the items handed out before no longer stand for a row.
    void unbuiltRowsReadAsListItems()
    {
        QWidget window;
        window.resize(400, 3 * kRowHeight);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *list = new VirtualRowViewport;
        list->setRowBuilder([](int index) {
            auto *row = new QWidget;
            auto *buttons = new QHBoxLayout(row);
            buttons->addWidget(new QPushButton(u"Open %1"_s.arg(index), row));
            row->setFixedHeight(kRowHeight);
            return row;
        });
        // An empty name means the list has to supply one itself, so row 7 tests the given name and
        // row 30 the fallback.
        list->setRowName([](int index) { return index == 7 ? u"Order seven"_s : QString(); });
        layout->addWidget(list);
        list->resetRows(40);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The list role sits on the inner viewport widget, the parent of the rows, and not on the
        // scroll area around it.
        QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list->viewport());
        QVERIFY(rows);
        QCOMPARE(rows->role(), QAccessible::List);
        QCOMPARE(rows->childCount(), 40);
        // For a built row the child is the accessible object of the row widget itself, so its
        // buttons can be reached. An unbuilt row gets an item of the list's own, with no object
        // behind it.
        QCOMPARE(rows->child(0)->object(), list->rowWidget(0));
        QCOMPARE(rows->indexOfChild(rows->child(0)), 0);
        // Three rows are in view, so row 30 lies far outside; this makes sure the checks that
        // follow are about an unbuilt row.
        QVERIFY(!list->rowWidget(30));
        QAccessibleInterface *unbuilt = rows->child(30);
        QVERIFY(unbuilt && unbuilt->isValid());
        QCOMPARE(unbuilt->role(), QAccessible::ListItem);
        // Names count from 1 while child numbers count from 0, so child 30 reads as row 31.
        QCOMPARE(unbuilt->text(QAccessible::Name), u"Row 31 of 40"_s);
        QVERIFY(unbuilt->state().offscreen);
        QCOMPARE(unbuilt->parent(), rows);
        // The index has to lead back to the same child in both directions, for unbuilt rows as for
        // built ones, because a screen reader moves between siblings by it.
        QCOMPARE(rows->indexOfChild(unbuilt), 30);
        QCOMPARE(rows->child(7)->text(QAccessible::Name), u"Order seven"_s);

        QCOMPARE(unbuilt->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::setFocusAction()});
        unbuilt->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QVERIFY(list->rowWidget(30));
        auto *open = qobject_cast<QPushButton *>(QApplication::focusWidget());
        QVERIFY(open);
        QCOMPARE(open->text(), u"Open 30"_s);
        // The same child number now gives the real row widget, since the action built the row. The
        // item fetched earlier is not the thing to ask any more.
        QCOMPARE(rows->child(30)->object(), list->rowWidget(30));

        // The action scrolled down to row 30, so row 2, in view at the start, is now unbuilt and
        // is represented by an item without an object.
        QAccessibleInterface *stale = rows->child(2);
        QVERIFY(stale && !stale->object());
        list->insertRows(0, 5);
        // After the insert the old row 2 is row 7. An item that stayed valid under its old number
        // would speak for a different row, so a client has to ask for children again.
        QVERIFY(!stale->isValid());
        QCOMPARE(rows->childCount(), 45);
    }

    // A built row is found where it stands now: past rows inserted or removed above it, and
    // not at all once it scrolled out.
    void builtRowIndexFollowsTheList()
    {
        VirtualRowViewport viewport;
        viewport.resize(400, 300);
        viewport.setRowBuilder([](int index) {
            auto *label = new QLabel(QString::number(index));
            label->setFixedHeight(30);
            return label;
        });
        viewport.resetRows(200);
        viewport.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewport));
        QWidget *third = viewport.rowWidget(2);
        QVERIFY(third);
        QCOMPARE(viewport.indexOfRow(third), 2);
        // Five rows go in above, so 2 + 5 = 7. The widget is the same one: it must be found by
        // where it stands and not by the number it was built with.
        viewport.insertRows(0, 5);
        QCOMPARE(viewport.indexOfRow(third), 7);
        // Rows 1 to 3 go, all of them above the watched one: 7 - 3 = 4.
        viewport.removeRows(1, 3);
        QCOMPARE(viewport.indexOfRow(third), 4);
        QCOMPARE(viewport.indexOfRow(nullptr), -1);
        // Scrolling to row 150 may delete the widget, and a plain pointer would then dangle. The
        // guarded one reads as null, and the check below accepts either a deleted row or one that
        // is kept but no longer counted as built.
        QPointer<QWidget> gone(third);
        viewport.scrollToRow(150);
        drainEvents();
        QVERIFY(!gone || viewport.indexOfRow(gone) == -1);
    }

    // The rows not yet built count at the height the built ones have at the list's width now,
    // not at the one the first row had while the list was still narrow: the end of the list
    // and every page appended after stand where the rows will.
    void rowEstimateFollowsTheWidth()
    {
        QWidget window;
        // Narrow enough to make rows very tall: at a viewport width of 60 each is 12000 / 60 = 200
        // px, against 30 px at 400.
        window.resize(60, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *viewport = new VirtualRowViewport;
        // Without a scroll bar the viewport is as wide as the window, so the row heights can be
        // worked out from the window's width alone.
        viewport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport->setRowBuilder([](int) { return new WrappingRow; });
        layout->addWidget(viewport);
        viewport->resetRows(100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int narrow = WrappingRow().heightForWidth(viewport->viewport()->width());
        QVERIFY(narrow > 100);
        // Row 99 is far from built, so its place comes from the estimate: at 200 px a row, 99 ×
        // 200 = 19800.
        QCOMPARE(viewport->rowTop(99), 99 * narrow);

        window.resize(400, 300);
        drainEvents();
        QCOMPARE(viewport->viewport()->width(), 400);
        // After widening the same row must stand at 99 × 30 = 2970. An estimate kept from the
        // narrow width would still put it at 19800, far beyond the real end.
        QCOMPARE(viewport->rowTop(99), 99 * 30);
        viewport->setRowCount(120, 100);
        // The 20 added rows count at the new height too, so row 119 starts at 119 × 30 = 3570.
        QCOMPARE(viewport->rowTop(119), 119 * 30);
        viewport->scrollToEnd();
        // The bar ends where the last row touches the bottom edge: 3600 px of rows less the
        // viewport height, so 3300 for a viewport 300 px high.
        QCOMPARE(viewport->verticalScrollBar()->maximum(), 120 * 30 - viewport->viewport()->height());
        QVERIFY(viewport->builtRows().contains(119));
    }

    // ---- Friendly error view, empty state, loader -----------------------------------------

    void friendlyErrorCallToAction_data()
    {
        QTest::addColumn<int>("status"); // 0: not a request failure
        QTest::addColumn<bool>("withRetry");
        QTest::addColumn<QString>("label"); // empty: no button
        QTest::addColumn<bool>("enabled");
        // The kind of error decides which button there is, and the callback decides only whether
        // "Try again" can be used. So "Sign in" is enabled without a callback, and a 404 has no
        // button even though one is given.
        QTest::newRow("retry with action") << 0 << true << "Try again" << true;
        QTest::newRow("retry without action") << 0 << false << "Try again" << false;
        QTest::newRow("sign in") << 401 << false << "Sign in" << true;
        QTest::newRow("none") << 404 << true << "" << false;
    }
    void friendlyErrorCallToAction()
    {
        QFETCH(int, status);
        QFETCH(bool, withRetry);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        const std::exception_ptr error =
            status ? std::make_exception_ptr(statusError(status)) : std::make_exception_ptr(std::runtime_error("x"));
        int retries = 0;
        std::function<void()> retry;
        if (withRetry)
            retry = [&retries] { ++retries; };
        FriendlyErrorView view(error, QStringLiteral("your goals"), retry);
        if (label.isEmpty()) {
            QVERIFY(!view.actionButton());
            QVERIFY(!view.findChild<PrimaryButton *>());
            return;
        }
        QVERIFY(view.actionButton());
        QCOMPARE(view.actionButton()->text(), label);
        QCOMPARE(view.actionButton()->isEnabled(), enabled);
        // Only "Try again" is clicked. "Sign in" does not go through the retry callback, so a
        // click on it would have nothing to count here.
        if (status == 0 && enabled) {
            view.actionButton()->click();
            QCOMPARE(retries, 1);
        }
    }

    void friendlyErrorNoneEndsAtMessage()
    {
        FriendlyErrorView none(std::make_exception_ptr(statusError(404)));
        FriendlyErrorView withButton(std::make_exception_ptr(std::runtime_error("x")), std::nullopt, [] {});
        // Title, 6 px, message; the 16 px gap and the button come only with a button.
        QCOMPARE(none.card()->child()->layout()->count(), 3);
        QCOMPARE(withButton.card()->child()->layout()->count(), 5);
        QCOMPARE(withButton.card()->accentColor(), std::optional<QColor>(AppTheme::accent()));
    }

    void emptyStateWithoutMessageEndsAtTitle()
    {
        ElegantEmptyState bare(ElegantEmptyState::kDefaultIcon, QStringLiteral("No notes yet"));
        ElegantEmptyState full(ElegantEmptyState::kDefaultIcon, QStringLiteral("No notes yet"),
                               QStringLiteral("Start one"));
        QVERIFY(!bare.messageLabel());
        QVERIFY(full.messageLabel());
        QCOMPARE(full.messageLabel()->text(), QStringLiteral("Start one"));
        // Comparing two views cancels out the icon and title they share, so the check holds for
        // whatever font the machine uses. The 8 and 16 are the spacing that comes and goes with
        // the message.
        QCOMPARE(full.sizeHint().height() - bare.sizeHint().height(),
                 8 + full.messageLabel()->sizeHint().height() + 16);
    }

    void loaderArcRestartsAtTwelve()
    {
        QCOMPARE(CircularLoader::arcStartAngle(0), -std::numbers::pi / 2);
        // One cycle ends at 1.6π - π/2 = 1.1π, which is not a whole turn from the start at -π/2.
        // The arc therefore jumps back to twelve o'clock when a cycle begins again. The tolerance
        // absorbs floating-point rounding.
        QVERIFY(qAbs(CircularLoader::arcStartAngle(1) - (1.6 * std::numbers::pi - std::numbers::pi / 2)) < 1e-9);
        CircularLoader loader;
        QCOMPARE(loader.size(), QSize(22, 22));
    }

    // ---- Provider icons and strip colours ---------------------------------------------------

    void providerIcons_data()
    {
        QTest::addColumn<QString>("key"); // "<none>" for absent
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("expected"); // "<none>" for nothing
        QTest::newRow("mixed case") << u"YouTube"_s << u""_s << u"assets/icons/youtube.svg"_s;
        QTest::newRow("twitter is x") << u"twitter"_s << u""_s << u"assets/icons/x.svg"_s;
        QTest::newRow("meta ads") << u"meta_ads"_s << u""_s << u"assets/icons/facebook.svg"_s;
        QTest::newRow("camera") << u"rtsp_camera"_s << u""_s << u"assets/icons/automated.svg"_s;
        QTest::newRow("unknown") << u"keyword"_s << u""_s << u"<none>"_s;
        QTest::newRow("unknown with fallback") << u"keyword"_s << u"f.svg"_s << u"f.svg"_s;
        QTest::newRow("empty with fallback") << u""_s << u"f.svg"_s << u"f.svg"_s;
        QTest::newRow("absent") << u"<none>"_s << u""_s << u"<none>"_s;
    }
    void providerIcons()
    {
        QFETCH(QString, key);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        // Table columns hold plain strings, so absence is spelled out and turned into an empty
        // optional here. An empty key stays a real, if unknown, key, while an empty fallback means
        // that none was given.
        const std::optional<QString> k = key == QLatin1String("<none>") ? std::nullopt : std::optional(key);
        const std::optional<QString> f = fallback.isEmpty() ? std::nullopt : std::optional(fallback);
        QCOMPARE(providerIconAsset(k, f).value_or(QStringLiteral("<none>")), expected);
    }

    // Every file the provider and source tables can name is bundled and draws something.
    void everyNamedIconIsBundledAndDraws()
    {
        QStringList assets;
        for (const QString &key : providerIconKeys())
            assets.append(*providerIconAsset(key));
        for (const auto &entry : WireTable<ConversationSource>::entries) {
            // A source may have no icon of its own, and that is no failure here; only the names
            // that are given have to lead to a file.
            if (const std::optional<QString> asset = ConversationSourceUtils::assetFor(entry.value))
                assets.append(*asset);
        }
        assets.append(u"assets/icons/triangle-alert.svg"_s); // the reconnect notice's icon
        // Several keys can share one icon, as both meta_ads and the like map to a common file, so
        // each file is drawn once.
        assets.removeDuplicates();
        // Two names that must be there, one a provider's and one for conversations. If the tables
        // came back empty, the loop below would have next to nothing to check and still pass.
        QVERIFY(assets.contains(u"assets/icons/linkedin.svg"_s));
        QVERIFY(assets.contains(u"assets/icons/conversation.svg"_s));

        for (const QString &asset : std::as_const(assets)) {
            const QString path = u":/"_s + asset;
            QVERIFY2(QFile::exists(path), qPrintable(asset));
            QSvgRenderer renderer(path);
            // A file can be present and parse well yet draw nothing visible, so being valid is not
            // enough and the pixels are counted as well.
            QVERIFY2(renderer.isValid(), qPrintable(asset));
            // Starts fully transparent, so each pixel with any alpha afterwards was put there by
            // the icon. Of the 24 × 24 = 576 pixels more than 24 must be touched.
            QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, 24, 24));
            painter.end();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
            // A real drawing covers a good part of its box, not a stray dot.
            QVERIFY2(inked > 24, qPrintable(asset + u" draws "_s + QString::number(inked) + u" pixels"_s));
        }
    }

    void stripColours_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("empty") << "" << QRgb(0xFF130303);
        // "a" is 97, and 97 mod 12 = 1.
        QTest::newRow("a") << "a" << QRgb(0xFFE53935);
        // "ab" = 97 × 31 + 98 = 3105, 3105 mod 12 = 9
        QTest::newRow("ab") << "ab" << QRgb(0xFF3949AB);
        // One code point outside the basic plane: 0x1F600 = 128512, mod 12 = 4
        QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001F600") << QRgb(0xFF7CB342);
    }
    void stripColours()
    {
        QFETCH(QString, key);
        QFETCH(QRgb, expected);
        QCOMPARE(stripColorFor(key).rgba(), expected);
        QCOMPARE(stripColorFor(key), stripColorFor(QString(key)));
    }

    void longKeyHashStaysInRange()
    {
        // Multiplying by 31 for each of 5000 characters overflows any built-in integer unless the
        // hash is kept in range. A value that turned negative would give a negative remainder and
        // an index outside the palette.
        const QString key(5000, QLatin1Char('z'));
        QVERIFY(stripPalette().contains(stripColorFor(key)));
    }

    // ---- Pagination footer --------------------------------------------------------------------

    void windowedPages_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("expected");
        // The pages shown are the first, the last and up to two on either side of the current one.
        // At 6 of 12 that is 4 to 8 with a gap at both ends; at 11 of 12 the window 9 to 13 is cut
        // at 12. At 4 of 9 it is 2 to 6, which joins page 1 without a gap.
        QTest::newRow("12 at 6") << 6 << 12 << "1 … 4 5 6 7 8 … 12";
        QTest::newRow("12 at 1") << 1 << 12 << "1 2 3 … 12";
        QTest::newRow("12 at 11") << 11 << 12 << "1 … 9 10 11 12";
        QTest::newRow("7 pages") << 4 << 7 << "1 2 3 4 5 6 7";
        QTest::newRow("8 at 1") << 1 << 8 << "1 2 3 … 8";
        QTest::newRow("9 at 4") << 4 << 9 << "1 2 3 4 5 6 … 9";
    }
    void windowedPages()
    {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QString, expected);
        QStringList shown;
        // Pages count from 1, which leaves 0 free to mark a gap in the list of numbers.
        for (int p : PaginationFooter::windowedPages(current, total))
            shown << (p == 0 ? QStringLiteral("…") : QString::number(p));
        QCOMPARE(shown.join(QLatin1Char(' ')), expected);
        PaginationFooter footer(current, total, {});
        // The footer itself must show the same sequence, gaps included, between its two step
        // buttons.
        QCOMPARE(footer.labels(), QStringList{QStringLiteral("Prev")} + shown + QStringList{QStringLiteral("Next")});
    }

    void footerWithOnePageShowsNothing_data()
    {
        QTest::addColumn<int>("total");
        QTest::newRow("one") << 1;
        QTest::newRow("none") << 0;
    }
    void footerWithOnePageShowsNothing()
    {
        QFETCH(int, total);
        PaginationFooter footer(1, total, {});
        QVERIFY(footer.buttons().isEmpty());
        // An empty size hint matters as well as the missing buttons: otherwise a list with one
        // page would keep a blank strip below it.
        QCOMPARE(footer.sizeHint(), QSize(0, 0));
    }

    void footerButtonsReportPages_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("expected"); // 0: nothing reported
        QTest::newRow("prev at first") << 1 << "Prev" << 0;
        QTest::newRow("next at last") << 9 << "Next" << 0;
        // Differs from the two rows above: the current page's button stays enabled and takes the
        // click, but reports nothing.
        QTest::newRow("current page") << 4 << "4" << 0;
        QTest::newRow("prev") << 4 << "Prev" << 3;
        QTest::newRow("next") << 4 << "Next" << 5;
        QTest::newRow("number") << 4 << "9" << 9;
    }
    void footerButtonsReportPages()
    {
        QFETCH(int, current);
        QFETCH(QString, label);
        QFETCH(int, expected);
        QList<int> asked;
        QWidget window;
        auto *footer = new PaginationFooter(
            current, 9, [&asked](int p) { asked.append(p); }, &window);
        window.resize(640, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaginationPageButton *button = nullptr;
        // The buttons are searched by their text. A label the footer does not show leaves the
        // pointer null, and the check after the loop stops the case before the click.
        for (auto *b : footer->buttons()) {
            if (b->text() == label)
                button = b;
        }
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(asked, expected ? QList<int>{expected} : QList<int>{});
        if (label == QLatin1String("Prev") || label == QLatin1String("Next"))
            QCOMPARE(button->isEnabled(), expected != 0);
        // Of the rows that expect no report, only the current page gets past this test, since Prev
        // and Next are disabled at the ends. Its selected look is what tells the user why a click
        // does nothing.
        if (expected == 0 && button->isEnabled()) {
            QVERIFY(button->isSelected());
            QCOMPARE(button->textColor(), AppTheme::schemePrimary());
        }
    }

    void shimmerItemLineWidths()
    {
        QWidget window;
        window.resize(800, 200);
        auto *layout = new QVBoxLayout(&window);
        auto *item = new ShimmerListItem(1);
        layout->addWidget(item);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(item->lineCount(), 1);
        // 0.4 × 800 = 320, and 480 for the title. The 800 is the window's width: the layout's
        // margins make the item itself narrower, so a bar sized from the item would come out
        // shorter.
        QCOMPARE(item->lineBars().at(0)->shimmerWidth(), qreal(int(0.4 * 800)));
        QCOMPARE(item->titleBar()->shimmerWidth(), qreal(int(0.6 * 800)));
        QVERIFY(item->titleBar()->isAnimating());
    }

    // ---- Search field and list controls -----------------------------------------------------

    void searchFieldClear()
    {
        int cleared = 0;
        PageSearchField field(QStringLiteral("Search goals"), [&cleared] { ++cleared; });
        // A child of a hidden widget is never visible, so without showing the field the checks on
        // the clear button would say nothing about its own state.
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QCOMPARE(field.lineEdit()->accessibleName(), QStringLiteral("Search goals"));
        QVERIFY(!field.clearButton()->isVisible());
        QTest::keyClick(field.lineEdit(), Qt::Key_G);
        QVERIFY(field.clearButton()->isVisible());
        QCOMPARE(field.clearButton()->toolTip(), QStringLiteral("Clear"));
        // Typing must not run the callback, which belongs to the clear button; the click further
        // down brings the count to 1.
        QCOMPARE(cleared, 0);
        QTest::mouseClick(field.clearButton(), Qt::LeftButton);
        QCOMPARE(field.text(), QString());
        QVERIFY(!field.clearButton()->isVisible());
        QCOMPARE(cleared, 1);
    }

    void searchTextReachesPage()
    {
        ElegantListControlsConfig config;
        config.search = true;
        config.searchHint = QStringLiteral("Search");
        ElegantListControls controls(config);
        QSignalSpy spy(&controls, &ElegantListControls::searchTextChanged);
        QTest::keyClicks(controls.searchField()->lineEdit(), QStringLiteral("ab"));
        // One signal per key, each with the whole text so far: "a", then "ab".
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(0).toString(), QStringLiteral("ab"));
    }

    void filterChoiceReachesOnlyItsPill()
    {
        QWidget window;
        window.resize(900, 400);
        // Installed before a filter is clicked, because the menu is then looked up among the
        // window's children.
        OverlayHost::install(&window);
        QList<std::optional<int>> first;
        QList<std::optional<QString>> second;
        ElegantListControlsConfig config;
        config.filters.append(ListControlsDropdown::of<int>(
            QStringLiteral("Status"), {popupItem(1, QStringLiteral("Open")), popupItem(2, QStringLiteral("Done"))},
            std::function<void(std::optional<int>)>([&first](std::optional<int> v) { first.append(v); })));
        config.filters.append(ListControlsDropdown::of<QString>(
            QStringLiteral("Platform"), {popupItem(QStringLiteral("x"), QStringLiteral("X"))},
            std::function<void(std::optional<QString>)>([&second](std::optional<QString> v) { second.append(v); })));
        auto *controls = new ElegantListControls(config, &window);
        controls->resize(900, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(controls->filterButtons().size(), 2);
        QTest::mouseClick(controls->filterButtons().at(0), Qt::LeftButton);
        auto *menu = window.findChild<ElegantPopupMenu *>();
        QVERIFY(menu);
        QCOMPARE(menu->rows().size(), 2);
        // The second row is "Done" with the value 2, and that value, not the row number 1, has to
        // arrive.
        QTest::mouseClick(menu->rows().at(1), Qt::LeftButton);
        QCOMPARE(first, (QList<std::optional<int>>{2}));
        QVERIFY(second.isEmpty());

        // A result of another type than the pill's is not handed on.
        config.filters[0].select(QVariant(QStringLiteral("wrong")));
        // An empty result is different from one of the wrong type: it is passed on as nullopt,
        // meaning no choice, while the text above is dropped. The list therefore grows by one
        // entry and not by two.
        config.filters[0].select(QVariant());
        QCOMPARE(first, (QList<std::optional<int>>{2, std::nullopt}));
    }

    void filterAnchorsFollowFilterCount()
    {
        const auto filter = [](const QString &label) {
            ListControlsDropdown d;
            d.label = label;
            return d;
        };
        ElegantListControlsConfig config;
        config.filters = {filter(QStringLiteral("A")), filter(QStringLiteral("B"))};
        ElegantListControls controls(config);
        const auto before = controls.filterButtons();
        // Guarded pointers turn null when their button is deleted, which lets the last loop check
        // for the end of the old buttons.
        QList<QPointer<ElegantDropdownButton>> watched(before.begin(), before.end());
        controls.setFilters({filter(QStringLiteral("A2")), filter(QStringLiteral("B2"))});
        // With the same number of filters the buttons are kept and only relabelled, so a menu
        // anchored to one of them keeps its anchor. Another count, as in the next call, replaces
        // them all.
        QCOMPARE(controls.filterButtons(), before);
        QCOMPARE(controls.filterButtons().at(0)->text(), QStringLiteral("A2"));
        controls.setFilters({filter(QStringLiteral("A")), filter(QStringLiteral("B")), filter(QStringLiteral("C"))});
        QCOMPARE(controls.filterButtons().size(), 3);
        // Buttons released with deleteLater are still alive until their deferred delete event is
        // handled, so it is delivered here explicitly before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &old : watched)
            QVERIFY(!old); // the old anchors are gone
    }

    void layoutChoiceAtWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("639") << 639 << false;
        // 640 itself already counts as wide; the two rows stand on either side of that limit.
        QTest::newRow("640") << 640 << true;
    }
    void layoutChoiceAtWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QWidget window;
        window.resize(width, 300); // below the expanded class: no card
        ElegantListControlsConfig config;
        config.search = true;
        // Made without a parent. The mapTo call at the end needs the controls to be an ancestor of
        // the button, so they must have taken it into their own layout by then.
        config.primaryAction = new PrimaryButton(QStringLiteral("New goal"), [] {});
        auto *controls = new ElegantListControls(config, &window);
        controls->setGeometry(0, 0, width, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(controls->isWideLayout(), wide);
        QVERIFY(!controls->isCarded());
        QVERIFY(controls->searchField()->isVisible());
        // Wide: the action beside the field; narrow: below it.
        QCOMPARE(config.primaryAction->mapTo(controls, QPoint()).y() > controls->searchField()->height(), !wide);
    }

    void expandedWindowPutsControlsInCard()
    {
        QWidget window;
        // Well inside the expanded class, so the card appears; the 639 and 640 px windows of the
        // case before have none.
        window.resize(1400, 300);
        auto *layout = new QVBoxLayout(&window);
        ElegantListControlsConfig config;
        config.search = true;
        auto *controls = new ElegantListControls(config);
        layout->addWidget(controls);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(controls->isCarded());
        QVERIFY(controls->isWideLayout());
    }

    void emptyControls_data()
    {
        QTest::addColumn<int>("width");
        // One width on each side of the 640 px limit, since both layouts have to collapse when
        // there is nothing to lay out.
        QTest::newRow("narrow") << 400;
        QTest::newRow("wide") << 700;
    }
    void emptyControls()
    {
        QFETCH(int, width);
        QWidget window;
        window.resize(width, 200);
        auto *controls = new ElegantListControls({}, &window);
        controls->setGeometry(0, 0, width, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!controls->searchField());
        QVERIFY(controls->filterButtons().isEmpty());
        QVERIFY(!controls->sortButton());
        // A page that configures no controls must not get a blank band, so spacing and margins
        // have to vanish along with the controls.
        QCOMPARE(controls->sizeHint().height(), 0);
    }
};

int main(int argc, char **argv)
{
    // Widgets need a QApplication, so it is made first and outlives all three test runs.
    QApplication app(argc, argv);
    int status = 0;
    {
        // The inner scope destroys this test object before the next suite starts.
        TestKitLists lists;
        // qExec returns the number of failed cases. Joining the results with OR keeps the status
        // non-zero if any run failed, and a later clean run cannot reset it: 2 | 0 | 1 = 3.
        status |= QTest::qExec(&lists, argc, argv);
    }
    status |= runTableTests(argc, argv);
    status |= runFrameTests(argc, argv);
    return status;
}

#include "tst_kit_lists.moc"
