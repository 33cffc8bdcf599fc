#pragma once

#include "platform/app_lifecycle.h"
#include "providers/theme_provider.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace solmek {

class CoreServices;
class RootScope;
class UrlRouter;

// Text scale of the whole tree: the system's, kept within 0.9..1.05 of the normal size.
double clampTextScale(double systemScale);
// The platform's text scale (Windows accessibility text size; 1.0 where there is none).
double systemTextScale();

// The root application: provides the root models (RootScope), owns the router slot, applies
// the theme mode, wraps the page in the frame (text scale, caption overlay, forced-update gate),
// runs the deferred start-up work once after the first frame, writes the lifecycle lines and
// probes the credential store on every return to the foreground.
class MyApp : public QWidget {
    Q_OBJECT
public:
    // Applies the theme mode held by ThemeProvider (light and dark themes of the theme).
    using ThemeModeApplier = std::function<void(ThemeMode mode)>;
    static void setThemeModeApplier(ThemeModeApplier applier);

    // `services` outlives the root (runApplication makes it before the window).
    explicit MyApp(CoreServices &services, QWidget *parent = nullptr);
    ~MyApp() override;

    RootScope &rootScope() { return *m_rootScope; }
    // The router; replaced when the restart counter moves above 0.
    UrlRouter *router() const { return m_router.get(); }
    // The router of the running root, for the UI host's navigations.
    static UrlRouter *currentRouter();
    QWidget *frame() const { return m_frame; }
    QWidget *page() const { return m_page; }
    double textScale() const { return m_textScale; }

    // The text scale in effect for the whole process, for fonts made from pixel sizes.
    static double effectiveTextScale();
    // How often the deferred work was scheduled in this process (at most once).
    static int deferredWorkScheduleCount();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createRouter();
    void build();
    void rebuildTree();
    // New root models, the theme mode and the text scale applied.
    void makeRootScope();
    // The frame around the router's page.
    void buildFrame();
    void applyTextScale();
    void applyThemeMode();
    void onRestartValue(int value);
    void onLifecycleState(AppLifecycleState state);
    void scheduleDeferredWorkOnce();

    CoreServices &m_services;
    std::unique_ptr<RootScope> m_rootScope;
    std::unique_ptr<UrlRouter> m_router;
    QWidget *m_frame = nullptr;
    QWidget *m_page = nullptr;
    AppLifecycle *m_lifecycle = nullptr;
    double m_textScale = 1.0;
    bool m_firstBuildDone = false;
    bool m_deferredPending = false;
};

} // namespace solmek
