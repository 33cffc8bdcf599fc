// Shots of the paged list, its skeletons and footer, the list controls, the table and the
// error and empty views.
#include "shot_layout.h"
#include "shot_registry.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_filter_bar.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_table.h"
#include "kit/friendly_error_view.h"
#include "kit/loading_indicators.h"
#include "kit/page_search_field.h"
#include "kit/paginated_list_view.h"
#include "kit/pagination_footer.h"
#include "kit/progress_indicator.h"
#include "kit/tracker_skeleton.h"
#include "services/http/dio_exception.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace solmek;

namespace {

// Gathers the widgets into one column through the shared shotColumn helper. Shots that give no
// spacing get a gap of 16, and those that need a tighter picture pass their own value, down to 0.
QWidget *stack(std::initializer_list<QWidget *> children, int spacing = 16)
{
    return shots::shotColumn(children, spacing);
}

QWidget *line(std::initializer_list<QWidget *> children, int spacing = 16) { return shots::shotRow(children, spacing); }

// The colour goes in as a function that takes a widget, not as a ready QColor, so this helper
// fixes no colour itself. The style falls back to bodyMedium, and goalRow passes labelLarge for
// its title.
ElegantSurfaceLabel *text(const QString &s, const TextStyle &style = AppTheme::bodyMedium())
{
    return new ElegantSurfaceLabel(s, style, [](const QWidget *c) { return AppTheme::txtPrimary(c); });
}

// Builds the exception by value without throwing it, and the caller wraps it with
// make_exception_ptr. The status code sits in the response, so the view has to read 404 from
// there. The request options stay at their defaults.
DioException notFound()
{
    DioResponse response;
    response.statusCode = 404;
    return DioException(DioExceptionType::badResponse, DioRequestOptions{}, QStringLiteral("not found"), response);
}

// Row builder for both paginated list shots: it gets the item's text and its index and returns a
// new widget tree on each call. The tree is a holder around a card around the two labels.
QWidget *goalRow(const QString &title, int index)
{
    auto *content = new QWidget;
    auto *l = new QVBoxLayout(content);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(text(title, AppTheme::labelLarge()));
    // The index only varies the text: index 0 reads "Due in 2 days" and index 3 reads "Due in 5
    // days".
    auto *meta = new ElegantSurfaceLabel(QStringLiteral("Due in %1 days").arg(index + 2), AppTheme::bodySmall(),
                                         [](const QWidget *c) { return AppTheme::txtSecondary(c); });
    l->addWidget(meta);
    auto *card = new ElegantCard(content, QMargins(16, 12, 16, 12));
    // The handler does nothing, but it is a callable one, so the card is set up with a tap action
    // and not left without one.
    card->setOnTap([] {});
    card->setAccessibleName(title);
    // The extra holder puts 4 px above and below the card, outside the card's own padding of 16
    // and 12. Two rows laid edge to edge therefore show 8 px between their cards.
    auto *holder = new QWidget;
    auto *hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 4, 0, 4);
    hl->addWidget(card);
    return holder;
}

// A fetch that answers at once with a page of goals.
QCoro::Task<PaginatedResponse<QString>> goalsPage(PaginationParams params)
{
    PaginatedResponse<QString> r;
    // Numbering runs on across pages. With a limit of 20, page 1 gives Goal 1 to Goal 20, and page
    // 2 starts at (2 - 1) * 20 + 0 + 1, which is Goal 21. Pages count from 1; a limit of 0 gives
    // an empty page.
    for (int i = 0; i < params.limit; ++i)
        r.items.append(QStringLiteral("Goal %1").arg((params.page - 1) * params.limit + i + 1));
    r.pagination.page = params.page;
    r.pagination.limit = params.limit;
    r.pagination.total = 100;
    // This is constant, so the list is told after each page that another one follows, whatever the
    // total of 100 says.
    r.pagination.hasNext = true;
    // Nothing is awaited before this point, so the coroutine runs from start to end within the
    // call and the page is ready when the caller gets the task.
    co_return r;
}

// Exists only to own a signal that nothing here emits. The signal needs Q_OBJECT, and because the
// class is declared in a .cpp file, its moc output has to be included at the end of that file.
class Never : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void done();
};

// A fetch that stays in flight for the whole shot.
QCoro::Task<PaginatedResponse<QString>> pendingPage(PaginationParams)
{
    // Static, so it outlives the call that creates it and one sender serves every fetch that waits
    // on it. A local object would be tied to the lifetime of a single coroutine.
    static Never never;
    // The coroutine suspends here, and since done() is not emitted, the caller's task stays
    // unfinished.
    co_await qCoro(&never, &Never::done);
    // Reached only if done() were emitted. It gives the coroutine a value to return on that path.
    co_return PaginatedResponse<QString>{};
}

