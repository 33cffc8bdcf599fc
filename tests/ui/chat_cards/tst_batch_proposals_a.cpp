// The keep-or-drop table of batch proposals, driven through its chips and chevrons.
#include "features/chat/proposals/batch_proposal_table.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/app_fonts.h"

#include <QAccessible>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

QList<BatchProposalRow> threeRows()
{
    return {BatchProposalRow{u"Website refresh"_s, std::nullopt, u"New pages for spring"_s, {}, {}},
            BatchProposalRow{u"Reviews"_s,
                             u"weekly"_s,
                             std::nullopt,
                             {u"cron 0 9 * * 1"_s, u"tz Europe/Oslo"_s},
                             {u"instagram"_s, u"nowhere"_s, u"X"_s}},
            BatchProposalRow{u"Newsletter"_s, std::nullopt, std::nullopt, {}, {u"unknown"_s, u""_s}}};
}

void press(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class BatchTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void droppedIndicesFollowTheChips_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("dropped");
        QTest::addColumn<bool>("allDropped");
        QTest::newRow("none") << QList<int>{} << QList<int>{} << false;
        QTest::newRow("two, tapped out of order") << QList<int>{2, 0} << QList<int>{0, 2} << false;
        QTest::newRow("tapped twice is kept again") << QList<int>{1, 1} << QList<int>{} << false;
        QTest::newRow("all") << QList<int>{1, 0, 2} << QList<int>{0, 1, 2} << true;
    }
    void droppedIndicesFollowTheChips()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, dropped);
        QFETCH(bool, allDropped);
        QWidget window;
        auto model = std::make_shared<BatchProposalTableModel>();
        auto *table = new BatchProposalTable(u"Projects I'd start for you"_s, threeRows(), model, &window);
        table->resize(520, table->sizeHint().height());
        window.show();
        for (int i : std::as_const(taps))
            press(table->rowAt(i)->keepControl());
        QCOMPARE(table->droppedIndices(), dropped);
        QCOMPARE(table->allDropped(), allDropped);
        for (int i = 0; i < 3; ++i) {
            BatchTableRow *row = table->rowAt(i);
            const bool kept = !dropped.contains(i);
            QCOMPARE(row->keepControl()->label(), kept ? u"Keep"_s : u"Drop"_s);
            QCOMPARE(row->paintedOpacity(), kept ? 1.0 : BatchTableRow::kDroppedOpacity);
            QVERIFY(row->isVisible());
        }
    }

    void rowsShowWhatTheyCarry()
    {
        QWidget window;
        auto *table = new BatchProposalTable(u"Check-ins I'd schedule"_s, threeRows(), nullptr, &window);
        window.show();
        QCOMPARE(table->findChild<ElidedText *>(u"batchTableTitle"_s)->text(), u"Check-ins I'd schedule"_s);
        // No details: no chevron. Details: a chevron, closed at first, that opens them.
        QVERIFY(!table->rowAt(0)->chevron());
        BatchTableRow *reviews = table->rowAt(1);
        QVERIFY(reviews->chevron());
        QVERIFY(!reviews->isExpanded());
        QVERIFY(!reviews->detailSection()->isVisible());
        press(reviews->chevron());
        QVERIFY(reviews->isExpanded());
        QVERIFY(reviews->detailSection()->isVisible());
        press(reviews->chevron());
        QVERIFY(!reviews->detailSection()->isVisible());
        // Only keys with an icon leave a mark; "X" is any case of "x".
        QCOMPARE(table->rowAt(0)->platformMarkCount(), 0);
        QCOMPARE(reviews->platformMarkCount(), 2);
        QCOMPARE(table->rowAt(2)->platformMarkCount(), 0);
        QVERIFY(!table->rowAt(2)->findChild<QWidget *>(u"batchPlatformMarks"_s));
        QVERIFY(!table->rowAt(2)->findChild<ElidedText *>(u"batchRowSubtitle"_s));
        QCOMPARE(table->rowAt(0)->findChild<ElidedText *>(u"batchRowSubtitle"_s)->text(), u"New pages for spring"_s);
    }

    // Keep chips are check boxes named after their row that report whether it is kept; the
    // chevron is "Show details" and reports whether it is open; the first action presses.
    void accessibleControlsReportTheirState()
    {
        QWidget window;
        auto *table = new BatchProposalTable(u"Plans"_s, threeRows(), nullptr, &window);
        window.show();
        QAccessibleInterface *keep = QAccessible::queryAccessibleInterface(table->rowAt(1)->keepControl());
        QCOMPARE(keep->role(), QAccessible::CheckBox);
        QCOMPARE(keep->text(QAccessible::Name), u"Keep Reviews"_s);
        QVERIFY(keep->state().checkable && keep->state().checked);
        keep->actionInterface()->doAction(keep->actionInterface()->actionNames().first());
        QVERIFY(!keep->state().checked);
        QCOMPARE(table->droppedIndices(), QList<int>{1});

        QAccessibleInterface *chevron = QAccessible::queryAccessibleInterface(table->rowAt(1)->chevron());
        QCOMPARE(chevron->text(QAccessible::Name), u"Show details"_s);
        QVERIFY(!chevron->state().checked);
        chevron->actionInterface()->doAction(chevron->actionInterface()->actionNames().first());
        QVERIFY(chevron->state().checked);
        QVERIFY(table->rowAt(1)->detailSection()->isVisible());
    }

    // The flags live in the model: a table built again over it shows them, rows added later
    // start kept, and rows taken away are never read.
    void flagsOutliveTheTableAndFollowTheRows()
    {
        auto model = std::make_shared<BatchProposalTableModel>();
        QWidget window;
        window.show();
        {
            BatchProposalTable first(u"Plans"_s, threeRows(), model, &window);
            first.show();
            press(first.rowAt(2)->keepControl());
            press(first.rowAt(1)->chevron());
        }
        QList<BatchProposalRow> more = threeRows();
        more.append(BatchProposalRow{u"Late arrival"_s, std::nullopt, std::nullopt, {}, {}});
        BatchProposalTable again(u"Plans"_s, more, model, &window);
        again.show();
        QCOMPARE(again.rowAt(2)->keepControl()->label(), u"Drop"_s);
        QVERIFY(again.rowAt(1)->isExpanded());
        QCOMPARE(again.rowAt(3)->keepControl()->label(), u"Keep"_s);
        QCOMPARE(again.droppedIndices(), QList<int>{2});

        BatchProposalTable fewer(u"Plans"_s, threeRows().mid(0, 2), model, &window);
        QCOMPARE(fewer.droppedIndices(), QList<int>{});
        press(fewer.rowAt(0)->keepControl());
        press(fewer.rowAt(1)->keepControl());
        QVERIFY(fewer.allDropped());
    }
};

int runBatchTableTest(int argc, char *argv[])
{
    BatchTableTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_batch_proposals_a.moc"
