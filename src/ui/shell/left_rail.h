#pragma once

#include "state/shell_mode.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace solmek {

class BrandFlag;
class RailConsoleToggle;
class RailEnvBadge;
class RailIcon;
class RailThemeToggle;
class ScopeContextViewModel;
class UpdatePill;
class UserAvatarSlot;

// The 72 px strip at the shell's left: one icon per mode (the current one highlighted; the
// scope icon only while the workspace runs at least one subject, named after the current one),
// and at its foot the console and theme toggles, the update pill, the environment badge outside
// production, the brand flag and the user's avatar.
class LeftRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int railWidth = 72;
    static inline const QString noSubjectLabel = QStringLiteral("What you run");

    // Reads the root scope context of the tree it is shown in; `scope` overrides that lookup.
    explicit LeftRail(ScopeContextViewModel *scope = nullptr, QWidget *parent = nullptr);

    // The route path the highlight follows (without query).
    void setCurrentPath(const QString &path);
    QString currentPath() const { return m_path; }

    QList<RailIcon *> modeIcons() const { return m_icons; }
    RailIcon *iconFor(ShellMode mode) const;
    RailConsoleToggle *consoleToggle() const { return m_console; }
    RailThemeToggle *themeToggle() const { return m_theme; }
    UpdatePill *updatePill() const { return m_updatePill; }
    RailEnvBadge *envBadge() const { return m_envBadge; }
    BrandFlag *brandFlag() const { return m_flag; }
    UserAvatarSlot *avatar() const { return m_avatar; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followScope(ScopeContextViewModel *scope);
    void refresh();

    QPointer<ScopeContextViewModel> m_scope;
    QString m_path;
    QList<RailIcon *> m_icons;
    QList<QWidget *> m_iconGaps;
    RailConsoleToggle *m_console = nullptr;
    RailThemeToggle *m_theme = nullptr;
    UpdatePill *m_updatePill = nullptr;
    RailEnvBadge *m_envBadge = nullptr;
    BrandFlag *m_flag = nullptr;
    UserAvatarSlot *m_avatar = nullptr;
};

} // namespace solmek