ElegantPopupItem item(int value, const QString &label, bool selected = false)
{
    ElegantPopupItem i;
    i.value = value;
    i.label = label;
    i.selected = selected;
    return i;
}

struct Row {
    QString name;
    QString status;
    int spend;
};

} // namespace

SOLMEK_SHOT(
    "kit2a-error-empty",
    [](QWidget *) {
        // make_exception_ptr yields the exception_ptr the view takes without a throw and catch.
        // This view also gets a retry callback, while the next one leaves that argument at its
        // default, so the two show the view with and without it.
        auto *retry = new FriendlyErrorView(std::make_exception_ptr(std::runtime_error("x")),
                                            QStringLiteral("your goals"), [] {});
        auto *disabled =
            new FriendlyErrorView(std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("your notes"));
        // The same view with an HTTP 404 in place of a plain runtime_error, so its wording for a
        // missing resource can be compared with the general one.
        auto *none = new FriendlyErrorView(std::make_exception_ptr(notFound()), QStringLiteral("your decisions"));
        auto *empty = new ElegantEmptyState(ElegantEmptyState::kDefaultIcon, QStringLiteral("No goals yet"),
                                            QStringLiteral("Goals you set with the assistant show up here."));
        auto *bare = new ElegantEmptyState(ElegantEmptyState::kDefaultIcon, QStringLiteral("Nothing here"));
        return stack({retry, disabled, none, line({empty, bare}), line({new CircularLoader, new LoadingIndicator})}, 8);
    },
    QSize(760, 900), 200);

SOLMEK_SHOT(
    "kit2a-skeletons",
    [](QWidget *) {
        return stack(
            {new ShimmerListItem(3), new ShimmerListItem(1), new TrackerItemSkeleton, new PaginationLoadingIndicator},
            0);
    },
    QSize(640, 520), 500);

SOLMEK_SHOT(
    "kit2a-footer",
    [](QWidget *) {
        auto *focused = new PaginationFooter(6, 12, [](int) {});
        // Runs once the event loop turns, after this function has returned and the footer can sit
        // in its window. Called right here, window() would return the footer itself, because it
        // has no parent yet. Passing the footer as context drops the call if it is destroyed
        // first.
        QTimer::singleShot(0, focused, [focused] {
            // The window has to be active before a child can hold real keyboard focus; in an
            // inactive window setFocus only takes effect when the window is activated.
            QApplication::setActiveWindow(focused->window());
            // Index 2 is the third button, so the footer must have at least three. The Tab reason
            // makes the focus look as if it came from the keyboard, which matters to styles that
            // mark only that kind.
            focused->buttons().at(2)->setFocus(Qt::TabFocusReason);
        });
        return stack({focused, new PaginationFooter(1, 12, [](int) {}), new PaginationFooter(2, 3, [](int) {}),
                      new PaginationFooter(1, 1, [](int) {})},
                     8);
    },
    QSize(640, 260), 300);

SOLMEK_SHOT(
    "kit2a-paginated-list",
    [](QWidget *) {
        PaginatedListOptions options;
        options.pageSize = 20;
        options.loadMoreThreshold = 0.85;
        // Returns a new item on each call, because a widget can sit in only one place. Sharing one
        // instance would move it from slot to slot.
        options.skeletonBuilder = [] { return new ShimmerListItem(2); };
        return new PaginatedListView<QString>(&goalsPage, &goalRow, options);
    },
    QSize(560, 520), 200);

SOLMEK_SHOT(
    "kit2a-paginated-skeleton",
    [](QWidget *) {
        PaginatedListOptions options;
        options.skeletonCount = 4;
        options.skeletonBuilder = [] { return new ShimmerListItem(2); };
        // pendingPage does not finish, so the list stays in its first loading state however late
        // the picture is taken. goalRow is passed only to complete the list, as no items arrive
        // for it.
        return new PaginatedListView<QString>(&pendingPage, &goalRow, options);
    },
    QSize(560, 520), 400);

