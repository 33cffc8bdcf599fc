// Page chrome: the registry's stack rules, the scaffold's lifecycle, the page top bar's title,
// back slot and back button, the signed-out pages wearing it, and the window drag area.
#include "shell_chrome_fixture.h"

#include "config/brand_config.h"
#include "features/auth/auth_layout.h"
#include "features/auth/login_screen.h"
#include "platform/window_drag_area.h"
#include "shell/help_action.h"
#include "shell/page_chrome.h"
#include "shell/page_scaffold.h"
#include "shell/page_top_bar.h"
#include "shell/theme_toggle_action.h"
#include "test_events.h"
#include "test_widgets.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

PageScaffold *scaffold(const QString &title)
{
    PageScaffold::Inputs inputs;
    inputs.title = title;
    return new PageScaffold(new QLabel(title), inputs);
}

std::optional<QString> currentTitle() { return PageChromeRegistry::instance().current()->title; }

} // namespace

class PageChromeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetShellState(); }

    // The chrome of the page mounted last shows; a page below changes silently and shows again
    // once the pages above it are gone.
    void registryKeepsThePageMountedLast()
    {
        PageChromeRegistry &registry = PageChromeRegistry::instance();
        QSignalSpy changed(&registry, &PageChromeRegistry::currentChanged);
        auto a = std::unique_ptr<PageScaffold>(scaffold(u"A"_s));
        auto b = std::unique_ptr<PageScaffold>(scaffold(u"B"_s));
        QCOMPARE(currentTitle(), u"B"_s);
        a->setTitle(u"A2"_s);
        QCOMPARE(currentTitle(), u"B"_s);
        const int seen = int(changed.count());
        b.reset();
        QCOMPARE(currentTitle(), u"A2"_s);
        QCOMPARE(changed.count(), seen + 1);
        a.reset();
        QCOMPARE(registry.current(), PageChromeRegistry::emptyChrome());
        QCOMPARE(registry.depth(), 0);

        // Popping a page that is not on top leaves the current chrome as it is.
        auto c = std::unique_ptr<PageScaffold>(scaffold(u"C"_s));
        auto d = std::unique_ptr<PageScaffold>(scaffold(u"D"_s));
        c.reset();
        QCOMPARE(currentTitle(), u"D"_s);
    }

    // Unchanged inputs (equal title, the same actions list, same flags, no back action) leave
    // the registry alone; a new actions list, even an equal one, replaces the chrome.
    void scaffoldReplacesOnlyOnChange()
    {
        auto actions = std::make_shared<const QList<PageActionBuilder>>();
        PageScaffold::Inputs inputs;
        inputs.title = u"Tasks"_s;
        inputs.actions = actions;
        inputs.hideToggles = true;
        PageScaffold page(new QLabel, inputs);
        const PageChromeRef first = PageChromeRegistry::instance().current();
        QCOMPARE(first->hideToggles, true);
        page.setInputs(inputs);
        QCOMPARE(PageChromeRegistry::instance().current(), first);
        inputs.actions = std::make_shared<const QList<PageActionBuilder>>();
        page.setInputs(inputs);
        QVERIFY(PageChromeRegistry::instance().current() != first);
        const PageChromeRef second = PageChromeRegistry::instance().current();
        inputs.onBack = [] {};
        page.setInputs(inputs);
        QVERIFY(PageChromeRegistry::instance().current() != second);
    }

    void titleWidth_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("width");
        QTest::newRow("400") << 400 << 202;
        QTest::newRow("150") << 150 << 0;
        QTest::newRow("1200") << 1200 << 320;
    }
    void titleWidth()
    {
        QFETCH(int, bar);
        QFETCH(int, width);
        QCOMPARE(PageTopBar::titleWidthFor(bar), width);
        PageTopBar::Options options;
        options.title = u"A very long page title that cannot fit in a narrow bar at all"_s;
        PageTopBar top(options);
        top.resize(bar, PageTopBar::barHeight);
        top.show();
        QVERIFY(top.titleLabel()->width() <= width);
    }

    // "<title> | <application name>"; no title shows nothing; the back slot keeps its room
    // whether the button shows or not.
    void titleAndBackSlot()
    {
        QCOMPARE(PageTopBar::shownTitle(u"Tasks"_s), u"Tasks | "_s + BrandConfig::appName());
        QCOMPARE(PageTopBar::shownTitle(std::nullopt), QString());
        PageTopBar::Options withBack;
        withBack.title = u"Tasks"_s;
        withBack.showBack = true;
        PageTopBar::Options absent;
        absent.title = u"Tasks"_s;
        PageTopBar a(withBack);
        PageTopBar b(absent);
        for (PageTopBar *bar : {&a, &b}) {
            bar->resize(800, PageTopBar::barHeight);
            bar->show();
        }
        QVERIFY(a.backButton()->isVisible());
        QVERIFY(!b.backButton()->isVisible());
        QCOMPARE(a.titleLabel()->x(), b.titleLabel()->x());
        QCOMPARE(a.titleLabel()->accessibleName(), u"Tasks | "_s + BrandConfig::appName());
    }

    // The back button: its own action first, else one page back, else the fallback location.
    void backButton()
    {
        ShellWindow w({u"/tasks"_s, u"/notes"_s, u"/dashboard"_s}, u"/tasks"_s);
        PageTopBar::Options options;
        options.showBack = true;
        auto *bar = new PageTopBar(options, {}, nullptr, w.router->currentPage());
        bar->show();
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        QCOMPARE(w.router->location(), u"/dashboard"_s); // nothing to go back to

        w.router->push(u"/notes"_s);
        auto *pushed = new PageTopBar(options, {}, nullptr, w.router->currentPage());
        pushed->show();
        QTest::mouseClick(pushed->backButton(), Qt::LeftButton);
        QCOMPARE(w.router->location(), u"/dashboard"_s);
        QVERIFY(!w.router->canPop());

        int ran = 0;
        options.onBack = [&ran] { ++ran; };
        auto *own = new PageTopBar(options, {}, nullptr, w.router->currentPage());
        own->show();
        QTest::mouseClick(own->backButton(), Qt::LeftButton);
        QCOMPARE(ran, 1);
        QCOMPARE(w.router->location(), u"/dashboard"_s);
    }

    // The signed-out pages wear the page top bar: no title, no back button, the theme toggle and
    // the help action, falling back to "/login".
    void signedOutPagesWearThePageTopBar()
    {
        LoginScreen login;
        auto *layout = login.findChild<AuthLayout *>();
        QVERIFY(layout);
        PageTopBar *bar = layout->topBar();
        QVERIFY(bar);
        QCOMPARE(bar->options().title, std::nullopt);
        QCOMPARE(bar->options().showBack.value_or(false), false);
        QCOMPARE(bar->options().fallbackRoute, u"/login"_s);
        const QList<QWidget *> actions = bar->actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(qobject_cast<ThemeToggleAction *>(actions.at(0)));
        QVERIFY(qobject_cast<HelpAction *>(actions.at(1)));
        QCOMPARE(HelpAction::contactLocation(), u"/contact"_s); // nobody signed in
        signInAs(u"Ann"_s, u"ann@example.com"_s);
        QCOMPARE(HelpAction::contactLocation(), u"/settings/contact"_s);
    }

    // A press that moves past the drag distance hands the move to the window system; a shorter
    // one stays a press of the bar.
    void dragAreaMovesPastTheDragDistance_data()
    {
        QTest::addColumn<int>("distance"); // multiples of the platform's drag distance, in tenths
        QTest::addColumn<bool>("moves");
        QTest::newRow("short") << 5 << false;
        QTest::newRow("past") << 15 << true;
    }
    void dragAreaMovesPastTheDragDistance()
    {
        QFETCH(int, distance);
        QFETCH(bool, moves);
        PageTopBar bar(PageTopBar::Options{});
        bar.resize(600, PageTopBar::barHeight);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        WindowDragArea *area = WindowDragArea::of(&bar);
        QVERIFY(area);
        QSignalSpy moved(area, &WindowDragArea::moveRequested);
        const QPoint start(300, 26);
        const QPoint end = start + QPoint(QApplication::startDragDistance() * distance / 10, 0);
        QTest::mousePress(&bar, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), bar.mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
        QCOMPARE(moved.count(), moves ? 1 : 0);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, end);
        QVERIFY(WindowDragArea::passedDragDistance({0, 0}, {3, 4}, 7));
        QVERIFY(!WindowDragArea::passedDragDistance({0, 0}, {3, 3}, 7));
    }
};

std::unique_ptr<QObject> makePageChromeTest() { return std::make_unique<PageChromeTest>(); }

#include "tst_page_chrome.moc"
