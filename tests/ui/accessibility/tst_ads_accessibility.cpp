/*
 * Checks what the ads screens tell assistive technology: roles, names, checked and focus states,
 * and the press action on controls. Each test shows a prepared shot, waits for its content where
 * that arrives late, then looks elements up either through firstShown or by finding the widget and
 * querying its accessible interface. Several expected names are computed from the page's own data,
 * so the checks follow the sample data instead of repeating it. The windows are owned by
 * unique_ptr and close when the test returns, also after a failed check.
 */
#include "accessibility_fixture.h"

#include "features/ads/ad_detail_page.h"
#include "features/ads/ad_sets_section.h"
#include "features/ads/ads_page.h"
#include "features/ads/campaigns_section.h"
#include "features/ads/daily_trend_card.h"
#include "features/ads/rejection_indicator.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_list_controls.h"
#include "kit/media_tile.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The ads shots as assistive technology reads them: the budget dialog's field, cadence segments
// (the chosen one checked) and buttons, and the rejection mark by its explanation.
class AdsAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void budgetDialogNamesItsControls()
    {
        const std::unique_ptr<QWidget> window = showShot(u"ads-budget-dialog"_s);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        // The extra parentheses keep the assignment a single macro argument and make its use as a
        // condition deliberate. Polling gives the dialog time to appear; the pointer belongs to
        // Qt's accessibility cache and must not be deleted.
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::EditableText, u"Amount"_s)));
        QVERIFY(found->state().focused);
        for (const QString &segment : {u"Daily"_s, u"Lifetime cap"_s}) {
            QVERIFY2((found = firstShown(window.get(), QAccessible::RadioButton, segment)), qPrintable(segment));
            // The comparison yields the expected state: true for Daily, false for Lifetime cap, so
            // exactly one segment may be checked.
            QCOMPARE(found->state().checked, segment == u"Daily"_s);
            QVERIFY(found->state().focusable);
            QVERIFY(!found->actionInterface()->actionNames().isEmpty());
        }
        for (const QString &name : {u"Save"_s, u"Cancel"_s}) {
            QVERIFY2((found = firstShown(window.get(), QAccessible::Button, name)), qPrintable(name));
            // value(0) gives an empty string when the list of actions is empty, so a button
            // without actions fails the comparison instead of reading out of range.
            QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        QVERIFY(firstShown(window.get(), QAccessible::StaticText, u"I'll update \"Spring tasting menu\" on Meta."_s));
    }

    void rejectionMarkIsNamedByItsText()
    {
        const std::unique_ptr<QWidget> window = showShot(u"ads-rejection-mark"_s);
        QVERIFY(window);
        auto *mark = window->findChild<RejectionIndicator *>();
        QVERIFY(mark);
        const QString text = RejectionIndicator::tooltipText(mark->rejection());
        // Makes sure the sample rejection carries a suggestion as well as a reason, so the name
        // compared below covers both parts.
        QVERIFY(text.contains(u"\n\nTry: "_s));
        QAccessibleInterface *found = firstShown(window.get(), QAccessible::Button, text);
        QVERIFY(found);
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());

        const std::unique_ptr<QWidget> dialog = showShot(u"ads-rejection-dialog"_s);
        QVERIFY(dialog);
        QVERIFY(firstShown(dialog.get(), QAccessible::StaticText, u"What I would try"_s));
        QVERIFY(firstShown(dialog.get(), QAccessible::StaticText, u"Platform code: IMAGE_TEXT_RATIO_TOO_HIGH"_s));
        QVERIFY(firstShown(dialog.get(), QAccessible::Button, u"Got it"_s));
    }

    // The ad spend page: the window pills (the chosen one checked), the filter, the column
    // headers with their sort, each row by its campaign and each row's menu by its campaign.
    void adSpendPageNamesItsParts()
    {
        const std::unique_ptr<QWidget> window = showShot(u"ads-page"_s);
        QVERIFY(window);
        auto *page = window->findChild<AdsPage *>();
        QVERIFY(page);
        // The view model is tested for null before it is asked whether loading finished, because
        // both may still be pending on early tries.
        QTRY_VERIFY(page->viewModel() && page->viewModel()->hasLoaded());
        // The lines below dereference the table and its rows, so they have to wait until the first
        // row widget exists.
        QTRY_VERIFY(page->campaignsSection()->table() && page->campaignsSection()->table()->rowWidget(0));
        QAccessibleInterface *found = nullptr;
        for (const QString &pill : {u"7d"_s, u"30d"_s, u"90d"_s}) {
            QVERIFY2((found = firstShown(window.get(), QAccessible::RadioButton, pill)), qPrintable(pill));
            QCOMPARE(found->state().checked, pill == u"30d"_s);
            QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        // Either route is enough: the filter found as an accessible button, or the first filter
        // button showing this text. The second is evaluated only if the first finds nothing.
        QVERIFY(firstShown(window.get(), QAccessible::Button, u"All platforms"_s) ||
                page->filterControls()->filterButtons().first()->text() == u"All platforms"_s);
        CampaignsTable *table = page->campaignsSection()->table();
        for (const QString &header :
             {u"Campaign"_s, u"Account"_s, u"Platform"_s, u"Created"_s, u"Impressions"_s, u"Spend"_s, u"CTR"_s}) {
            QVERIFY2((found = firstShown(window.get(), QAccessible::ColumnHeader, header)), qPrintable(header));
            QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        }
        // Sorting comes before the row checks, so these read widgets and data in their sorted
        // order. The header's description is polled because it may change only after the click has
        // been handled.
        table->clickHeader(0);
        QTRY_COMPARE(
            QAccessible::queryAccessibleInterface(table->headerCells().first())->text(QAccessible::Description),
            u"Sorted descending"_s);
        // Row widget i must present entry i of the table's data. The name is matched as a prefix
        // ending in a comma and space, which leaves the figures after it free to vary. A campaign
        // with an empty name is expected as "Untitled campaign", and its menu as "Actions for
        // Untitled campaign".
        for (int i = 0; i < 3; ++i) {
            ElegantTableRow *row = table->rowWidget(i);
            QVERIFY(row);
            const AdCampaignMetrics &c = table->rows().at(i);
            const QString name = c.name.isEmpty() ? u"Untitled campaign"_s : c.name;
            QAccessibleInterface *r = QAccessible::queryAccessibleInterface(row);
            QCOMPARE(r->role(), QAccessible::Button);
            QVERIFY2(r->text(QAccessible::Name).startsWith(name + u", "_s), qPrintable(r->text(QAccessible::Name)));
            auto *kebab = row->findChild<CampaignActionsKebab *>();
            QVERIFY(kebab);
            QCOMPARE(QAccessible::queryAccessibleInterface(kebab)->text(QAccessible::Name), u"Actions for "_s + name);
        }
        const std::unique_ptr<QWidget> narrow = showShot(u"ads-page-narrow"_s);
        QVERIFY(narrow);
        QTRY_VERIFY((found = firstShown(narrow.get(), QAccessible::Button, u"Reload"_s)));
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    }

    // The campaign page: each stat card by label and value, the trend by its summary, the
    // audiences' rows (one opened), each ad and its media tiles.
    void campaignPageNamesItsParts()
    {
        const std::unique_ptr<QWidget> window = showShot(u"ads-detail-expanded"_s);
        QVERIFY(window);
        auto *page = window->findChild<AdDetailPage *>();
        QVERIFY(page);
        // Waits for the content face, since the stat cards and sections read below belong to the
        // loaded page.
        QTRY_COMPARE(page->face(), AdDetailPage::Face::content);
        for (const auto &[label, value] : page->statCards()) {
            const QString name = label + u": "_s + value;
            bool named = false;
            // Scans the widgets for one that is visible and whose accessible name equals label,
            // colon, space and value: a label Clicks with value 42 would need "Clicks: 42". A
            // widget may have no accessible interface, so the pointer is tested before its name is
            // read.
            for (QWidget *w : window->findChildren<QWidget *>()) {
                QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
                named = named || (w->isVisible() && i && i->text(QAccessible::Name) == name);
            }
            QVERIFY2(named, qPrintable(name));
        }
        QTRY_VERIFY(page->trend()->showsChart());
        QVERIFY(QAccessible::queryAccessibleInterface(page->trend()->sparkline())
                    ->text(QAccessible::Name)
                    .startsWith(u"Daily impressions, "_s));
        QTRY_VERIFY(!page->adSets()->rows().isEmpty());
        AdSetRow *row = page->adSets()->rows().first();
        // Nothing here clicks the row: the shot itself has to open the first ad set. The order of
        // the conditions matters, as ads() is tested for null before its rows are read.
        QTRY_VERIFY(row->isExpanded() && row->ads() && !row->ads()->adRows().isEmpty());
        QAccessibleInterface *header = QAccessible::queryAccessibleInterface(row->header());
        QCOMPARE(header->role(), QAccessible::Button);
        QVERIFY2(header->text(QAccessible::Name).startsWith(row->adSet().name),
                 qPrintable(header->text(QAccessible::Name)));
        for (QWidget *ad : row->ads()->adRows()) {
            QVERIFY(!QAccessible::queryAccessibleInterface(ad)->text(QAccessible::Name).isEmpty());
            // An ad without a carousel skips the tile check, but its own name has already been
            // required above.
            if (auto *carousel = ad->findChild<MediaCarousel *>()) {
                for (MediaTile *tile : carousel->tiles())
                    QVERIFY(!QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name).isEmpty());
            }
        }
    }
};

// Creates no application object, so the caller must already have one; main does. The result is 0
// only if no check failed.
int runAdsAccessibilityTest(int argc, char *argv[])
{
    AdsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ads_accessibility.moc"
