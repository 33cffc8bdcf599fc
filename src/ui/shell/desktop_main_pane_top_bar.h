#pragma once

#include "models/session_team_membership.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

class ArtifactPanelController;
class ConversationFilesIcon;
class GlyphButton;
class KitButton;
class PageTopBar;
class TeamPill;

// True while the shell's top bar is on screen; the caption overlay adds its own drag strip only
// while it is false.
class ShellTopBarMounted : public QObject {
    Q_OBJECT
public:
    static ShellTopBarMounted *instance();
    static bool value() { return instance()->m_value; }
    static void set(bool value);

Q_SIGNALS:
    void changed(bool value);

private:
    ShellTopBarMounted() = default;
    bool m_value = false;
};

// The shell's bar across the top of the window, drawn by PageTopBar: the page's chrome (title,
// back, actions), whom the user works for as a pill that opens the team switcher, and the
// shell's own actions: the files of the active conversation, the middle-column and document-panel toggles, the design sandbox outside
// production, and help.
class DesktopMainPaneTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 52;
    static constexpr int iconSize = 18;

    explicit DesktopMainPaneTopBar(QWidget *parent = nullptr);
    ~DesktopMainPaneTopBar() override;

    PageTopBar *bar() const { return m_bar; }
    TeamPill *teamPill() const { return m_pill; }
    // The memberships the switcher offers: the session's, none without a session.
    static QList<SessionTeamMembership> memberships();
    // Where help goes from a route path.
    static QString helpLocation(const QString &path);

    // The shell's actions as built last (null when left out).
    // The files of the panel's active conversation, or null while none is active.
    ConversationFilesIcon *filesIcon() const;
    GlyphButton *middleColumnToggle() const;
    GlyphButton *panelToggle() const;
    GlyphButton *sandboxAction() const;
    KitButton *helpAction() const;

    // Rebuilds at once (the bar otherwise follows after the current frame).
    void rebuild();
    // Looks at the panel again; the shell calls it after each navigation, since the panel does
    // not announce that its active conversation was cleared.
    void followPanel();

protected:
    bool event(QEvent *event) override;

private:
    void openSwitcher();
    void scheduleRebuild();
    void followColumn();
    ArtifactPanelController *panel() const;
    std::optional<QString> activeConversation() const;

    PageTopBar *m_bar = nullptr;
    TeamPill *m_pill = nullptr;
    QPointer<ConversationFilesIcon> m_files;
    QPointer<GlyphButton> m_columnToggle;
    QPointer<GlyphButton> m_panelToggle;
    QPointer<GlyphButton> m_sandbox;
    QPointer<KitButton> m_help;
    QPointer<ArtifactPanelController> m_panel;
    bool m_rebuildPending = false;
    bool m_panelWasOpen = false;
    std::optional<QString> m_filesConversation;
};

} // namespace solmek
