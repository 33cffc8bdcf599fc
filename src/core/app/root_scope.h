#pragma once

#include <QObject>

#include <memory>

namespace solmek {

class TeamContextViewModel;
class ScopeContextViewModel;
class ArtifactPanelController;
class ThemeProvider;
class ZoomProvider;
class VerticalOnboardingProvider;
class DashboardConfigViewModel;
class AdsViewModel;
class FloatingComposerSession;
class ActiveScreenContext;

// The ten root models provided to the whole tree. Each is made on its first read and lives as
// long as the scope; the root replaces the scope (so every model) when the restart counter moves.
class RootScope : public QObject {
    Q_OBJECT
public:
    explicit RootScope(QObject *parent = nullptr);
    ~RootScope() override;

    TeamContextViewModel &teamContext();
    ScopeContextViewModel &scopeContext();
    ArtifactPanelController &artifactPanel();
    ThemeProvider &theme();
    ZoomProvider &zoom();
    VerticalOnboardingProvider &verticalOnboarding();
    DashboardConfigViewModel &dashboardConfig();
    AdsViewModel &ads();
    FloatingComposerSession &floatingComposer();
    ActiveScreenContext &activeScreen();

    // How many of the ten have been made (for tests of laziness).
    int createdCount() const;

private:
    // Declared in the order the models are provided, so they are destroyed in reverse.
    std::unique_ptr<TeamContextViewModel> m_teamContext;
    std::unique_ptr<ScopeContextViewModel> m_scopeContext;
    std::unique_ptr<ArtifactPanelController> m_artifactPanel;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<ZoomProvider> m_zoom;
    std::unique_ptr<VerticalOnboardingProvider> m_verticalOnboarding;
    std::unique_ptr<DashboardConfigViewModel> m_dashboardConfig;
    std::unique_ptr<AdsViewModel> m_ads;
    std::unique_ptr<FloatingComposerSession> m_floatingComposer;
    std::unique_ptr<ActiveScreenContext> m_activeScreen;
    bool m_wasAuthenticated = false;
};

} // namespace solmek
