// Every route of the route table, signed in and signed out, left alone once its reads have
// settled: nothing under the window keeps the UI thread waking.
#include "../route_table/route_table_rows.h"

#include "app/app_modules.h"
#include "app_window.h"
#include "config/brand_config.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"

#include <QAbstractAnimation>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <typeinfo>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::FakeResponse;

namespace {

QString describe(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        name += u" \""_s + object->objectName() + u'"';
    if (const auto *timer = qobject_cast<const QTimer *>(object))
        name += u" of "_s + QString::number(timer->interval()) + u" ms"_s;
    if (const QObject *parent = object->parent())
        name += u" in "_s + QString::fromLatin1(parent->metaObject()->className());
    return name;
}

// The caret of the focused field blinks on a timer of its own control; that is the one wake-up
// an idle page may have.
bool isFocusedCaret(const QObject *receiver)
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || !receiver->parent())
        return false;
    const QByteArray type = receiver->metaObject()->className();
    return (type == "QWidgetLineControl" || type == "QWidgetTextControl" || type.endsWith("TextEditControl")) &&
           (receiver->parent() == focus || receiver->parent()->parent() == focus);
}

QList<QAbstractAnimation *> runningAnimations()
{
    QList<QAbstractAnimation *> running;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QAbstractAnimation *animation : top->findChildren<QAbstractAnimation *>()) {
            // A group's children run with it; the group names them.
            if (animation->state() == QAbstractAnimation::Running && !animation->group())
                running << animation;
        }
    }
    return running;
}

// Looping animations, repeating timers of under a second (a page's periodic reads are half a
// minute or more) and, over `ms`, the receivers of timer events other than the caret's.
QStringList wakersWithin(int ms)
{
    struct Recorder : QObject {
        QStringList receivers;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Timer || isFocusedCaret(watched))
                return false;
            // Qt's own caches trim themselves on a timer after heavy text or image work.
            const QByteArray type = typeid(*watched).name();
            if (type.contains("QFontCache") || type.contains("QPMCache"))
                return false;
            const QString name = u"timer events for "_s + describe(watched);
            if (!receivers.contains(name))
                receivers << name;
            return false;
        }
    } recorder;
    QStringList found;
    for (QAbstractAnimation *animation : runningAnimations())
        found << u"running "_s + describe(animation);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QTimer *timer : top->findChildren<QTimer *>()) {
            if (timer->isActive() && !timer->isSingleShot() && timer->interval() < 1000)
                found << u"repeating "_s + describe(timer);
        }
    }
    qApp->installEventFilter(&recorder);
    QTest::qWait(ms);
    qApp->removeEventFilter(&recorder);
    found << recorder.receivers;
    found.removeDuplicates();
    return found;
}

} // namespace

class IdleRoutesTest : public QObject {
    Q_OBJECT

    test::FakeBackend m_backend;
    test::RecordingUiHost m_host;
    test::AppWindow m_app;
    const Environment m_buildEnvironment = EnvConfig::environment();

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_host));
        // The dashboard's cards come from the providers the deferred start registers.
        QVERIFY(!test::failureOf(AppModules::initialize()));
        // What the shell and the common pages read, answered empty; the rest answers 404.
        const QJsonObject emptyList{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}};
        for (const char *path :
             {"/user/operates-subjects", "/conversations", "/oauth/connections", "/oauth/product-connections"})
            m_backend.on(u"GET"_s, QString::fromLatin1(path), FakeResponse::json(emptyList));
        m_backend.on(u"GET"_s, u"/dashboard/menu-counts"_s,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"ok"_s}, {u"data"_s, QJsonObject()}}));
    }
    void cleanupTestCase()
    {
        m_app.close();
        AuthState::instance().setAuthenticated(false);
        AuthService::instance().resetForTesting();
        test::forgetTokens();
        UiHost::setInstance(nullptr);
    }

    void everyRouteSleeps_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("signed out") << false;
    }
    // Each location once its reads are answered and its entrance is over; a location that lands
    // where an earlier one landed is not walked again.
    void everyRouteSleeps()
    {
        QFETCH(bool, signedIn);
        if (signedIn)
            AuthService::instance().setSessionContextForTesting(test::operatorSession());
        else
            AuthService::instance().resetForTesting();
        AuthState::instance().setSignInInProgress(false);
        AuthState::instance().setAuthenticated(signedIn);
        QStringList faults;
        QSet<QString> walked;
        int width = 0;
        for (const RouteRow &r : routeRows()) {
            if (r.width != width) {
                width = r.width;
                QVERIFY(m_app.open(QSize(width, 800)));
            }
            EnvConfig::setEnvironmentForTesting(r.location.startsWith(u"/_dev/"_s) ? Environment::development
                                                                                   : m_buildEnvironment);
            m_app.router->go(r.location, r.extra);
            const QString landed = m_app.router->location() + u" @"_s + QString::number(width) +
                                   (r.extra.isValid() ? u" +"_s + QString::fromLatin1(r.extra.typeName()) : QString());
            if (walked.contains(landed))
                continue;
            walked.insert(landed);
            // The page's reads and the ones their answers start; then a late one-off (a delayed
            // focus, a debounce) and what it reads; then the entrance and the answers' own
            // transitions, which end on their own (one still running after that loops, and is
            // reported below).
            for (int i = 0; i < 3; ++i)
                QVERIFY(test::settleNetwork(m_backend));
            QTest::qWait(250);
            QVERIFY(test::settleNetwork(m_backend));
            (void)QTest::qWaitFor([] { return runningAnimations().isEmpty(); }, 2000);
            test::drainEvents();
            QStringList wakers = wakersWithin(250);
            if (!wakers.isEmpty()) {
                // A late one-off fires once; what fires again, or still runs, repeats.
                const QStringList again = wakersWithin(250);
                wakers.removeIf([&again](const QString &waker) { return !again.contains(waker); });
            }
            if (!wakers.isEmpty())
                faults << r.location + u" → "_s + landed + u": "_s + wakers.join(u", "_s);
        }
        EnvConfig::setEnvironmentForTesting(m_buildEnvironment);
        m_app.close();
        QVERIFY(walked.size() > (signedIn ? 150 : 5));
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u'\n')));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    IdleRoutesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_idle_routes.moc"
