#pragma once

#include "models/attachment.h"
#include "platform/router/router_navigator.h"
#include "platform/router/router_state.h"
#include "widgets/composer/floating_composer_host.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace solmek {

class ArtifactPanelSessionGuard;
class DesktopMainPaneTopBar;
class ScopeMenuColumn;

// The frame of every signed-in page: the top bar, the middle column of the section, the page
// the shell's navigator shows and the floating composer under it. It follows the router's
// location: "/scope" pages get the scope column, "/switching" shows the page alone.
class DesktopShellV2 : public QWidget {
    Q_OBJECT
public:
    DesktopShellV2(RouterNavigator *child, FloatingComposerHost *composer, QWidget *parent = nullptr);

    // The shell route's frame: the navigator and a composer whose send opens a new
    // conversation from the page in front.
    static QWidget *buildForRoute(const RouterState &state, RouterNavigator *navigator);
    // The composer's send from a page; nothing happens while the navigator shows no page.
    static void sendFromPage(RouterNavigator *navigator, const QString &text, const QList<Attachment> &attachments);

    // False for the pages shown without the shell's chrome.
    static bool showsChrome(const QString &path);
    static bool showsScopeColumn(const QString &path);

    RouterNavigator *child() const { return m_child; }
    FloatingComposerHost *composer() const { return m_composer; }
    DesktopMainPaneTopBar *topBar() const { return m_topBar; }
    ArtifactPanelSessionGuard *sessionGuard() const { return m_guard; }
    // The middle column in place, or null.
    QWidget *middleColumn() const;
    // The route path the frame is laid out for.
    const QString &path() const { return m_path; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followRouter();
    void applyPath(const QString &path);

    QPointer<RouterNavigator> m_child;
    QPointer<FloatingComposerHost> m_composer;
    ArtifactPanelSessionGuard *m_guard = nullptr;
    DesktopMainPaneTopBar *m_topBar = nullptr;
    QWidget *m_middleHost = nullptr;
    ScopeMenuColumn *m_scopeColumn = nullptr;
    QString m_path;
};

} // namespace solmek
