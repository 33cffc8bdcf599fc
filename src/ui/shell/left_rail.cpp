/*
 * Builds the shell's narrow side strip and keeps its mode icons in step with the route path and
 * the scope view model. The constructor lays the widgets out once; after that refresh() recomputes
 * highlight, visibility and label from m_path and m_scope whenever either is set or the scope
 * reports a change. The scope comes from the constructor or, failing that, from the widget tree
 * when the rail is shown.
 */
#include "shell/left_rail.h"

#include "app/root_scope.h"
#include "config/env_config.h"
#include "shell/rail_buttons.h"
#include "shell/update_pill.h"
#include "shell/user_avatar_slot.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "view_models/scope_context_view_model.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kGap = 12;
} // namespace

LeftRail::LeftRail(ScopeContextViewModel *scope, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leftRail"));
    setFixedWidth(railWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kGap, 1, 0); // room for the right border
    column->setSpacing(0);
    for (ShellMode mode : ShellModes::all()) {
        auto *icon = new RailIcon(mode, ShellModes::label(mode), this);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        // A widget rather than layout spacing, so it can be hidden with its icon and leave no
        // hole. It shares the icon's index in the two lists, which refresh() relies on.
        auto *gap = new QWidget(this);
        gap->setFixedHeight(kGap);
        column->addWidget(gap);
        m_icons.append(icon);
        m_iconGaps.append(gap);
    }
    column->addStretch(1);
    m_console = new RailConsoleToggle(this);
    column->addWidget(m_console, 0, Qt::AlignHCenter);
    column->addSpacing(kGap);
    m_theme = new RailThemeToggle(nullptr, this);
    column->addWidget(m_theme, 0, Qt::AlignHCenter);
    column->addSpacing(kGap);
    m_updatePill = new UpdatePill(this);
    column->addWidget(m_updatePill, 0, Qt::AlignHCenter);
    // With no update known the pill and its gap take no room.
    auto *pillGap = new QWidget(this);
    pillGap->setFixedHeight(kGap);
    // Asks isHidden() because the rail itself is not shown yet, so isVisible() would be false even
    // for a pill that is due to appear.
    pillGap->setVisible(!m_updatePill->isHidden());
    connect(m_updatePill, &UpdatePill::presenceChanged, pillGap, &QWidget::setVisible);
    column->addWidget(pillGap);
    if (!EnvConfig::isProduction()) {
        // Stays null in production, so users of envBadge() must allow for that.
        m_envBadge = new RailEnvBadge(EnvConfig::environmentName(), this);
        column->addWidget(m_envBadge, 0, Qt::AlignHCenter);
        column->addSpacing(kGap);
    }
    m_flag = new BrandFlag(this);
    column->addWidget(m_flag, 0, Qt::AlignHCenter);
    column->addSpacing(kGap);
    m_avatar = new UserAvatarSlot(this);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addSpacing(kGap);

    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    followScope(scope);
}

RailIcon *LeftRail::iconFor(ShellMode mode) const
{
    for (RailIcon *icon : m_icons) {
        if (icon->mode() == mode)
            return icon;
    }
    return nullptr;
}

void LeftRail::setCurrentPath(const QString &path)
{
    m_path = path;
    refresh();
}

// The lookup waits until now because a rail under construction may have no ancestors to search.
// m_scope is a QPointer, so a destroyed scope also leads to a new lookup at the next show.
void LeftRail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_scope) {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            followScope(&root->scopeContext());
    }
}

// Disconnects the old scope first, so it can no longer trigger refresh() and following the same
// one twice does not connect twice.
void LeftRail::followScope(ScopeContextViewModel *scope)
{
    if (m_scope)
        disconnect(m_scope, nullptr, this, nullptr);
    m_scope = scope;
    if (scope)
        connect(scope, &ScopeContextViewModel::changed, this, &LeftRail::refresh);
    refresh();
}

void LeftRail::refresh()
{
    const std::optional<ShellMode> current = ShellModes::modeForPath(m_path);
    const bool runsSubjects = m_scope && !m_scope->availableSubjects().isEmpty();
    const std::optional<Subject> subject = m_scope ? m_scope->currentSubject() : std::nullopt;
    for (int i = 0; i < m_icons.size(); ++i) {
        RailIcon *icon = m_icons.at(i);
        // For a path that belongs to no mode, current is empty and equals none of the icons'
        // modes, so nothing is highlighted.
        icon->setHighlighted(current == icon->mode());
        if (icon->mode() != ShellMode::scope)
            continue;
        icon->setVisible(runsSubjects);
        m_iconGaps.at(i)->setVisible(runsSubjects);
        icon->setLabel(subject && !subject->name.isEmpty() ? subject->name : noSubjectLabel);
    }
}

void LeftRail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::sidebarBackground(this));
    // Draws the border in the 1 px the layout's right margin leaves free: x = 71 at a width of 72.
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
