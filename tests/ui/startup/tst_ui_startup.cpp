#include "app/app_modules.h"
#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/brand_config.h"
#include "fake_backend.h"
#include "features/chat/proposals/source_cadence_row.h"
#include "features/home/ccc_parts.h"
#include "features/onboarding/research_parts.h"
#include "features/profile/brand_kit_rows.h"
#include "features/reports/audit_widgets.h"
#include "features/reports/digest_player_card.h"
#include "features/tasks/task_card.h"
#include "my_app.h"
#include "platform/frameless_window.h"
#include "platform/router/url_router.h"
#include "providers/generic_list_widget_provider.h"
#include "providers/theme_provider.h"
#include "recording_ui_host.h"
#include "services/app/app_restart.h"
#include "services/app/notification_service.h"
#include "services/app/update_service.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/dashboard/widget_orchestrator.h"
#include "services/logging/file_logger.h"
#include "shell/force_update_gate.h"
#include "shell/windows_caption_overlay.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_records.h"
#include "test_tokens.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "view_models/team_context_view_model.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <typeinfo>

#include <cmath>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::logFileLines;

namespace {

bool logHas(const QString &message)
{
    for (const QString &line : logFileLines()) {
        if (line.endsWith(QStringLiteral("] ") + message))
            return true;
    }
    return false;
}

int indexOfLine(const QStringList &lines, const QString &wanted, int from)
{
    for (int i = from; i < lines.size(); ++i) {
        if (lines[i] == wanted)
            return i;
    }
    return -1;
}

// The media framework's and the sound server's libraries this process maps.
// The media framework, the sound server's and ALSA's libraries and the PDF renderer among the
// libraries a process has mapped.
QStringList mappedMediaLibraries(const QString &mapsPath = QStringLiteral("/proc/self/maps"))
{
    QFile maps(mapsPath);
    if (!maps.open(QIODevice::ReadOnly))
        return {mapsPath + QStringLiteral(" unreadable")};
    const QByteArray text = maps.readAll();
    QStringList found;
    for (const char *name :
         {"libgst", "gstreamer", "ffmpegmediaplugin", "libpulse", "libasound", "libQt6Multimedia", "libQt6Pdf"}) {
        if (text.contains(name))
            found << QString::fromLatin1(name);
    }
    return found;
}

// What makes the UI thread wake within `ms` while nobody touches it: every receiver of a timer
// event, and every animation that runs under a window.
QStringList tickingWithin(int ms)
{
    struct Recorder : QObject {
        QStringList receivers;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Timer) {
                // Qt's own caches trim themselves on a timer after heavy text or image work (more
                // of it under load); that housekeeping is not the application's.
                const QByteArray type = typeid(*watched).name();
                if (type.contains("QFontCache") || type.contains("QPMCache"))
                    return false;
                QString name = QString::fromLatin1(watched->metaObject()->className());
                if (QObject *parent = watched->parent())
                    name += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className());
                if (!receivers.contains(name))
                    receivers << name;
            }
            return false;
        }
    } recorder;
    qApp->installEventFilter(&recorder);
    QTest::qWait(ms);
    qApp->removeEventFilter(&recorder);
    QStringList found = recorder.receivers;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QAbstractAnimation *animation : top->findChildren<QAbstractAnimation *>()) {
            if (animation->state() == QAbstractAnimation::Running) {
                found << QStringLiteral("running ") + QString::fromLatin1(animation->metaObject()->className()) +
                             QStringLiteral(" of ") +
                             QString::fromLatin1(animation->parent()->metaObject()->className());
            }
        }
    }
    return found;
}

// Whether anything under `widget` keeps the UI thread waking: a looping animation or a repeating
// timer.
bool spins(QWidget *widget)
{
    for (QAbstractAnimation *animation : widget->findChildren<QAbstractAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            return true;
    }
    for (QTimer *timer : widget->findChildren<QTimer *>()) {
        if (timer->isActive() && !timer->isSingleShot())
            return true;
    }
    return false;
}

using SpinnerFactory = std::function<QWidget *(QWidget *parent)>;

} // namespace

Q_DECLARE_METATYPE(SpinnerFactory)

class UiStartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        test::useTestPaths();
        BrandConfig::initialize();
    }
    void init() { test::clearTestFiles(); }

    void textScaleClamp_data()
    {
        QTest::addColumn<double>("system");
        QTest::addColumn<double>("shown");
        QTest::newRow("2.0") << 2.0 << 1.05;
        QTest::newRow("0.5") << 0.5 << 0.9;
        QTest::newRow("normal") << 1.0 << 1.0;
        QTest::newRow("inside") << 0.95 << 0.95;
        QTest::newRow("upper edge") << 1.05 << 1.05;
        QTest::newRow("not a number") << std::nan("") << 1.0;
    }
    void textScaleClamp()
    {
        QFETCH(double, system);
        QFETCH(double, shown);
        QCOMPARE(clampTextScale(system), shown);
    }

    // The root: frame order, theme hook, deferred work once, fresh models and router on restart,
    // lifecycle lines.
    void rootApplication()
    {
        // The resume probe below reads the store as a signed-out start finds it, whatever ran
        // before in this session.
        test::forgetTokens();
        QList<ThemeMode> applied;
        MyApp::setThemeModeApplier([&](ThemeMode mode) { applied.append(mode); });

        FramelessWindow window;
        auto *app = new MyApp(ServiceLocator::instance().services());
        window.setContent(app);
        QCOMPARE(MyApp::deferredWorkScheduleCount(), 0); // nothing before the first frame

        // Frame from the outside in: caption overlay, forced-update gate, page.
        auto *overlay = qobject_cast<WindowsCaptionOverlay *>(app->frame());
        QVERIFY(overlay);
        auto *gate = qobject_cast<ForceUpdateGate *>(overlay->child());
        QVERIFY(gate);
        QCOMPARE(gate->child(), app->page());
        QVERIFY(!gate->isBlocking());
        QCOMPARE(NotificationService::instance().router(), static_cast<QObject *>(app->router()));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(MyApp::deferredWorkScheduleCount(), 1);
        QTRY_VERIFY(AppModules::isInitialized());

        // Rebuilds never schedule it again.
        window.resize(window.width() + 40, window.height() + 20);
        app->rootScope().theme().setThemeMode(ThemeMode::dark);
        QCOMPARE(applied.last(), ThemeMode::dark);
        QPointer<QObject> routerBefore = static_cast<QObject *>(app->router());
        QPointer<TeamContextViewModel> teamBefore = &app->rootScope().teamContext();
        QPointer<QWidget> pageBefore = app->page();
        AppRestart::notifier().restart();
        QVERIFY(!teamBefore); // the old root models are gone with the old tree
        QVERIFY(!pageBefore);
        QVERIFY(!routerBefore); // and a new router replaced the old one
        QVERIFY(app->router());
        QCOMPARE(NotificationService::instance().router(), static_cast<QObject *>(app->router()));
        QCOMPARE(app->rootScope().createdCount(), 2);                    // the theme and the zoom, made by the root
        QCOMPARE(app->rootScope().theme().themeMode(), ThemeMode::dark); // from the preference
        test::drainEvents();
        QCOMPARE(MyApp::deferredWorkScheduleCount(), 1);

        // Lifecycle: every change is a line; only the return to the foreground probes and checks.
        // (The platform may have moved the state itself while the window appeared: start clean,
        // once the probes of those changes, which read the keychain first, have landed.)
        const auto count = [](const QString &text) {
            int n = 0;
            for (const QString &line : logFileLines())
                n += line.contains(text);
            return n;
        };
        const QString probe = QStringLiteral("[LIFECYCLE_PROBE]");
        const QString resumed = QStringLiteral("[LIFECYCLE] state=resumed");
        test::settleCredentialStore();
        QTRY_COMPARE(count(probe), count(resumed));
        FileLogger::flush();
        QFile::remove(FileLogger::logFilePath());
        const int checksBefore = UpdateService::instance().checkCount();
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_VERIFY(logHas(QStringLiteral("[LIFECYCLE] state=inactive")));
        test::settleCredentialStore();
        QCOMPARE(count(probe), 0);
        QCOMPARE(UpdateService::instance().checkCount(), checksBefore);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QTRY_VERIFY(logHas(QStringLiteral("[LIFECYCLE_PROBE] resume: access_token=NULL refresh_token=NULL")));
        QVERIFY(logHas(resumed));
        QCOMPARE(UpdateService::instance().checkCount(), checksBefore + 1);
        test::settleCredentialStore();
        QCOMPARE(count(probe), 1);

        MyApp::setThemeModeApplier(nullptr);
    }

    // Every text of a page is drawn in the theme's family, also where the platform's default
    // font differs and the page keeps the font it inherits.
    void pagesUseTheThemeFamily()
    {
        const QFont platformFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        MyApp::setThemeModeApplier([](ThemeMode mode) { AppTheme::applyModeName(themeModeName(mode)); });
        FramelessWindow window;
        auto *app = new MyApp(ServiceLocator::instance().services(), &window);
        window.setContent(app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList families = AppTheme::textFamilies();
        const auto check = [&](const QString &location) {
            app->router()->go(location);
            test::drainEvents();
            QCOMPARE(app->router()->location(), location);
            int texts = 0;
            for (QWidget *w : app->page()->findChildren<QWidget *>()) {
                if (!w->isVisible() ||
                    !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)))
                    continue;
                const QString family = QFontInfo(w->font()).family();
                if (family == AppFonts::iconFamily())
                    continue;
                QVERIFY2(families.contains(family),
                         qPrintable(location + QStringLiteral(": ") +
                                    QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" ") +
                                    w->objectName() + QStringLiteral(" in ") + family));
                ++texts;
            }
            QVERIFY(texts > 0);
        };
        check(QStringLiteral("/login"));
        check(QStringLiteral("/contact"));
        AuthState::instance().setAuthenticated(true);
        for (const char *location : {"/dashboard", "/unified-home", "/conversation/new"})
            check(QString::fromLatin1(location));

        AuthState::instance().setAuthenticated(false);
        MyApp::setThemeModeApplier(nullptr);
        QApplication::setFont(platformFont);
    }

    // A session restored at start lands where a fresh sign-in in the same window lands: the
    // first redirect sees the window's width, not that of a root not yet placed in it.
    void restoredSessionOpensTheHomeOfTheWindow()
    {
        AuthService &auth = ServiceLocator::instance().authService();
        auth.setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setAuthenticated(true);
        for (const int width : {1280, 800}) {
            FramelessWindow window;
            window.resize(width, 820);
            auto *app = new MyApp(ServiceLocator::instance().services(), &window);
            window.setContent(app);
            QCOMPARE(app->router()->location(),
                     width >= 840 ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home"));
        }
        AuthState::instance().setAuthenticated(false);
        auth.resetForTesting();
    }

    void hiddenSpinnersSleep_data()
    {
        QTest::addColumn<SpinnerFactory>("make");
        QTest::newRow("task done box") << SpinnerFactory([](QWidget *parent) {
            auto *box = new TaskDoneBox(false, parent);
            box->setBusy(true);
            return box;
        });
        QTest::newRow("source cadence") << SpinnerFactory([](QWidget *parent) {
            auto *control = new CadenceControl(parent);
            control->setSaving(true);
            return control;
        });
        QTest::newRow("research microphone") << SpinnerFactory([](QWidget *parent) {
            auto *mic = new MicAffordance({}, parent);
            mic->setState(TranscriptionState::connecting);
            return mic;
        });
        QTest::newRow("upload bar") << SpinnerFactory([](QWidget *parent) { return new ThinProgressBar(parent); });
        QTest::newRow("hub digest") << SpinnerFactory([](QWidget *parent) {
            auto *button = new home::DigestPlayButton(parent);
            button->setView(true, true, false);
            return button;
        });
        QTest::newRow("brief digest") << SpinnerFactory([](QWidget *parent) {
            auto *button = new DigestAudioButton(parent);
            button->setView(true, false, QString());
            return button;
        });
        QTest::newRow("audit start") << SpinnerFactory([](QWidget *parent) {
            auto *button = new AuditGenerateButton(u"Run audit"_s, parent);
            button->setBusy(true);
            return button;
        });
    }

    // A busy spinner turns only while someone can see it: hidden with its window it stops, shown
    // again it turns on.
    void hiddenSpinnersSleep()
    {
        QFETCH(SpinnerFactory, make);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(make(&window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(spins(&window));
        window.hide();
        QVERIFY(!spins(&window));
        window.show();
        QVERIFY(spins(&window));
    }

    // Signed in and idle, on each page nothing wakes the UI thread: no animation runs and no timer
    // of under a second repeats (the pages' own periodic reads are a minute and half a minute).
    void idleShellSleeps()
    {
        test::FakeBackend backend;
        test::RecordingUiHost ui;
        QVERIFY(test::startSignedInWithFakeBackend(backend, ui));
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-600);
        QJsonArray messages;
        for (int i = 0; i < 2; ++i)
            messages.append(test::chatMessageJson(u"c1"_s, u"m%1"_s.arg(i), i, u"Plan the spring menu"_s, start));
        backend.on(u"GET"_s, u"/conversations/c1"_s, test::conversationAnswer(u"c1"_s, messages, 2));
        AuthService &auth = ServiceLocator::instance().authService();
        auth.setSessionContextForTesting(test::operatorSession());
        AuthState::instance().setAuthenticated(true);
        // Signed out again however the test ends: the next case starts the application afresh.
        const auto signOut = qScopeGuard([&auth] {
            AuthState::instance().setAuthenticated(false);
            auth.resetForTesting();
            test::forgetTokens();
            UiHost::setInstance(nullptr);
        });
        {
            FramelessWindow window;
            window.resize(1280, 820);
            auto *app = new MyApp(ServiceLocator::instance().services(), &window);
            window.setContent(app);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (const char *location :
                 {"/dashboard", "/unified-home", "/settings", "/conversation/c1", "/documents"}) {
                app->router()->go(QString::fromLatin1(location));
                // Loads answered and entrance animations over.
                QTest::qWait(1500);
                // Nothing on these pages plays or records: the media framework and the sound
                // server's libraries stay out of the process.
                const QStringList media = mappedMediaLibraries();
                QVERIFY2(media.isEmpty(),
                         qPrintable(QString::fromLatin1(location) + QStringLiteral(": ") + media.join(u", ")));
                const QStringList ticking = tickingWithin(1200);
                QVERIFY2(ticking.isEmpty(),
                         qPrintable(QString::fromLatin1(location) + QStringLiteral(": ") + ticking.join(u", ")));
            }
        }
    }

    // Core carries the icons of the home cards by name; each must be one the font has.
    void providerIconNames()
    {
        if (!AppModules::isInitialized())
            QVERIFY(!test::failureOf(AppModules::initialize()));
        int named = 0;
        for (const auto &provider : ServiceLocator::instance().widgetOrchestrator().providers()) {
            const auto *generic = dynamic_cast<const GenericListWidgetProvider *>(provider.get());
            if (!generic)
                continue;
            const QString &name = generic->config().iconName;
            const std::optional<char32_t> glyph = glyphNamed(name);
            QVERIFY2(glyph, qPrintable(generic->moduleId() + QStringLiteral(": ") + name));
            QVERIFY(QFontMetrics(LucideIcon::font(16)).inFontUcs4(*glyph));
            ++named;
        }
        QVERIFY(named > 0);
    }

    // Neither the application nor a program linking the UI libraries needs the media framework
    // or the PDF renderer: their modules load them on first use.
    void binariesNeedNoMediaLibraries_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::newRow("the application") << QStringLiteral(SOLMEK_APP_BINARY);
        QTest::newRow("a program on solmek_ui") << QCoreApplication::applicationFilePath();
    }
    void binariesNeedNoMediaLibraries()
    {
        QFETCH(QString, binary);
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
        QVERIFY2(readelf.waitForFinished(30000), qPrintable(readelf.errorString()));
        QCOMPARE(readelf.exitCode(), 0);
        QStringList needed;
        for (const QByteArray &line : readelf.readAllStandardOutput().split('\n')) {
            if (line.contains("(NEEDED)"))
                needed << QString::fromUtf8(line.mid(line.indexOf('[') + 1).chopped(1));
        }
        QVERIFY2(needed.contains(u"libQt6Widgets.so.6"_s), qPrintable(needed.join(u", ")));
        for (const QString &library : std::as_const(needed))
            QVERIFY2(!library.contains(u"Multimedia"_s) && !library.contains(u"Pdf"_s), qPrintable(library));
    }

    // The built application, started as a user would start it with an empty home folder.
    void applicationStartUp()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QByteArray err;
        connect(&process, &QProcess::readyReadStandardError, this, [&] { err += process.readAllStandardError(); });
        process.start(QStringLiteral(SOLMEK_APP_BINARY), QStringList());
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

        const QByteArray done = QStringLiteral("[MAIN] ✅ Deferred initialization complete").toUtf8();
        // Every line read below comes before that one.
        QTRY_VERIFY_WITH_TIMEOUT(err.contains(done) || process.state() == QProcess::NotRunning, 30000);
        const bool stillRunning = process.state() == QProcess::Running;
        // Started and idle, it has loaded no media framework and opened no sound server.
        const QString maps = QStringLiteral("/proc/%1/maps").arg(process.processId());
        const QStringList media = stillRunning ? mappedMediaLibraries(maps) : QStringList();
        // Signed out, no card is read: the widget cache's database is not opened.
        QFile mapsFile(maps);
        const bool sqliteMapped =
            stillRunning && mapsFile.open(QIODevice::ReadOnly) && mapsFile.readAll().contains("libsqlite3");
        process.kill();
        process.waitForFinished();
        err += process.readAllStandardError();
        QVERIFY2(stillRunning, err.constData());
        QVERIFY2(media.isEmpty(), qPrintable(media.join(u", ")));
        QVERIFY2(!err.contains("pa_context_connect"), err.constData());
        QVERIFY(!sqliteMapped);
        QVERIFY2(!err.contains("[WidgetCacheService]"), err.constData());

        const QStringList lines = QString::fromUtf8(err).split(QLatin1Char('\n'));
        const QStringList expected{
            QStringLiteral("[BrandConfig] Initialized with brand: solmek"),
            QStringLiteral("[MAIN] 🚀 App starting..."),
            QStringLiteral("[MAIN] ✅ UI binding initialized"),
            QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"),
            QStringLiteral("[MAIN] About to initialize DioClient..."),
            QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully"),
            QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."),
            QStringLiteral("[NOTIFICATION] ⏭️ initCritical skipped (desktop platform)"),
            QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"),
            QStringLiteral("[MAIN] About to initialize AuthService..."),
            QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: false"),
            QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"),
            QStringLiteral("[MAIN] 🎉 Running app..."),
            QStringLiteral("[MAIN] 🎉 App is now running!"),
            QStringLiteral("[MAIN] 🔄 Starting deferred initialization..."),
            QStringLiteral("[NOTIFICATION] ⏭️ init skipped (desktop platform)"),
            QStringLiteral("[MAIN] ✅ NotificationService fully initialized (deferred)"),
            QStringLiteral("[AppModules] Initializing app modules..."),
            QStringLiteral("[AppModules] ✅ Registered 43 widget providers"),
            QStringLiteral("[MAIN] ✅ AppModules initialized (deferred)"),
            QStringLiteral("[MAIN] ✅ Deferred initialization complete"),
        };
        int at = 0;
        for (const QString &line : expected) {
            const int found = indexOfLine(lines, line, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line + QStringLiteral("\n") +
                                            QString::fromUtf8(err)));
            at = found + 1;
        }
        QCOMPARE(lines.count(QStringLiteral("[AppModules] ✅ Registered 43 widget providers")), 1);
        QCOMPARE(lines.count(QStringLiteral("[AppModules] Creating WidgetOrchestrator...")), 1);
        QCOMPARE(lines.count(QStringLiteral("[MAIN] 🔄 Starting deferred initialization...")), 1);

        QFile log(home.path() + QStringLiteral("/Documents/http_logs.txt"));
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
        const QString text = QString::fromUtf8(log.readAll());
        const qsizetype probe =
            text.indexOf(QStringLiteral("] [COLD_START] Keychain probe: access=false refresh=false expiry=null\n"));
        const qsizetype started =
            text.indexOf(QStringLiteral("] [APP_START] Application started - logging system initialized\n"));
        QVERIFY2(probe >= 0, qPrintable(text));
        QVERIFY2(started > probe, qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("] [MAIN] Firebase skipped (not supported on this platform)\n")));
    }
};

QTEST_MAIN(UiStartupTest)
#include "tst_ui_startup.moc"
