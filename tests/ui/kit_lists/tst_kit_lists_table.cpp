// The elegant table: sort cycle, arrows, stripes and hover, column widths, empty body.
#include "kit/elegant_surface_label.h"
#include "kit/elegant_table.h"
#include "kit/virtual_row_viewport.h"
#include "test_events.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace solmek;
using solmek::test::drainEvents;
using namespace Qt::StringLiterals;

namespace {

struct Campaign {
    QString name;
    int spend = 0;
};

// A page that keeps the reported sort, sorts its rows by the column's key and rebuilds.
struct TablePage {
    QWidget window;
    // The start order b, a, c matches neither direction of either column, so a return to unsorted
    // shows up in the row order. Name descending and spend ascending both give c, b, a, and their
    // opposites both give a, b, c, so the order alone does not tell which column was sorted.
    QList<Campaign> data{{QStringLiteral("b"), 2}, {QStringLiteral("a"), 3}, {QStringLiteral("c"), 1}};
    // One entry for each onSort call, whether from a header click, a tap with rebuildOnTap or a
    // test calling it directly. An empty optional stands for unsorted.
    QList<std::optional<ElegantTableSort>> reported;
    QList<QString> tapped;
    // When set, a row tap calls onSort from inside the click handler, which replaces the rows
    // while the click is still being handled.
    bool rebuildOnTap = false;
    ElegantTable<Campaign> *table = nullptr;

    // Tests address these columns by position: 0 is sortable text, 1 is a sortable number sized by
    // content, 2 is 36 wide and has no label or sort key. Changing the order breaks the indexes
    // used below.
    static QList<ElegantTableColumn<Campaign>> columns()
    {
        ElegantTableColumn<Campaign> name;
        name.label = QStringLiteral("Name");
        name.cellBuilder = [](const Campaign &c) { return new QLabel(c.name); };
        name.sortKey = [](const Campaign &c) { return QVariant(c.name); };
        ElegantTableColumn<Campaign> spend;
        spend.label = QStringLiteral("Spend");
        spend.cellBuilder = [](const Campaign &c) { return new QLabel(QString::number(c.spend)); };
        // The key stays an int inside the QVariant, so spend is compared as a number and not as
        // text.
        spend.sortKey = [](const Campaign &c) { return QVariant(c.spend); };
        spend.size = ElegantColumnSizeContent{};
        spend.align = Qt::AlignRight;
        ElegantTableColumn<Campaign> action;
        action.cellBuilder = [](const Campaign &) { return new QLabel(QStringLiteral("…")); };
        action.size = ElegantColumnSizeFixed{36};
        return {name, spend, action};
    }

    // The rows argument counts only when useDefault is false. That is why an empty table needs
    // TablePage({}, false): an empty list alone would keep the three default rows.
    explicit TablePage(QList<Campaign> rows = {}, bool useDefault = true)
    {
        if (!useDefault)
            data = rows;
        window.resize(700, 400);
        table = new ElegantTable<Campaign>(
            data, columns(), std::nullopt, [this](std::optional<ElegantTableSort> s) { onSort(s); },
            [this](const Campaign &c) {
                // The name is recorded before the optional rebuild, so c is no longer read once
                // setRows has run.
                tapped.append(c.name);
                if (rebuildOnTap)
                    onSort(ElegantTableSort{0, ElegantSortDirection::ascending});
            },
            [](const Campaign &c) { return c.name + QStringLiteral(", spend ") + QString::number(c.spend); }, &window);
        table->setGeometry(0, 0, 700, 400);
        window.show();
        // Later checks use isVisible, real widths and mouse clicks, which need a window that is
        // actually on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void onSort(std::optional<ElegantTableSort> sort)
    {
        reported.append(sort);
        // Sorting works on a copy and data keeps its start order. With no sort, the untouched copy
        // b, a, c goes to the table, which is how the third header click restores the first order.
        QList<Campaign> rows = data;
        if (sort) {
            // The sort must name a column that has a sort key, so 0 or 1.
            const auto key = columns().at(sort->columnIndex).sortKey;
            // Descending tests for Greater instead of reversing an ascending result, so rows with
            // equal keys keep their order from data in both directions.
            std::stable_sort(rows.begin(), rows.end(), [&](const Campaign &a, const Campaign &b) {
                const QPartialOrdering c = QVariant::compare(key(a), key(b));
                return sort->direction == ElegantSortDirection::ascending ? c == QPartialOrdering::Less
                                                                          : c == QPartialOrdering::Greater;
            });
        }
        // Rows and sort go in together, so the header state matches the order of the rows.
        table->setRows(rows, sort);
    }

    // Reads the rows back from the table and not from data, so it shows what the last setRows call
    // left there.
    QStringList names() const
    {
        QStringList out;
        for (const Campaign &c : table->rows())
            out << c.name;
        return out;
    }
};

} // namespace

class TestKitTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function. The stripe colours expected below are based on
    // black, so they need the light theme.
    void init() { AppTheme::applyDarkMode(false); }