SOLMEK_SHOT(
    "kit2a-list-controls",
    [](QWidget *) {
        // Builds a complete set of controls on each call. The two buttons are widgets and can have
        // only one parent, so the three uses below cannot share a config.
        const auto build = [](bool withSearch) {
            ElegantListControlsConfig config;
            config.search = withSearch;
            config.searchHint = QStringLiteral("Search goals");
            config.filters.append(ListControlsDropdown::of<int>(
                QStringLiteral("All statuses"),
                {item(0, QStringLiteral("All statuses"), true), item(1, QStringLiteral("Open"))},
                std::function<void(std::optional<int>)>()));
            config.sort =
                ListControlsDropdown::of<int>(QStringLiteral("Newest"), {item(0, QStringLiteral("Newest"), true)},
                                              std::function<void(std::optional<int>)>());
            config.actions.append(new TextActionButton(QStringLiteral("Export"), [] {}));
            config.primaryAction = new PrimaryButton(QStringLiteral("New goal"), [] {});
            return new ElegantListControls(config);
        };
        // The fixed width of 420 shows the controls in a narrow space although the shot itself is
        // 1200 wide, next to the same set at full width.
        auto *narrowBox = new QWidget;
        narrowBox->setFixedWidth(420);
        auto *nl = new QVBoxLayout(narrowBox);
        nl->setContentsMargins(0, 0, 0, 0);
        nl->addWidget(build(true));
        auto *chips = line({new ElegantToneChip(QStringLiteral("OPEN"), ElegantTone::info),
                            new ElegantToneChip(QStringLiteral("OVERDUE"), ElegantTone::critical)},
                           8);
        auto *search = new PageSearchField(QStringLiteral("Search notes"));
        search->setText(QStringLiteral("quarterly"));
        return stack({build(true), build(false), narrowBox, new ElegantFilterBar(chips), search}, 16);
    },
    QSize(1200, 620), 200);

SOLMEK_SHOT(
    "kit2a-table",
    [](QWidget *) {
        // The rows already run from the highest spend to the lowest, 1240, 860, 610, 0, so the
        // descending sort set below leaves them in this order.
        QList<Row> rows{{QStringLiteral("Spring launch"), QStringLiteral("Active"), 1240},
                        {QStringLiteral("Retargeting"), QStringLiteral("Paused"), 860},
                        {QStringLiteral("Brand search"), QStringLiteral("Active"), 610},
                        {QStringLiteral("Summer teaser"), QStringLiteral("Draft"), 0}};
        ElegantTableColumn<Row> name{QStringLiteral("Campaign"), [](const Row &r) { return text(r.name); },
                                     [](const Row &r) { return QVariant(r.name); }, ElegantColumnSizeFlex{3},
                                     Qt::AlignLeft};
        // The empty braces leave out the value function that name and spend supply. In the cell,
        // "Active" gets the success tone, while "Paused" and "Draft" both fall to neutral.
        ElegantTableColumn<Row> status{QStringLiteral("Status"),
                                       [](const Row &r) {
                                           return new ElegantToneChip(r.status, r.status == QLatin1String("Active")
                                                                                    ? ElegantTone::success
                                                                                    : ElegantTone::neutral);
                                       },
                                       {},
                                       ElegantColumnSizeFlex{2},
                                       Qt::AlignHCenter};
        // The value function hands over the bare int, not the text of the cell. As numbers 1240 is
        // above 860, but as text "$860" would rank above "$1240".
        ElegantTableColumn<Row> spend{
            QStringLiteral("Spend"), [](const Row &r) { return text(QStringLiteral("$%1").arg(r.spend)); },
            [](const Row &r) { return QVariant(r.spend); }, ElegantColumnSizeContent{}, Qt::AlignRight};
        ElegantTableColumn<Row> action{QString(),
                                       [](const Row &) { return text(QStringLiteral("\u22EF")); },
                                       {},
                                       ElegantColumnSizeFixed{36},
                                       Qt::AlignHCenter};
        // Column 2, counted from zero, is spend. A new column placed before it would shift that
        // index, so the sort has to change along with the column order.
        auto *table = new ElegantTable<Row>(rows, {name, status, spend, action},
                                            ElegantTableSort{2, ElegantSortDirection::descending}, {}, {},
                                            [](const Row &r) { return r.name; });
        table->setMinimumHeight(260);
        // The same four columns with no rows and no sort. Braces copy the columns, so both tables
        // can be built from the same variables.
        auto *empty = new ElegantTable<Row>({}, {name, status, spend, action}, std::nullopt, {}, {},
                                            [](const Row &r) { return r.name; });
        empty->setMinimumHeight(140);
        return stack({table, empty}, 16);
    },
    QSize(720, 520), 200);

#include "shots_kit2a.moc"
