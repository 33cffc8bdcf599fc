#include "accessibility_fixture.h"

#include "features/ads/rejection_indicator.h"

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
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::EditableText, u"Amount"_s)));
        QVERIFY(found->state().focused);
        for (const QString &segment : {u"Daily"_s, u"Lifetime cap"_s}) {
            QVERIFY2((found = firstShown(window.get(), QAccessible::RadioButton, segment)), qPrintable(segment));
            QCOMPARE(found->state().checked, segment == u"Daily"_s);
            QVERIFY(found->state().focusable);
            QVERIFY(!found->actionInterface()->actionNames().isEmpty());
        }
        for (const QString &name : {u"Save"_s, u"Cancel"_s}) {
            QVERIFY2((found = firstShown(window.get(), QAccessible::Button, name)), qPrintable(name));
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
};

int runAdsAccessibilityTest(int argc, char *argv[])
{
    AdsAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ads_accessibility.moc"
