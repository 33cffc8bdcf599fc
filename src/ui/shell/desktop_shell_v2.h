#pragma once

#include "models/attachment.h"
#include "platform/router/router_navigator.h"
#include "platform/router/router_state.h"
#include "shell/floating_composer_host.h"
#include "state/shell_mode.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrlQuery>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace solmek {

class ArtifactPanelSessionGuard;
class ArtifactPanelSlot;
class ShellMainPane;
class DebugConsole;
class DesktopMainPaneTopBar;
class LeftRail;
class UpdateProgressCard;
class UpdateToastObserver;
class ZoomScope;

// The frame of every signed-in page: the top bar, the left rail, the middle column of the
// route's mode, the page the shell's navigator shows with the floating composer under it (both
// zoomed by the root zoom), and the debug console while it is switched on. It follows the
// router's location; "/switching" shows the page alone.
class DesktopShellV2 : public QWidget {
    Q_OBJECT
public:
    // Room the page keeps under itself for the floating composer; a taller composer gets the
    // height it publishes.
    static constexpr int composerInset = 144;
    static constexpr int pageMaxWidth = 1280;
    static constexpr int middleColumnWidth = 280;
    static constexpr int middleSlideMs = 200;

    DesktopShellV2(RouterNavigator *child, FloatingComposerHost *composer, QWidget *parent = nullptr);

    // The shell route's frame: the navigator and a composer whose send opens a new
    // conversation from the page in front.
    static QWidget *buildForRoute(const RouterState &state, RouterNavigator *navigator);
    // The composer's send from a page; nothing happens while the navigator shows no page.
    static void sendFromPage(RouterNavigator *navigator, const QString &text, const QList<Attachment> &attachments);

    // False for the pages shown without the shell's chrome ("/switching", the onboarding flow).
    static bool showsChrome(const QString &path);

    RouterNavigator *child() const { return m_child; }
    FloatingComposerHost *composer() const { return m_composer; }
    DesktopMainPaneTopBar *topBar() const { return m_topBar; }
    ArtifactPanelSessionGuard *sessionGuard() const { return m_guard; }
    ArtifactPanelSlot *panelSlot() const { return m_panelSlot; }
    // The page's bottom inset now (0 while a modal is open or the route hides the composer), and
    // where the page sits inside the main pane.
    int pageInset() const;
    QRect pageGeometry() const;
    // The shadow where the open panel meets the page (light mode only).
    bool panelSeamShown() const;
    LeftRail *rail() const { return m_rail; }
    ZoomScope *zoomScope() const { return m_zoom; }
    DebugConsole *console() const { return m_console; }
    UpdateToastObserver *updateToasts() const { return m_updateToasts; }
    UpdateProgressCard *updateProgress() const { return m_updateProgress; }
    // The middle column in place (shown, and not collapsed), or null; while it slides out it is
    // already null.
    QWidget *middleColumn() const;
    // The width the middle column's box is at or sliding to (0 without a column or collapsed).
    int middleColumnTarget() const { return m_middleTarget; }
    // Below the expanded breakpoint the frame shows the page and the composer only.
    bool narrow() const;
    // The route path the frame is laid out for, and its mode.
    const QString &path() const { return m_path; }
    std::optional<ShellMode> mode() const { return m_mode; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void bindShortcuts();
    void followRouter();
    void applyLocation(const QString &path, const QUrlQuery &query);
    QWidget *columnFor(ShellMode mode);
    void showMiddleColumn();
    void followConsole();

    QPointer<RouterNavigator> m_child;
    QPointer<FloatingComposerHost> m_composer;
    ArtifactPanelSessionGuard *m_guard = nullptr;
    ArtifactPanelSlot *m_panelSlot = nullptr;
    ShellMainPane *m_pane = nullptr;
    DesktopMainPaneTopBar *m_topBar = nullptr;
    LeftRail *m_rail = nullptr;
    QWidget *m_middleHost = nullptr;
    QVariantAnimation *m_middleSlide = nullptr;
    QPointer<QWidget> m_slidingColumn; // the column the box held at the last change
    int m_middleTarget = 0;
    ZoomScope *m_zoom = nullptr;
    QWidget *m_consoleArea = nullptr;
    DebugConsole *m_console = nullptr;
    UpdateToastObserver *m_updateToasts = nullptr;
    UpdateProgressCard *m_updateProgress = nullptr;
    QHash<int, QWidget *> m_columns; // by mode, made on first use and kept
    QWidget *m_shownColumn = nullptr;
    QString m_path;
    QUrlQuery m_query;
    std::optional<ShellMode> m_mode;
    bool m_chrome = true;
    bool m_narrow = false;
    bool m_focusTaken = false;
};

} // namespace solmek
