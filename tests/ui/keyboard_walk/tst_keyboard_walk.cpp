// The keyboard walk: every route of the route table, signed in and on the devbackend's records,
// driven by Tab alone. Every control of a page is reached in reading order, each says what it is
// and what it is called, its first accessible action does what a click does, and an open dialog
// keeps Tab inside itself.
#include "../route_table/route_table_rows.h"
#include "walk_backend.h"

#include "app_window.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// What the walk found on one page that it must not find.
enum class Check { reached, order, named, action, dialog };

const char *checkName(Check check)
{
    switch (check) {
    case Check::reached: return "reached";
    case Check::order: return "order";
    case Check::named: return "named";
    case Check::action: return "action";
    case Check::dialog: return "dialog";
    }
    return "";
}

// Faults the walk finds that are larger than a local mend; each names its route (the data tag)
// and the check. It fails as expected while it shows; once mended, its row passes and the entry
// goes.
struct KnownFault {
    const char *tag;
    Check check;
    const char *why;
};
constexpr const char *rowsJoinLate = "rows built after the page join the end of the window's focus chain: Tab "
                                     "reaches them before the search field and filters drawn above them";
constexpr const char *builtLate = "controls built once the data came in join the end of the focus chain, after "
                                  "the controls drawn below them";
const QList<KnownFault> knownFaults = {
    {"/input-streams", Check::order, rowsJoinLate},
    {"/profile/competitors", Check::order, rowsJoinLate},
    {"/my-supporters", Check::order, rowsJoinLate},
    {"/your-activity", Check::order, rowsJoinLate},
    {"/messaging", Check::order,
     "the inbox's tiles are built in the order their accounts answer, not in the order they are drawn"},
    {"/ads", Check::order, builtLate},
    {"/analytics", Check::order, builtLate},
    {"/analytics/campaigns", Check::order, "the intro card is reached after the page body below it"},
    {"/onboarding/rules-plan", Check::order, "a rule row's edit button is reached before the tick at its left"},
    {"/_dev/rules-plan", Check::order, "a rule row's edit button is reached before the tick at its left"},
    {"/_dev/onboarding-lab", Check::order, "the choice cards are reached after the links below them"},
    {"/onboarding/strategize", Check::order, "the session's working indicator is reached after the message below it"},
    {"/onboarding/team-invites", Check::order, "the skip link is reached before the e-mail field above it"},
    {"/unified-home/profile", Check::order, "a section's chips are reached after the text cards drawn below them"},
    {"/unified-home/profile", Check::dialog,
     "the add-competitor dialog opened from the profile does not take the focus"},
    {"/configurations/whatsapp-templates", Check::dialog,
     "the row menu of a template row leaves the focus nowhere once it opens"},
};

const KnownFault *knownFault(const QString &tag, Check check)
{
    for (const KnownFault &f : knownFaults) {
        if (tag == QLatin1String(f.tag) && f.check == check)
            return &f;
    }
    return nullptr;
}

// The walk runs as several processes side by side: SOLMEK_WALK_SHARD is "k/n".
bool inShard(int position)
{
    const QStringList parts = qEnvironmentVariable("SOLMEK_WALK_SHARD").split(QLatin1Char('/'));
    bool okIndex = false;
    bool okCount = false;
    const int index = parts.size() == 2 ? parts.at(0).toInt(&okIndex) : 0;
    const int count = parts.size() == 2 ? parts.at(1).toInt(&okCount) : 1;
    if (!okIndex || !okCount || count < 1 || index < 0 || index >= count)
        return true;
    return position % count == index;
}

bool isTabStop(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

QString describe(const QWidget *w)
{
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        out += u" #"_s + w->objectName();
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(w))) {
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty())
            out += u" \""_s + name.left(40) + u'"';
    }
    return out;
}

bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ListItem:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ColumnHeader:
    case QAccessible::Cell:
    case QAccessible::Heading: return true;
    default: return false;
    }
}

