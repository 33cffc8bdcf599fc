#include "my_app.h"

#include "app/app_modules.h"
#include "app/core_services.h"
#include "app/root_scope.h"
#include "config/app_router.h"
#include "platform/router/url_router.h"
#include "services/app/app_restart.h"
#include "services/app/notification_service.h"
#include "services/app/update_service.h"
#include "services/auth/auth_state.h"
#include "services/auth/token_store.h"
#include "services/http/connectivity_service.h"
#include "services/logging/file_logger.h"
#include "shell/force_update_gate.h"
#include "shell/windows_caption_overlay.h"
#include "utils/error_text.h"
#include "utils/run_detached.h"
#include "widget_ui_host.h"

#include <QDebug>
#include <QGuiApplication>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

MyApp::ThemeModeApplier &themeModeApplier()
{
    static MyApp::ThemeModeApplier applier;
    return applier;
}

double g_effectiveTextScale = 1.0;
QPointer<MyApp> g_currentApp;
int g_deferredScheduleCount = 0;

// Each step fails alone with its debug line; the next step runs.
QCoro::Task<void> runDeferredWork(QPointer<CoreServices> services)
{
    qDebug().noquote() << QStringLiteral("[MAIN] 🔄 Starting deferred initialization...");
    // Each step needs the services; when they are gone the process is ending.
    if (!services)
        co_return;
    try {
        co_await services->notifications().init();
        qDebug().noquote() << QStringLiteral("[MAIN] ✅ NotificationService fully initialized (deferred)");
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[MAIN] ❌ NotificationService full initialization failed: ") +
                                  exceptionText(std::current_exception());
    }
    if (!services)
        co_return;
    try {
        co_await services->connectivity().init();
        qDebug().noquote() << QStringLiteral("[MAIN] ✅ ConnectivityService initialized (deferred)");
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[MAIN] ❌ ConnectivityService initialization failed: ") +
                                  exceptionText(std::current_exception());
    }
    if (!services)
        co_return;
    try {
        // Signed out, no card is read before a sign-in: the widget cache's database opens with
        // the dashboard's first request instead of here.
        const bool signedIn = services->authState().isAuthenticated();
        co_await AppModules::initialize(*services, !signedIn);
        qDebug().noquote() << QStringLiteral("[MAIN] ✅ AppModules initialized (deferred)");
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[MAIN] ❌ AppModules initialization failed: ") +
                                  exceptionText(std::current_exception());
    }
    qDebug().noquote() << QStringLiteral("[MAIN] ✅ Deferred initialization complete");
}

// Whether the token pair is still readable after the window comes back; tokens are never logged.
QCoro::Task<void> probeKeychainOnResume(TokenStore &tokens)
{
    QString line;
    try {
        const TokenStore::Probe found = co_await tokens.probe();
        line = QStringLiteral("[LIFECYCLE_PROBE] resume: access_token=") +
               (found.accessToken ? QStringLiteral("present") : QStringLiteral("NULL")) +
               QStringLiteral(" refresh_token=") +
               (found.refreshToken ? QStringLiteral("present") : QStringLiteral("NULL"));
    } catch (...) {
        line = QStringLiteral("[LIFECYCLE_PROBE] resume KEYCHAIN_ERROR: ") + exceptionText(std::current_exception());
    }
    try {
        co_await FileLogger::log(line);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[LIFECYCLE_PROBE] log write failed: ") +
                                  exceptionText(std::current_exception());
    }
}

} // namespace

double clampTextScale(double systemScale)
{
    if (!std::isfinite(systemScale))
        return 1.0;
    return std::clamp(systemScale, 0.9, 1.05);
}

double systemTextScale()
{
#ifdef Q_OS_WIN
    // "Make text bigger" of the accessibility settings, in percent (100..225).
    QSettings accessibility(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Accessibility"),
                            QSettings::NativeFormat);
    bool ok = false;
    const int percent = accessibility.value(QStringLiteral("TextScaleFactor"), 100).toInt(&ok);
    if (ok && percent > 0)
        return percent / 100.0;
#endif
    return 1.0;
}

void MyApp::setThemeModeApplier(ThemeModeApplier applier) { themeModeApplier() = std::move(applier); }
double MyApp::effectiveTextScale() { return g_effectiveTextScale; }
UrlRouter *MyApp::currentRouter() { return g_currentApp ? g_currentApp->router() : nullptr; }
int MyApp::deferredWorkScheduleCount() { return g_deferredScheduleCount; }

