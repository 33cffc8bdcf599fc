#include "accessibility_fixture.h"

#include "features/updates/updates_page.h"
#include "kit/glyph_button.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The updates shots as assistive technology reads them: the calendar action with the day, the
// platform filter and its tabs with the chosen one checked, each row by its title and
// relevance, and the item page's "Open source".
class UpdatesAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void feedNamesItsParts()
    {
        const std::unique_ptr<QWidget> window = showShot(u"updates-feed-twitter"_s);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::Button, u"Filter by date: All Dates"_s)));
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        // The shot picks its tab after the first page, then reads the tab's first page: a busy
        // machine takes a while for both.
        auto *page = window->findChild<UpdatesPage *>();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->selectedTab() == 2 && page->model().state() == ListModelBase::State::loaded &&
                                     page->model().rowAt(0).id == u"twitter-1"_s,
                                 20000);
        QTRY_VERIFY(
            (found = firstShown(window.get(), QAccessible::Button, u"Mention of your launch #1, Relevance: 4.0/10"_s)));
        QVERIFY(found->state().focusable);
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::Button, u"Filter by platform"_s)));
        QTest::mouseClick(window->findChild<GlyphButton *>(u"updatesPlatformAction"_s), Qt::LeftButton);
        for (const QString &tab :
             {u"All"_s, u"News"_s, u"Twitter"_s, u"YouTube"_s, u"Instagram"_s, u"Reddit"_s, u"Facebook"_s}) {
            QTRY_VERIFY2((found = firstShown(window.get(), QAccessible::MenuItem, tab)), qPrintable(tab));
            QCOMPARE(found->state().checked, tab == u"Twitter"_s);
        }
    }

    void dayAndDetail()
    {
        {
            const std::unique_ptr<QWidget> window = showShot(u"updates-feed-empty-day"_s);
            QVERIFY(window);
            QTRY_VERIFY(firstShown(window.get(), QAccessible::Button, u"Filter by date: 04/01/2021"_s));
            QTRY_VERIFY(firstShown(window.get(), QAccessible::Button, u"Clear Date Filter"_s));
        }
        const std::unique_ptr<QWidget> window = showShot(u"update-detail"_s);
        QVERIFY(window);
        QAccessibleInterface *found = nullptr;
        QTRY_VERIFY((found = firstShown(window.get(), QAccessible::Button, u"Open source"_s)));
        QCOMPARE(found->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(firstShown(window.get(), QAccessible::Button, u"https://example.org/twitter/2"_s));
    }
};

int runUpdatesAccessibilityTest(int argc, char *argv[])
{
    UpdatesAccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_updates_accessibility.moc"