    void nextSortCycle_data()
    {
        QTest::addColumn<int>("currentColumn");    // -1: unsorted
        QTest::addColumn<int>("currentDirection"); // 0 ascending, 1 descending
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("expectedColumn"); // -1: unsorted
        QTest::addColumn<int>("expectedDirection");
        QTest::newRow("unsorted → descending") << -1 << 0 << 1 << 1 << 1;
        QTest::newRow("descending → ascending") << 1 << 1 << 1 << 1 << 0;
        QTest::newRow("ascending → unsorted") << 1 << 0 << 1 << -1 << 0;
        // Column 0 is ascending and column 1 is clicked: the new column starts its own cycle at
        // descending and does not continue the old one at unsorted.
        QTest::newRow("other column → descending") << 0 << 0 << 1 << 1 << 1;
    }
    void nextSortCycle()
    {
        QFETCH(int, currentColumn);
        QFETCH(int, currentDirection);
        QFETCH(int, clicked);
        QFETCH(int, expectedColumn);
        QFETCH(int, expectedDirection);
        const auto dir = [](int d) {
            return d == 0 ? ElegantSortDirection::ascending : ElegantSortDirection::descending;
        };
        std::optional<ElegantTableSort> current;
        if (currentColumn >= 0)
            current = ElegantTableSort{currentColumn, dir(currentDirection)};
        std::optional<ElegantTableSort> expected;
        if (expectedColumn >= 0)
            expected = ElegantTableSort{expectedColumn, dir(expectedDirection)};
        QCOMPARE(ElegantTableBase::nextSort(current, clicked), expected);
    }

