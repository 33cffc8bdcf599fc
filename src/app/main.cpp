#include "main.h"

#include "app/core_services.h"
#include "app/service_locator.h"
#include "build_config.h"
#include "config/brand_config.h"
#include "features/connections/api.h"
#include "my_app.h"
#include "platform/authenticode_signature_check.h"
#include "platform/file_save_dialog.h"
#include "platform/frameless_window.h"
#include "platform/immediate_process_exiter.h"
#include "platform/overlay_host.h"
#include "platform/qt_audio_capture.h"
#include "platform/qt_installer_launcher.h"
#include "platform/qt_media_players.h"
#include "platform/qt_speech_clip_player.h"
#include "platform/qt_voice_note_recorder.h"
#include "platform/web_auth_session.h"
#include "services/app/app_version.h"
#include "services/app/notification_service.h"
#include "services/app/update_service.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/token_store.h"
#include "services/http/dio_client.h"
#include "services/logging/console_log_service.h"
#include "services/logging/file_logger.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/error_text.h"
#include "utils/run_detached.h"
#include "widget_ui_host.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QSslSocket>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace solmek {

namespace {

const QString frameworkErrorTag = QStringLiteral("[FRAMEWORK_ERROR]");
QtMessageHandler g_nextHandler = nullptr;

void debugLine(const QString &line) { qDebug().noquote() << line; }

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Errors the toolkit reports are its warnings, criticals and fatals: printed as usual, then
// written as framework-error lines to the console and the log file; the application keeps running.
void frameworkErrorHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_nextHandler)
        g_nextHandler(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    static thread_local bool reporting = false;
    if (reporting)
        return;
    reporting = true;

    const QString library = context.category ? QString::fromUtf8(context.category) : QStringLiteral("default");
    QString where = QStringLiteral("<no context>");
    if (context.function)
        where = QString::fromUtf8(context.function);
    else if (context.file)
        where = QString::fromUtf8(context.file) + QLatin1Char(':') + QString::number(context.line);
    // Qt's messages carry no stack.
    const QString stack = QStringLiteral("<no stack>");

    // Straight to the next handler: a message logged from inside a handler would bypass the capture.
    const QStringList lines{frameworkErrorTag + QLatin1Char(' ') + message,
                            frameworkErrorTag + QStringLiteral(" library=") + library,
                            frameworkErrorTag + QStringLiteral(" context=") + where,
                            frameworkErrorTag + QStringLiteral(" stack:\n") + stack};
    if (g_nextHandler) {
        for (const QString &line : lines)
            g_nextHandler(QtDebugMsg, context, line);
    }
    const QString logLine = frameworkErrorTag + QLatin1Char(' ') + message + QStringLiteral(" | library=") + library +
                            QStringLiteral(" | context=") + where + QLatin1Char('\n') + stack;
    QCoreApplication *app = QCoreApplication::instance();
    if (type == QtFatalMsg || !app || QThread::currentThread() == app->thread())
        FileLogger::logDetached(logLine);
    else
        QMetaObject::invokeMethod(
            app, [logLine] { FileLogger::logDetached(logLine); }, Qt::QueuedConnection);
    reporting = false;
}

QCoro::Task<void> probeKeychainAtColdStart(TokenStore &tokens)
{
    QString line;
    try {
        const TokenStore::Probe found = co_await tokens.probe();
        line = QStringLiteral("[COLD_START] Keychain probe: access=") + boolText(found.accessToken.has_value()) +
               QStringLiteral(" refresh=") + boolText(found.refreshToken.has_value()) + QStringLiteral(" expiry=") +
               found.expiresAt.value_or(QStringLiteral("null"));
    } catch (...) {
        line = QStringLiteral("[COLD_START] Keychain probe FAILED: ") + exceptionText(std::current_exception());
    }
    co_await FileLogger::log(line);
}

