/*
 * Paints the strip and keeps the team pill centred between two equal stretches. The pill's
 * callback leads to openSwitcher, which reads the memberships from the auth service at that
 * moment, so no list is kept here that could go stale after a change of session.
 */
#include "theme/ui/shell/desktop_main_pane_top_bar.h"

#include "config/service_locator.h"
#include "services/auth_service.h"
#include "theme/app_theme.h"
#include "widgets/team_pill.h"
#include "widgets/team_switcher_popup.h"

#include <QHBoxLayout>
#include <QPainter>

namespace solmek {

DesktopMainPaneTopBar::DesktopMainPaneTopBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("desktopMainPaneTopBar"));
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space16, 0, AppTheme::space16, 1); // room for the bottom border
    row->addStretch(1);
    m_pill = new TeamPill([this] { openSwitcher(); }, false, true, this);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    row->addStretch(1);
}

QList<SessionTeamMembership> DesktopMainPaneTopBar::memberships()
{
    const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext();
    if (!session || !session->teamMemberships)
        return {};
    return *session->teamMemberships;
}

void DesktopMainPaneTopBar::openSwitcher() { showTeamSwitcherPopup(m_pill, memberships()); }

void DesktopMainPaneTopBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
    // Drawn after the background fill, which would otherwise cover it; with a height of 52 this is
    // row 51, the one the layout's bottom margin keeps free.
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
