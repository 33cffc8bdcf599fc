#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace solmek {

class RootScope;
class TeamContextViewModel;

// Wraps the signed-in pages and keeps the session's side state in step with the team: the
// first time it finds a team context it brings back the remembered team and scope, and on
// each switch of leader it closes the artifact panel and restores that team's scope.
class ArtifactPanelSessionGuard : public QWidget {
    Q_OBJECT
public:
    explicit ArtifactPanelSessionGuard(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    TeamContextViewModel *teamContext() const;
    const std::optional<QString> &rememberedLeaderId() const { return m_leaderId; }

protected:
    bool event(QEvent *event) override;

private:
    // Picks up the team context of the tree the guard is shown in (it changes with the root scope).
    void findTeamContext();
    void onTeamChanged();
    void closePanelAfterFrame();
    void restoreScope();

    QPointer<QWidget> m_child;
    QPointer<RootScope> m_root;
    QPointer<TeamContextViewModel> m_team;
    QMetaObject::Connection m_teamConnection;
    std::optional<QString> m_leaderId;
};

} // namespace solmek
