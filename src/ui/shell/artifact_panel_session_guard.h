#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

class RootScope;
class TeamContextViewModel;

// Wraps the signed-in pages and keeps the session's side state in step with the team: the
// first time it finds a team context it brings back the remembered team and scope, and on
// each switch of leader it closes the artifact panel and restores that team's scope. Signing
// out closes the panel; leaving the conversation pages detaches it from its conversation.
class ArtifactPanelSessionGuard : public QWidget {
    Q_OBJECT
public:
    explicit ArtifactPanelSessionGuard(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    TeamContextViewModel *teamContext() const;
    const std::optional<QString> &rememberedLeaderId() const { return m_leaderId; }

    // The shell's route path after each navigation.
    void followLocation(const QString &path);
    // A path on or below one of the conversation mode's paths.
    static bool isConversationSurface(const QString &path);

protected:
    bool event(QEvent *event) override;

private:
    // Picks up the team context of the tree the guard is shown in (it changes with the root scope).
    void findTeamContext();
    void onTeamChanged();
    void onAuthChanged();
    void closePanelAfterFrame();
    void restoreScope();

    QPointer<QWidget> m_child;
    QPointer<RootScope> m_root;
    QPointer<TeamContextViewModel> m_team;
    QMetaObject::Connection m_teamConnection;
    std::optional<QString> m_leaderId;
    bool m_signedIn = false;
};

} // namespace solmek