void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *at = QApplication::focusWidget();
    QObject *target = at ? static_cast<QObject *>(at) : static_cast<QObject *>(QApplication::activeWindow());
    if (!target)
        return;
    // Posted, not sent: the offscreen platform moves focus between painted buttons only so.
    const QString text = key == Qt::Key_Space ? u" "_s : QString();
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
    QCoreApplication::processEvents();
}

// The widgets Tab reaches from where focus is, in order, until it comes back to one already
// reached; a control that keeps the focus (even through Ctrl+Tab) ends the walk and is `trap`.
QList<QPointer<QWidget>> tabCycle(QWidget **trap, int limit = 800)
{
    QList<QPointer<QWidget>> cycle;
    // A list deletes rows that leave the view and may build new ones at the same address: a
    // widget counts as seen again only while the one seen first is alive.
    const auto seen = [&cycle](QWidget *w) {
        return std::any_of(cycle.cbegin(), cycle.cend(), [w](const QPointer<QWidget> &c) { return c && c == w; });
    };
    if (QWidget *start = QApplication::focusWidget())
        cycle.append(start);
    for (int i = 0; i < limit; ++i) {
        QWidget *before = QApplication::focusWidget();
        pressKey(Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (now && now == before) {
            pressKey(Qt::Key_Tab, Qt::ControlModifier);
            now = QApplication::focusWidget();
            if (now == before) {
                *trap = now;
                break;
            }
        }
        if (!now || seen(now))
            break;
        cycle.append(now);
    }
    return cycle;
}

// Whether `b` may follow `a` in reading order: on the same row to its right, lower down, or in a
// column further right (a column is read top to bottom before the next).
bool followsInReading(const QRect &a, const QRect &b)
{
    constexpr int tolerance = 8;
    const bool sameRow = std::abs(a.center().y() - b.center().y()) <= std::max(tolerance, a.height() / 2) ||
                         std::abs(a.top() - b.top()) <= tolerance;
    if (sameRow)
        return b.center().x() >= a.center().x() - tolerance;
    if (b.top() >= a.top() - tolerance)
        return true;
    return b.left() >= a.right() - tolerance;
}

// The signal a click of `w` sends: clicked for a button, else the first of the widget's own
// click-like signals; -1 when it has none.
int clickSignalOf(const QWidget *w)
{
    const QMetaObject *meta = w->metaObject();
    for (const char *signature : {"clicked(bool)", "clicked()", "activated()", "tapped()", "pressed()"}) {
        const int index = meta->indexOfSignal(signature);
        if (index >= 0)
            return index;
    }
    return -1;
}

// Closes whatever an action opened over the window: overlay entries and other windows.
void closeOpened(QWidget *window)
{
    for (int guard = 0; guard < 8; ++guard) {
        OverlayHost *host = OverlayHost::of(window);
        OverlayEntry *entry = host ? host->topEntry() : nullptr;
        if (!entry)
            break;
        entry->finish();
        solmek::test::drainEvents();
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible())
            top->close();
    }
    solmek::test::drainEvents();
}

} // namespace

class KeyboardWalkTest : public QObject {
    Q_OBJECT

    test::FakeBackend m_backend;
    test::WalkBackend m_fixtures;
    test::RecordingUiHost m_host;
    test::AppWindow m_app;
    const Environment m_buildEnvironment = EnvConfig::environment();

    // Opens `location` in a fresh window of `width` and waits for its reads and entrance.
    bool openPage(const QString &location, const QVariant &extra, int width)
    {
        if (!m_app.open(QSize(width, 820)))
            return false;
        m_app.window->activateWindow();
        if (!QTest::qWaitForWindowActive(m_app.window.get()))
            return false;
        m_app.router->go(location, extra);
        settle();
        return true;
    }

    void settle()
    {
        test::drainEvents();
        test::settleNetwork(m_backend, false);
        // Entrance animations and the fixtures' short answer delays.
        QTest::qWait(300);
        test::drainEvents();
    }