MyApp::MyApp(CoreServices &services, QWidget *parent) : QWidget(parent), m_services(services)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    g_currentApp = this;
    if (auto *host = dynamic_cast<WidgetUiHost *>(UiHost::instance())) {
        host->setNavigate([](const QString &location, const QVariant &extra) {
            if (UrlRouter *router = MyApp::currentRouter())
                router->go(location, extra);
        });
    }

    m_lifecycle = new AppLifecycle(this);
    connect(m_lifecycle, &AppLifecycle::stateChanged, this, &MyApp::onLifecycleState);
    // The theme's fonts are in place before the first page is built: built in the platform's
    // font, it would be laid out twice and load that font for nothing.
    makeRootScope(); // applies the theme mode, then the text scale
    createRouter();

    connect(&AppRestart::notifier(), &AppRestart::valueChanged, this, &MyApp::onRestartValue);
    buildFrame();
}

MyApp::~MyApp()
{
    // Pages go before the models they read.
    delete m_frame;
    m_frame = nullptr;
    m_router.reset();
}

void MyApp::createRouter()
{
    if (m_router) {
        delete m_router->rootNavigator(); // the pages go with the router that built them
        m_router.reset();
    }
    // Parented here until the frame takes the navigator; the window already has its size,
    // so the first redirect sees the real width.
    m_router = AppRouter::createRouter(m_services, this);
}

void MyApp::applyTextScale()
{
    m_textScale = clampTextScale(systemTextScale());
    g_effectiveTextScale = m_textScale;
    // Only the size is set here: a copy of the application font would pin the family it had at
    // that moment (the platform's, before the theme's is installed) on every page of the tree.
    const QFont base = QGuiApplication::font();
    QFont f;
    if (base.pixelSize() > 0)
        f.setPixelSize(qRound(base.pixelSize() * m_textScale));
    else if (base.pointSizeF() > 0)
        f.setPointSizeF(base.pointSizeF() * m_textScale);
    setFont(f);
}

void MyApp::rebuildTree()
{
    // New root models and a new frame; the old page goes before the models it reads.
    QWidget *oldFrame = m_frame;
    m_frame = nullptr;
    m_page = nullptr;
    delete oldFrame;
    makeRootScope();
    buildFrame();
}

void MyApp::makeRootScope()
{
    m_rootScope = std::make_unique<RootScope>();
    // Pages find the root models through their ancestors (RoleBasedNavigation::rootScopeOf).
    setProperty("solmekRootScope", QVariant::fromValue<QObject *>(m_rootScope.get()));

    connect(&m_rootScope->theme(), &ThemeProvider::changed, this, [this] {
        applyThemeMode();
        build();
    });
    applyThemeMode();
    // Made with the root, so the zoom keys work on every screen from the start.
    m_rootScope->zoom();
}

void MyApp::buildFrame()
{
    QWidget *page = m_router->rootNavigator();
    page->setObjectName(QStringLiteral("rootPage"));
    page->setAutoFillBackground(true);
    m_page = page;
    m_frame = new WindowsCaptionOverlay(new ForceUpdateGate(page));
    layout()->addWidget(m_frame);
    build();
}

void MyApp::applyThemeMode()
{
    if (themeModeApplier())
        themeModeApplier()(m_rootScope->theme().themeMode());
    applyTextScale(); // of the theme's font, now in place
}

void MyApp::build()
{
    // The frame builder's steps that run on every build.
    NotificationService &notifications = m_services.notifications();
    notifications.setRouter(m_router.get());
    if (!m_firstBuildDone) {
        m_firstBuildDone = true;
        m_deferredPending = true;
        if (isVisible())
            scheduleDeferredWorkOnce();
    }
}

void MyApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_deferredPending)
        scheduleDeferredWorkOnce();
}

void MyApp::scheduleDeferredWorkOnce()
{
    m_deferredPending = false;
    // Once per process: a resize, a theme change or a restart of the tree never runs it again.
    if (g_deferredScheduleCount > 0)
        return;
    ++g_deferredScheduleCount;
    QTimer::singleShot(0, this, [this] {
        runDetached(runDeferredWork(QPointer<CoreServices>(&m_services)), nullptr, QStringLiteral("MAIN"));
    });
}

void MyApp::onRestartValue(int value)
{
    if (value > 0)
        createRouter();
    rebuildTree();
}

void MyApp::onLifecycleState(AppLifecycleState state)
{
    FileLogger::logDetached(QStringLiteral("[LIFECYCLE] state=") + appLifecycleStateName(state));
    if (state == AppLifecycleState::resumed) {
        runDetached(probeKeychainOnResume(m_services.tokens()), nullptr, QStringLiteral("LIFECYCLE_PROBE"));
        runDetached(m_services.updates().checkForUpdate(), nullptr, QStringLiteral("UpdateService"));
    }
}

} // namespace solmek