    void headerClicksCycleThroughSorts()
    {
        TablePage page;
        // This pointer is used for several clicks with a setRows call between them, so the test
        // relies on header cells surviving a change of rows.
        ElegantTableHeaderCell *name = page.table->headerCells().at(0);
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(page.reported.last(), (std::optional<ElegantTableSort>{{0, ElegantSortDirection::descending}}));
        QCOMPARE(page.names(), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(page.reported.last(), (std::optional<ElegantTableSort>{{0, ElegantSortDirection::ascending}}));
        QCOMPARE(page.names(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QTest::mouseClick(name, Qt::LeftButton);
        QCOMPARE(page.reported.last(), std::optional<ElegantTableSort>());
        QCOMPARE(page.names(), (QStringList{u"b"_s, u"a"_s, u"c"_s}));

        // Sorts by column 0 again, so that the next click switches away from a sorted column.
        // Spend descending is 3, 2, 1, which gives a, b, c.
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::mouseClick(page.table->headerCells().at(1), Qt::LeftButton);
        QCOMPARE(page.reported.last(), (std::optional<ElegantTableSort>{{1, ElegantSortDirection::descending}}));
        QCOMPARE(page.names(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

        // The column without a sort key does nothing.
        const auto count = page.reported.size();
        QTest::mouseClick(page.table->headerCells().at(2), Qt::LeftButton);
        QCOMPARE(page.reported.size(), count);
        QCOMPARE(page.table->headerCells().at(2)->focusPolicy(), Qt::NoFocus);
    }

    void arrowOnlyOnSortedColumn()
    {
        TablePage page;
        page.onSort(ElegantTableSort{1, ElegantSortDirection::ascending});
        const auto cells = page.table->headerCells();
        QVERIFY(!cells.at(0)->sortDirection());
        QCOMPARE(cells.at(1)->sortDirection(), std::optional(ElegantSortDirection::ascending));
        QVERIFY(!cells.at(2)->sortDirection());
        QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(cells.at(1));
        QVERIFY(a11y);
        QCOMPARE(a11y->role(), QAccessible::ColumnHeader);
        QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("Spend"));
        QCOMPARE(a11y->text(QAccessible::Description), QStringLiteral("Sorted ascending"));
    }

    void rowsStripeHoverAndTap()
    {
        TablePage page;
        // Pending events run before the row widgets are fetched, here and in the other tests that
        // look at rows.
        drainEvents();
        ElegantTableRow *first = page.table->rowWidget(0);
        ElegantTableRow *second = page.table->rowWidget(1);
        QVERIFY(first && second);
        QVERIFY(!first->isStriped());
        QVERIFY(second->isStriped());
        QCOMPARE(first->backgroundColor().alpha(), 0);
        QCOMPARE(second->backgroundColor(), withAlpha(Qt::black, 0.025));
        // Enter and leave are sent straight to the row, so the result does not depend on where the
        // real pointer is. Hover replaces the stripe colour, and leaving must bring it back.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(second, &enter);
        QCOMPARE(second->backgroundColor(), AppTheme::subtleOverlay(0.05, second));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(second, &leave);
        QCOMPARE(second->backgroundColor(), withAlpha(Qt::black, 0.025));

        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(page.tapped, QStringList{QStringLiteral("a")});
        QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(second);
        QCOMPARE(a11y->role(), QAccessible::Button);
        QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("a, spend 3"));
    }

    void rowTapThatRebuildsTableIsSafe()
    {
        TablePage page;
        page.rebuildOnTap = true;
        drainEvents();
        // QPointer becomes null when the widget is destroyed, so the old row can be checked after
        // the tap without touching freed memory.
        QPointer<ElegantTableRow> row = page.table->rowWidget(0);
        QTest::mouseClick(row, Qt::LeftButton); // the tapped row is replaced while it handles the click
        QCOMPARE(page.tapped, QStringList{QStringLiteral("b")});
        // Runs the pending deleteLater calls now; the old row must be gone after this, not merely
        // hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!row);
        QCOMPARE(page.names(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        drainEvents();
        QVERIFY(page.table->rowWidget(0));
        QCOMPARE(qobject_cast<QLabel *>(page.table->rowWidget(0)->cells().at(0))->text(), QStringLiteral("a"));
    }

    void fixedColumnKeepsWidth()
    {
        TablePage page;
        drainEvents();
        ElegantTableHeaderCell *header = page.table->headerCells().at(2);
        QCOMPARE(header->width(), 36);
        ElegantTableRow *row = page.table->rowWidget(0);
        // columnWidths expects the inner width, so the horizontal padding is taken off on both
        // sides first.
        const QList<int> widths = page.table->columnWidths(row->width() - 2 * ElegantTableBase::kHPadding);
        QCOMPARE(widths.at(2), 36);
        // Header and row slots start at the same x.
        QWidget *cell = row->cells().at(2);
        // The header position is converted to the row's coordinates through the table. The cell
        // may be narrower than its slot, so the checks test that it lies within the 36 pixels, not
        // that the edges are equal.
        QVERIFY(cell->x() >= header->mapTo(page.table, QPoint()).x() - row->mapTo(page.table, QPoint()).x());
        QVERIFY(cell->x() + cell->width() <= header->x() + 36);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("inner");
        QTest::addColumn<QList<int>>("expected");
        // A third of 388 is 129.33 and two thirds are 258.67, which give 129 and 259. Together
        // they are 388 again, so rounding loses no pixel.
        QTest::newRow("two flex, a fixed and a content column") << 500 << QList<int>{129, 259, 36, 40};
        // 50 - 36 - 36 - 40 is -62: nothing is left to share, so flex columns get 0 and never a
        // negative width. Fixed and content columns keep their size even though the total exceeds
        // the inner width.
        QTest::newRow("too narrow") << 50 << QList<int>{0, 0, 36, 40};
    }
    void columnWidths()
    {
        QFETCH(int, inner);
        QFETCH(QList<int>, expected);
        const QList<ElegantTableColumnInfo> columns{{QString(), false, ElegantColumnSizeFlex{1}, Qt::AlignLeft},
                                                    {QString(), false, ElegantColumnSizeFlex{2}, Qt::AlignLeft},
                                                    {QString(), false, ElegantColumnSizeFixed{36}, Qt::AlignLeft},
                                                    {QString(), false, ElegantColumnSizeContent{}, Qt::AlignLeft}};
        // 500 - 3 × 12 - 36 - 40 = 388 shared 1 : 2
        QCOMPARE(elegantColumnWidths(columns, {0, 0, 0, 40}, inner, 12), expected);
    }

    void emptyTableShowsNotice()
    {
        TablePage page({}, false);
        QVERIFY(page.table->emptyLabel()->isVisible());
        QCOMPARE(page.table->emptyLabel()->text(), QStringLiteral("Nothing to show yet."));
        // The header stays when there are no rows; only the body gives way to the notice.
        QVERIFY(page.table->headerCells().at(0)->isVisible());
        QVERIFY(!page.table->bodyViewport()->isVisible());
    }

    void manyRowsBuildOnlyVisible()
    {
        QList<Campaign> rows;
        for (int i = 0; i < 20000; ++i)
            rows.append({QString::number(i), i});
        TablePage page(rows, false);
        drainEvents();
        // The table is 400 pixels high, so few of the 20000 rows fit. The limit of 40 is an upper
        // bound with room to spare, not an exact count.
        QVERIFY(page.table->bodyViewport()->builtRows().size() < 40);
    }
};

// Returns the qExec result, which is 0 when all tests pass. The caller must already have created a
// QApplication, because the tests build widgets and none is created here.
int runTableTests(int argc, char **argv)
{
    TestKitTable table;
    return QTest::qExec(&table, argc, argv);
}

#include "tst_kit_lists_table.moc"