// Steps 2.. of the start-up; awaited in order unless marked otherwise.
QCoro::Task<void> startUp(CoreServices &services, QPointer<FramelessWindow> window)
{
    // Window: shown and focused when ready (not awaited), and again after 5 s if still hidden.
    try {
        if (!window)
            throw std::runtime_error("no window");
        QTimer::singleShot(0, window, [window] {
            if (window)
                window->showWhenReady();
        });
    } catch (...) {
        const QString error = exceptionText(std::current_exception());
        debugLine(QStringLiteral("[MAIN] ❌ Window manager initialization failed: ") + error);
        FileLogger::logDetached(QStringLiteral("[MAIN] Window manager initialization failed: ") + error);
    }
    QTimer::singleShot(5000, window, [window] {
        if (window && !window->isVisible())
            window->showAndFocus();
    });

    services.consoleLog().initialize();
    debugLine(QStringLiteral("[MAIN] ✅ UI binding initialized"));
    g_nextHandler = qInstallMessageHandler(frameworkErrorHandler);

    co_await AppVersion::initialize();
    runDetached(services.updates().checkForUpdate(), nullptr, QStringLiteral("UpdateService")); // not awaited

    // The first page needs the bundled fonts: registered and opened while the credential store's
    // thread answers the probe, not after it.
    try {
        auto probe = probeKeychainAtColdStart(services.tokens());
        QTimer::singleShot(0, qApp, [] { AppFonts::warmUp(); });
        co_await std::move(probe);
    } catch (...) {
        debugLine(QStringLiteral("[COLD_START] probe log failed: ") + exceptionText(std::current_exception()));
    }

    // No push messaging on this desktop platform.
    debugLine(QStringLiteral("[MAIN] ⏭️ Firebase skipped (not supported on this platform)"));
    co_await FileLogger::log(QStringLiteral("[MAIN] Firebase skipped (not supported on this platform)"));

    debugLine(QStringLiteral("[MAIN] About to initialize DioClient..."));
    try {
        co_await services.http().init();
        debugLine(QStringLiteral("[MAIN] ✅ DioClient initialization completed successfully"));
    } catch (...) {
        debugLine(QStringLiteral("[MAIN] ❌ DioClient initialization failed: ") +
                  exceptionText(std::current_exception()));
    }

    debugLine(QStringLiteral("[MAIN] About to initialize NotificationService (critical only)..."));
    try {
        co_await services.notifications().initCritical();
        debugLine(QStringLiteral("[MAIN] ✅ NotificationService critical initialization complete"));
    } catch (...) {
        debugLine(QStringLiteral("[MAIN] ❌ NotificationService critical initialization failed: ") +
                  exceptionText(std::current_exception()));
    }

    debugLine(QStringLiteral("[MAIN] About to initialize AuthService..."));
    try {
        AuthService &auth = services.auth();
        co_await auth.initialize();
        const bool authenticated = auth.hasCurrentUser();
        services.authState().setAuthenticated(authenticated);
        debugLine(QStringLiteral("[MAIN] ✅ AuthService initialized, authenticated: ") + boolText(authenticated));
    } catch (...) {
        debugLine(QStringLiteral("[MAIN] ❌ AuthService initialization failed: ") +
                  exceptionText(std::current_exception()));
    }

    debugLine(QStringLiteral("[MAIN] AppModules and FileLogger will initialize after first frame"));
    co_await FileLogger::log(QStringLiteral("[APP_START] Application started - logging system initialized"));

    debugLine(QStringLiteral("[MAIN] 🎉 Running app..."));
    // Made inside the window, so the router's first redirect sees the window's width.
    if (window)
        window->setContent(new MyApp(services, window));
    debugLine(QStringLiteral("[MAIN] 🎉 App is now running!"));
}

// Nothing may escape into the event loop: a failing log write ends the sequence with a line,
// and the root still starts.
QCoro::Task<void> guardedStartUp(CoreServices &services, QPointer<FramelessWindow> window)
{
    try {
        co_await startUp(services, window);
    } catch (...) {
        debugLine(QStringLiteral("[MAIN] ❌ Start-up step failed: ") + exceptionText(std::current_exception()));
        if (window && !window->content())
            window->setContent(new MyApp(services, window));
    }
}

} // namespace

int runApplication(int argc, char *argv[])
{
    debugLine(QStringLiteral("[MAIN] 🚀 App starting..."));
    // The sign-in window's callback scheme, registered with the web engine when it loads on demand.
    WebAuthSession::registerSchemes();
#ifdef Q_OS_LINUX
    // On X11 a shared-memory frame makes every small repaint (a caret's blink) wake the display
    // connection's reader thread for the server's completion, twice; the frames of this client are
    // small enough to travel over the socket. An explicit setting of the user's is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
#endif
    QApplication app(argc, argv);
    // The update check's first request loads the TLS library, which no frame needs: loaded on a
    // worker while this thread builds the window.
    QThreadPool::globalInstance()->start([] { QSslSocket::supportsSsl(); });
    QCoreApplication::setApplicationName(BrandConfig::brand());
    QCoreApplication::setOrganizationName(BrandConfig::brand());
    QCoreApplication::setApplicationVersion(QStringLiteral(SOLMEK_BUILD_VERSION));

    // The process's services, handed down from here; the locator serves the rest of the tree
    // from the same object, and the HTTP client reads the session through its hooks.
    CoreServices services;
    ServiceLocator::instance().setServices(&services);
    services.installSessionHooks();

    // The theme fills the light and dark looks; the root tells it which mode is in effect.
    MyApp::setThemeModeApplier([](ThemeMode mode) { AppTheme::applyModeName(themeModeName(mode)); });

    FramelessWindow window;
    // Toasts, dialogs and sheets live in the window's overlay; core reaches them through the host.
    OverlayHost::install(&window);
    WidgetUiHost uiHost(&window);
    // Dictation reads the microphone through the platform input.
    QtAudioCapture::install();
    QtSpeechClipPlayer::install();
    QtVoiceNoteRecorder::install();
    // The artifact panel plays audio and video through the platform's media framework.
    QtMediaPlayerFactory::install();
    UiHost::setInstance(&uiHost);
    // The X link guard shows its hand-off sheet through the connections feature.
    installXLinkHandoffSheet();
    FileSaveDialog saveDialog(&window);
    SaveDialog::setInstance(&saveDialog);
    // The self-update starts the verified installer and ends the process through these.
    QtInstallerLauncher installerLauncher;
    ImmediateProcessExiter processExiter;
    AuthenticodeSignatureCheck installerSignature;
    services.updates().setInstallerHandOff(&installerLauncher, &processExiter, &installerSignature);
    // Runs on as the event loop turns.
    runDetached(guardedStartUp(services, QPointer<FramelessWindow>(&window)), nullptr, QStringLiteral("MAIN"));
    const int code = app.exec();
    // The log writer's queue reaches the file before the process ends.
    FileLogger::flush();
    services.updates().setInstallerHandOff(nullptr, nullptr, nullptr);
    SaveDialog::setInstance(nullptr);
    UiHost::setInstance(nullptr);
    ServiceLocator::instance().setServices(nullptr);
    return code;
}

} // namespace solmek
