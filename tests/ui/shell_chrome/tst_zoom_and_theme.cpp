// Theme mode and zoom: the zoom keys wherever the focus is (and only they), both preferences
// across a restart, the zoom scope laying its page out again at the factor, and the shell
// zooming the page but not its chrome.
#include "shell_chrome_fixture.h"

#include "kit/glyph_button.h"
#include "kit/zoom_scope.h"
#include "platform/preferences.h"
#include "providers/theme_provider.h"
#include "providers/zoom_provider.h"
#include "shell/desktop_shell_v2.h"
#include "shell/left_rail.h"
#include "shell/menu_list_column.h"
#include "shell/rail_buttons.h"
#include "shell/theme_toggle_action.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/glyphs.h"
#include "utils/widget_context.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// Both keys come from the providers' own constants, so the tests write to the entry the providers
// read.
const QString kZoomKey = QString::fromLatin1(ZoomProvider::preferenceKey);
const QString kThemeKey = QString::fromLatin1(ThemeProvider::preferenceKey);

QVariant storedZoom()
{
    // Reads the store and not a provider, so a test can tell the saved number from the clamped one
    // in use.
    Preferences::sync();
    return Preferences::value(kZoomKey);
}

// As after a restart: the store is opened again from its file.
void reopenPreferences()
{
    // Pending writes must reach the file before the store is dropped, or the reopened store would
    // miss the values the test has just saved.
    Preferences::sync();
    Preferences::resetForTesting();
}

// A small page with what the scope zooms: an own font, an inherited one, margins, spacing, a
// spacer and a fixed-size control.
struct Fixture {
    // `layout` is built on `page`, so `page` must stay declared before it. The labels and the
    // button start without a parent and become children of the page in addWidget().
    QWidget *page = new QWidget;
    QVBoxLayout *layout = new QVBoxLayout(page);
    QLabel *title = new QLabel(u"Title"_s);
    QLabel *body = new QLabel(u"Body"_s);
    GlyphButton *button = new GlyphButton(Glyph::x, u"Close"_s);

    Fixture()
    {
        QFont font = title->font();
        font.setPixelSize(20);
        title->setFont(font);
        layout->setContentsMargins(16, 16, 16, 16);
        layout->setSpacing(8);
        layout->addWidget(title);
        layout->addSpacing(20);
        layout->addWidget(body);
        layout->addWidget(button);
        layout->addStretch(1);
    }
    // Index 1 is the fixed spacer: the title is item 0, and the body, button and stretch follow.
    // Adding an item ahead of it would make spacerItem() null here.
    int spacerHeight() const { return layout->itemAt(1)->spacerItem()->sizeHint().height(); }
};

} // namespace

class ZoomAndThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetShellState(); }

    void zoomKeys_data()
    {
        // The start differs from 1.0 where a result of 1.0 would otherwise prove nothing: Ctrl+0
        // has to bring 1.5 back. The last three rows must leave the zoom as it was, and plain =
        // and + must still reach the field as text.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("typed"); // what reaches the focused field
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("ctrl =") << int(Qt::Key_Equal) << ctrl << 1.0 << 1.1 << "";
        QTest::newRow("ctrl +") << int(Qt::Key_Plus) << int(ctrl | Qt::ShiftModifier) << 1.0 << 1.1 << "";
        QTest::newRow("ctrl keypad +") << int(Qt::Key_Plus) << int(ctrl | Qt::KeypadModifier) << 1.0 << 1.1 << "";
        QTest::newRow("ctrl -") << int(Qt::Key_Minus) << ctrl << 1.0 << 0.9 << "";
        QTest::newRow("ctrl keypad -") << int(Qt::Key_Minus) << int(ctrl | Qt::KeypadModifier) << 1.0 << 0.9 << "";
        QTest::newRow("ctrl 0") << int(Qt::Key_0) << ctrl << 1.5 << 1.0 << "";
        QTest::newRow("ctrl keypad 0") << int(Qt::Key_0) << int(ctrl | Qt::KeypadModifier) << 1.5 << 1.0 << "";
        QTest::newRow("= alone") << int(Qt::Key_Equal) << 0 << 1.0 << 1.0 << "=";
        QTest::newRow("+ alone") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << 1.0 << 1.0 << "+";
        QTest::newRow("ctrl and another key") << int(Qt::Key_9) << ctrl << 1.2 << 1.2 << "";
    }
    void zoomKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, start);
        QFETCH(double, zoom);
        QFETCH(QString, typed);
        // The provider takes its starting zoom from the store when constructed, so the value has
        // to be saved first.
        Preferences::setValue(kZoomKey, start);
        ZoomProvider provider;
        QLineEdit field;
        field.show();
        field.setFocus();
        // Focus is real only in an active window, so the key is sent after the wait. The provider
        // has no link to the field, which shows that it picks up keys wherever the focus is.
        QVERIFY(QTest::qWaitForWindowActive(&field));
        QTest::keyClick(&field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(provider.zoom(), zoom);
        QCOMPARE(field.text(), typed);
    }

    // Three steps in store exactly 1.3, and a restart comes back at 1.3.
    void zoomPersistsAcrossRestart()
    {
        {
            // The inner block destroys this provider before the store is reopened, so the next one
            // can take its zoom just from the file.
            ZoomProvider provider;
            QSignalSpy changed(&provider, &ZoomProvider::changed);
            QWidget window;
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
            QCOMPARE(provider.zoom(), 1.3);
            QCOMPARE(changed.count(), 3);
            QCOMPARE(storedZoom().toDouble(), 1.3);
        }
        reopenPreferences();
        QCOMPARE(ZoomProvider().zoom(), 1.3);
    }

    // A stored 3.5 shows as 2.0 and is not rewritten; a step that changes nothing stores nothing.
    void storedZoomIsClampedNotRewritten()
    {
        Preferences::setValue(kZoomKey, 3.5);
        ZoomProvider provider;
        QCOMPARE(provider.zoom(), 2.0);
        // Already at the ceiling of 2.0, so this step changes nothing and 3.5 stays in the store.
        // The step out starts from the clamped value: 2.0 - 0.1 = 1.9, not 3.4.
        provider.zoomIn();
        QCOMPARE(provider.zoom(), 2.0);
        QCOMPARE(storedZoom().toDouble(), 3.5);
        provider.zoomOut();
        QCOMPARE(storedZoom().toDouble(), 1.9);

        // A stored text that is no number falls back to 1.0.
        Preferences::setValue(kZoomKey, u"large"_s);
        QCOMPARE(ZoomProvider().zoom(), 1.0);
    }

    void zoomSteps_data()
    {
        // A step is 0.1 and the result stays within 0.6 and 2.0: 0.65 out gives 0.6 and not 0.55,
        // and 1.95 in gives 2.0 and not 2.05.
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("in");
        QTest::addColumn<double>("zoom");
        QTest::newRow("out from 0.65 clamps first") << 0.65 << false << 0.6;
        QTest::newRow("in from 0.6") << 0.6 << true << 0.7;
        QTest::newRow("out at the floor") << 0.6 << false << 0.6;
        QTest::newRow("in from 1.95") << 1.95 << true << 2.0;
    }
    void zoomSteps()
    {
        QFETCH(double, start);
        QFETCH(bool, in);
        QFETCH(double, zoom);
        Preferences::setValue(kZoomKey, start);
        ZoomProvider provider;
        in ? provider.zoomIn() : provider.zoomOut();
        QCOMPARE(provider.zoom(), zoom);
    }

    void themePersistsAcrossRestart()
    {
        {
            // Both controls share one provider, and a click on either must update the other's
            // text. The mode goes from system to light to dark.
            ThemeProvider theme;
            ThemeToggleAction action(&theme);
            RailThemeToggle rail(&theme);
            QCOMPARE(action.toolTip(), u"Theme: System"_s);
            action.click();
            QCOMPARE(theme.themeMode(), ThemeMode::light);
            QCOMPARE(rail.label(), u"Theme: Light"_s);
            rail.click();
            QCOMPARE(theme.themeMode(), ThemeMode::dark);
            QCOMPARE(action.accessibleName(), u"Theme: Dark"_s);
        }
        reopenPreferences();
        QCOMPARE(ThemeProvider().themeMode(), ThemeMode::dark);
        // A stored name that matches no mode reads as system.
        Preferences::setValue(kThemeKey, u"sepia"_s);
        QCOMPARE(ThemeProvider().themeMode(), ThemeMode::system);
    }

    // A zoom step lays the page out again at the factor (sizes and fonts, no picture scaling);
    // back at 1.0 everything is as built, and the page sees the window's width again.
    void zoomScopeRescalesThePage()
    {
        Fixture f;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *scope = new ZoomScope(f.page);
        layout->addWidget(scope);
        window.resize(910, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A font set in points reports a pixelSize() of -1, so the resolved size from fontInfo()
        // stands in for it.
        const int inherited =
            f.body->font().pixelSize() > 0 ? f.body->font().pixelSize() : f.body->fontInfo().pixelSize();
        QCOMPARE(WidgetContext::mediaWidth(f.body), WidgetContext::windowWidth(f.body));

        scope->setZoom(1.3);
        drainEvents();
        // Scaled values are rounded to whole pixels: 20 x 1.3 = 26, margins 16 x 1.3 = 20.8 to 21,
        // spacing 8 x 1.3 = 10.4 to 10, button 36 x 1.3 = 46.8 to 47.
        QCOMPARE(f.title->font().pixelSize(), 26);
        QVERIFY(qAbs(f.body->fontInfo().pixelSize() - inherited * 1.3) <= 1); // inherited: point sizes round
        QCOMPARE(f.layout->contentsMargins(), QMargins(21, 21, 21, 21));
        QCOMPARE(f.layout->spacing(), 10);
        QCOMPARE(f.spacerHeight(), 26);
        QCOMPARE(f.button->size(), QSize(47, 47));
        QCOMPARE(ZoomScope::zoomOf(f.button), 1.3);
        // The page is told the width it has in unzoomed units, 910 / 1.3 = 700, so its breakpoints
        // react as in a narrower window.
        QCOMPARE(WidgetContext::mediaWidth(f.body), 910 / 1.3);

        // Added later, or restyled by its owner: zoomed from what the owner gave.
        auto *late = new QLabel(u"Late"_s);
        QFont lateFont = late->font();
        lateFont.setPixelSize(14);
        late->setFont(lateFont);
        f.layout->addWidget(late);
        drainEvents();
        // The label's 14 px is taken as its unzoomed size when it joins the page: 14 x 1.3 = 18.2,
        // rounded to 18.
        QCOMPARE(late->font().pixelSize(), 18);
        QFont bigger = f.title->font();
        bigger.setPixelSize(30);
        f.title->setFont(bigger);
        // No events are drained in between, so a font set by its owner must be scaled within
        // setFont() itself: 30 x 1.3 = 39.
        QCOMPARE(f.title->font().pixelSize(), 39);

        scope->setZoom(1.0);
        drainEvents();
        // The title returns to 30, the size its owner set last, and not to the 20 it was built
        // with.
        QCOMPARE(f.title->font().pixelSize(), 30);
        QCOMPARE(late->font().pixelSize(), 14);
        QCOMPARE(f.layout->contentsMargins(), QMargins(16, 16, 16, 16));
        QCOMPARE(f.layout->spacing(), 8);
        QCOMPARE(f.spacerHeight(), 20);
        QCOMPARE(f.button->size(), QSize(36, 36));
        QCOMPARE(WidgetContext::mediaWidth(f.body), WidgetContext::windowWidth(f.body));
    }

    // In the shell the root zoom reaches the page and not the rail or the menu column.
    void shellZoomsThePageOnly()
    {
        ShellWindow w({u"/tasks"_s}, u"/tasks"_s);
        DesktopShellV2 *frame = w.shell();
        // The label may be a direct child of the current page or the current page itself, so both
        // are tried.
        auto *page = w.router->currentPage()->findChild<QLabel *>(u"page"_s, Qt::FindDirectChildrenOnly);
        QLabel *label = page ? page : qobject_cast<QLabel *>(w.router->currentPage());
        QVERIFY(label);
        const int before = label->fontInfo().pixelSize();
        RailIcon *icon = frame->rail()->iconFor(ShellMode::setup);
        auto *column = qobject_cast<MenuListColumn *>(frame->middleColumn());
        QVERIFY(column);
        const QSize tileBefore = column->tiles().first()->size();

        for (int i = 0; i < 3; ++i)
            w.scope->zoom().zoomIn();
        drainEvents();
        QCOMPARE(frame->zoomScope()->zoom(), 1.3);
        QVERIFY(qAbs(label->fontInfo().pixelSize() - before * 1.3) <= 1);
        // The rail icon keeps its fixed 32 px and reports a factor of 1.0, because it sits outside
        // the zoom scope. The tile is compared with its own earlier size.
        QCOMPARE(icon->size(), QSize(32, 32));
        QCOMPARE(ZoomScope::zoomOf(icon), 1.0);
        QCOMPARE(column->tiles().first()->size(), tileBefore);
    }
};

std::unique_ptr<QObject> makeZoomAndThemeTest() { return std::make_unique<ZoomAndThemeTest>(); }

#include "tst_zoom_and_theme.moc"
