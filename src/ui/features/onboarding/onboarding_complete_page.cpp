#include "features/onboarding/onboarding_complete_page.h"

#include "kit/elegant_button_primary.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"

#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace {

QLabel *line(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style.font());
    label->setAccessibleName(text);
    return label;
}

QString count(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

OnboardingCompletePage::OnboardingCompletePage(const std::optional<WalkerCompletion> &completion, QWidget *parent)
    : QWidget(parent), m_completion(completion)
{
    setObjectName(QStringLiteral("onboardingCompletePage"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(line(QStringLiteral("You're all set"), AppTheme::displaySmall(), body));
    column->addWidget(line(QStringLiteral("Your workspace is ready."), AppTheme::bodyMedium(), body));
    if (m_completion) {
        const WalkerCompletion &c = *m_completion;
        auto *summary = line(count(int(c.modulesActivated.size()), "module", "modules") + QStringLiteral(" · ") +
                                 count(c.mandatesCount, "mandate", "mandates") + QStringLiteral(" · ") +
                                 count(c.subjectsCount, "subject", "subjects") + QStringLiteral(" · ") +
                                 count(c.streamsCount, "stream", "streams") + QStringLiteral(" · ") +
                                 count(c.connectionsCount, "connection", "connections"),
                             AppTheme::labelMedium(), body);
        summary->setObjectName(QStringLiteral("completionSummary"));
        column->addWidget(summary);
        if (c.firstBriefingAt)
            column->addWidget(
                line(QStringLiteral("First briefing: ") + *c.firstBriefingAt, AppTheme::labelMedium(), body));
    }
    column->addSpacing(AppTheme::space16);
    column->addWidget(new PrimaryButton(
                          QStringLiteral("Open dashboard"),
                          [this] { RoleBasedNavigation::go(this, RoleBasedNavigation::homeForBreakpoint(this)); },
                          body),
                      0, Qt::AlignCenter);
    column->addStretch(2);
    OnboardingChromeShell::Inputs inputs;
    inputs.child = body;
    inputs.showBack = false;
    inputs.showSkip = false;
    auto *shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell);
}

QVariant OnboardingCompletePage::completionArgument() const
{
    return m_completion ? QVariant::fromValue(*m_completion) : QVariant();
}

} // namespace solmek
