/*
 * Nests the page from the inside out: the invites card sits in a padded row, the row in a
 * frameless scroll area, and the scroll area becomes the child of the chrome shell, which fills
 * the page. Control comes back through the callback given to the card, which ignores the save
 * result and goes to the walker route. The router found from this page is preferred and the UiHost
 * is the fallback; with neither, the page stays put.
 */
#include "features/onboarding/team_invites_page.h"

#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/team_invites_card.h"
#include "features/onboarding/team_invites_style.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

TeamInvitesPage::TeamInvitesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("teamInvitesPage"));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("teamInvitesBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(team_invites_style::pagePadH, team_invites_style::pagePadV, team_invites_style::pagePadH,
                               team_invites_style::pagePadV);
    m_card = new TeamInvitesCard(
        [this](const TeamInvitesSaveResult &) {
            const QString walker = QStringLiteral("/onboarding/walker");
            if (UrlRouter *router = UrlRouter::of(this))
                router->go(walker);
            else if (UiHost *host = UiHost::instance())
                host->go(walker);
        },
        holder);
    m_card->setMaximumWidth(team_invites_style::maxWidth);
    centre->addStretch(1);
    // The stretch of 100 against 1 on each side gives the card nearly all the width until its
    // maximum stops it. In a 1000 px viewport 952 remain inside the padding, so the card takes 640
    // and about 156 are left on each side.
    centre->addWidget(m_card, 100, Qt::AlignTop);
    centre->addStretch(1);
    scroll->setWidget(holder);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = scroll;
    inputs.progressStrip = new OnboardingProgressStrip(std::optional<OnboardingWalkerApi>());
    inputs.showBack = false;
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

} // namespace solmek