    // Checks one fault list, as failed or (for a known fault) as expected to fail.
    static void report(Check check, const QStringList &faults)
    {
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Only a fault that shows is expected: a page whose fault was mended (or that shows it
        // only while an answer streams) passes.
        if (const KnownFault *known = knownFault(tag, check); known && !faults.isEmpty()) {
            qInfo().noquote() << checkName(check) << "(known):" << faults.join(u"; ");
            QEXPECT_FAIL(QTest::currentDataTag(), known->why, Continue);
        }
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QString::fromLatin1(checkName(check)) + u":\n  "_s + faults.join(u"\n  ")));
    }

    // Tab from inside the window's top overlay entry never leaves it.
    static QStringList dialogEscapes(QWidget *window)
    {
        OverlayHost *host = OverlayHost::of(window);
        OverlayEntry *entry = host ? host->topEntry() : nullptr;
        if (!entry)
            return {u"no dialog open"_s};
        QStringList out;
        const auto inside = [entry](const QWidget *w) { return w && (w == entry || entry->isAncestorOf(w)); };
        if (!inside(QApplication::focusWidget()))
            out << u"focus did not move into the dialog: "_s +
                       (QApplication::focusWidget() ? describe(QApplication::focusWidget()) : u"none"_s);
        for (int i = 0; i < 40 && out.size() < 5; ++i) {
            pressKey(i < 20 ? Qt::Key_Tab : Qt::Key_Backtab);
            QWidget *now = QApplication::focusWidget();
            if (!inside(now))
                out << u"Tab reached "_s + (now ? describe(now) : u"nothing"_s) + u" under the dialog"_s;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_host));
        m_backend.setRecording(false);
        QString error;
        QVERIFY2(m_fixtures.install(m_backend, &error), qPrintable(error));
        UiHost::setInstance(&m_host);
    }
    void cleanupTestCase()
    {
        m_app.close();
        UiHost::setInstance(nullptr);
    }
    void init()
    {
        m_host.clear();
        // The demo account's own tokens (its routes refuse any other), again for each page: an
        // action of the page before may have signed out.
        test::storeTokens(m_fixtures.accessToken(), m_fixtures.refreshToken(), test::anHourFromNow());
        EnvConfig::setAllBaseUrlsForTesting(m_backend.origin());
        SessionContext session = test::operatorSession();
        session.userId = m_fixtures.userId();
        AuthService::instance().setSessionContextForTesting(session);
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(true);
    }
    void cleanup()
    {
        m_app.close();
        EnvConfig::setEnvironmentForTesting(m_buildEnvironment);
    }

    void walk_data()
    {
        QTest::addColumn<int>("index");
        const QList<RouteRow> &rows = routeRows();
        int position = 0;
        for (int i = 0; i < rows.size(); ++i) {
            const RouteRow &r = rows[i];
            if (!r.signedIn || r.location == QLatin1String("/"))
                continue;
            if (!inShard(position++))
                continue;
            QString name = r.location;
            if (r.extra.isValid())
                name += u" +extra "_s + QString::fromLatin1(r.extra.typeName());
            if (r.width != 1200)
                name += u" @"_s + QString::number(r.width);
            QTest::newRow(qPrintable(name)) << i;
        }
    }
    void walk()
    {
        QFETCH(int, index);
        const RouteRow &r = routeRows().at(index);
        if (r.location.startsWith(u"/_dev/"_s))
            EnvConfig::setEnvironmentForTesting(Environment::development);
        QVERIFY(openPage(r.location, r.extra, r.width));
        QWidget *window = m_app.window.get();
        QPointer<QWidget> page = m_app.router->currentPage();
        QVERIFY(page);
        const QString location = m_app.router->location();

        // Every tab stop of the page, where it sits before any of it scrolls.
        QList<QPointer<QWidget>> stops;
        // By address, with the widget itself: a list may build a new row where a deleted one was.
        QHash<QWidget *, std::pair<QPointer<QWidget>, QRect>> places;
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (w->window() == window && isTabStop(w)) {
                stops.append(w);
                places.insert(w, {w, QRect(w->mapTo(page, QPoint()), w->size())});
            }
        }

        // A page that showed a window of its own while it opened (a form's hidden editor) may
        // leave none active; keys go to the active window.
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        // Start at the page's first stop when the page left focus elsewhere.
        if (!QApplication::focusWidget() || !page->isAncestorOf(QApplication::focusWidget())) {
            if (!stops.isEmpty())
                stops.constFirst()->setFocus(Qt::TabFocusReason);
        }
        QWidget *trap = nullptr;
        const QList<QPointer<QWidget>> cycle = tabCycle(&trap);
        QVERIFY2(m_app.router->location() == location,
                 qPrintable(u"Tab alone left the page for "_s + m_app.router->location()));

        // The page's part of the cycle, from its first control after the shell's.
        QList<QPointer<QWidget>> onPage;
        int firstOnPage = -1;
        for (int i = 0; i < cycle.size() && firstOnPage < 0; ++i) {
            const int prev = (i + cycle.size() - 1) % cycle.size();
            if (cycle[i] && page && page->isAncestorOf(cycle[i]) && cycle.size() > 1 &&
                !(cycle[prev] && page->isAncestorOf(cycle[prev])))
                firstOnPage = i;
        }
        if (firstOnPage < 0)
            firstOnPage = 0;
        for (int k = 0; k < cycle.size(); ++k) {
            QWidget *w = cycle[(firstOnPage + k) % cycle.size()];
            // The widget the page focused on opening counts only where Tab stops at it too.
            if (w && page && page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
                onPage.append(w);
        }

        QStringList unreached;
        if (trap)
            unreached << u"Tab is kept by "_s + describe(trap);
        QSet<QWidget *> reachedSet;
        for (const QPointer<QWidget> &w : std::as_const(onPage))
            reachedSet.insert(w);
        for (const QPointer<QWidget> &w : std::as_const(stops)) {
            // A list that hands its focus to its current row is reached through the row.
            const bool through = std::any_of(reachedSet.cbegin(), reachedSet.cend(),
                                             [&w](QWidget *r) { return r && r != w && w->isAncestorOf(r); });
            if (w && isTabStop(w) && !reachedSet.contains(w) && !through)
                unreached << describe(w);
        }

        QStringList disorder;
        QSet<QWidget *> containers;
        QList<QPointer<QWidget>> all = stops;
        all.append(onPage);
        for (const QPointer<QWidget> &w : std::as_const(all)) {
            for (const QPointer<QWidget> &other : std::as_const(all)) {
                if (w && other && w != other && w->isAncestorOf(other)) {
                    containers.insert(w);
                    break;
                }
            }
        }
        QWidget *previous = nullptr;
        for (QWidget *w : std::as_const(onPage)) {
            // A scroll area or list that holds other stops encloses them: it has no place of its own
            // among them.
            if (!w || places.value(w).first != w || containers.contains(w))
                continue;
            if (previous && !followsInReading(places.value(previous).second, places.value(w).second))
                disorder << describe(previous) + u" → "_s + describe(w);
            previous = w;
        }

        QStringList unnamed;
        for (QWidget *w : std::as_const(onPage)) {
            if (!w)
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // A scroll area that takes the focus scrolls with the arrows; its items are named.
            const bool container = iface && (iface->role() == QAccessible::List ||
                                             iface->role() == QAccessible::Table || iface->role() == QAccessible::Tree);
            if (!iface)
                unnamed << describe(w) + u": no accessible interface"_s;
            else if (container ||
                     (qobject_cast<QAbstractScrollArea *>(w) && iface->role() != QAccessible::EditableText))
                continue;
            else if (!isControlRole(iface->role()))
                unnamed << describe(w) + u": role "_s + QString::number(iface->role());
            else if (iface->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << describe(w) + u": no name"_s;
        }

        // The first action of one control of each kind does what its click does; a dialog it
        // opens keeps Tab inside.
        QStringList silent;
        QStringList escapes;
        QSet<QByteArray> tried;
        QList<QPointer<QWidget>> pool = onPage;
        for (int i = 0; i < pool.size(); ++i) {
            QPointer<QWidget> control = pool[i];
            if (!control || !control->isVisible() || !control->isEnabled())
                continue;
            const QByteArray kind = control->metaObject()->className();
            const int signal = clickSignalOf(control);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            if (tried.contains(kind) || signal < 0 || !iface)
                continue;
            tried.insert(kind);
            QAccessibleActionInterface *actions = iface->actionInterface();
            if (!actions || actions->actionNames().isEmpty()) {
                silent << describe(control) + u": no accessible action"_s;
                continue;
            }
            const QString first = actions->actionNames().constFirst();
            if (first != QAccessibleActionInterface::pressAction() &&
                first != QAccessibleActionInterface::toggleAction()) {
                silent << describe(control) + u": first action is "_s + first;
                continue;
            }
            const QString label = describe(control);
            const QByteArray signature =
                QByteArray::number(QSIGNAL_CODE) + control->metaObject()->method(signal).methodSignature();
            QSignalSpy clicked(control.data(), signature.constData());
            actions->doAction(first);
            // A press animates for a moment before it clicks.
            for (int k = 0; k < 10 && clicked.isEmpty(); ++k)
                QTest::qWait(50);
            // A control its own press took away (a section that rebuilt) has acted.
            if (clicked.isEmpty() && control && control->isVisible())
                silent << label + u": "_s + first + u" sent no click"_s;
            test::drainEvents();
            if (OverlayHost *host = OverlayHost::of(window); host && host->topEntry()) {
                for (const QString &escape : dialogEscapes(window))
                    escapes << label + u": "_s + escape;
            }
            closeOpened(window);
            // An action that moved on or rebuilt the page: back to it, and on with its controls.
            if (!page || m_app.router->location() != location || m_app.router->currentPage() != page) {
                m_app.router->go(r.location, r.extra);
                settle();
                page = m_app.router->currentPage();
                if (!page)
                    break;
                pool.clear();
                for (QWidget *w : page->findChildren<QWidget *>()) {
                    if (w->window() == window && isTabStop(w))
                        pool.append(w);
                }
                i = -1;
            }
        }
        // Reported once every check ran: a failed check ends the waits of the later ones.
        report(Check::reached, unreached);
        report(Check::order, disorder);
        report(Check::named, unnamed);
        report(Check::action, silent);
        report(Check::dialog, escapes);
    }

    // Pages that open a dialog from a button: pressed from the keyboard, the dialog takes the
    // focus and Tab and Shift+Tab stay inside it.
    void dialogKeepsTabInside_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("button"); // accessible name or object name
        QTest::newRow("competitors: add") << u"/profile/competitors"_s << u"Add competitor"_s;
        QTest::newRow("profile: add tracker") << u"/profile"_s << u"hubAddTracker"_s;
    }
    void dialogKeepsTabInside()
    {
        QFETCH(QString, location);
        QFETCH(QString, button);
        if (!inShard(0))
            QSKIP("walked by the first share");
        QVERIFY(openPage(location, QVariant(), 1200));
        QWidget *window = m_app.window.get();
        QWidget *opener = nullptr;
        for (QWidget *w : m_app.router->currentPage()->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (isTabStop(w) && (w->objectName() == button || (iface && iface->text(QAccessible::Name) == button))) {
                opener = w;
                break;
            }
        }
        QVERIFY2(opener, qPrintable(button));
        opener->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_Space);
        QTRY_VERIFY(OverlayHost::of(window)->topEntry());
        settle();
        const QStringList escapes = dialogEscapes(window);
        QVERIFY2(escapes.isEmpty(), qPrintable(escapes.join(u"\n")));
        closeOpened(window);
    }
};

QTEST_MAIN(KeyboardWalkTest)
#include "tst_keyboard_walk.moc"
