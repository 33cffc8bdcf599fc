/*
 * Shows one question-and-answer step in a centred scrolling column inside the onboarding chrome,
 * and keeps the way forward hidden until the questions are answered. The constructor builds the
 * whole page once; afterwards only the card's callback changes it, by setting m_qaDone and
 * revealing the continue button. Back and continue both resolve their target from m_returnTo and
 * leave through navigate().
 */
#include "features/onboarding/onboarding_vertical_qa_page.h"

#include "features/onboarding/onboarding_qa_card.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "shell/onboarding_chrome_shell.h"
#include "utils/focus_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

OnboardingVerticalQAPage::OnboardingVerticalQAPage(const QString &stepId, const QString &substepId,
                                                   const std::optional<QString> &returnTo, QWidget *parent)
    : QWidget(parent), m_stepId(stepId), m_substepId(substepId), m_returnTo(returnTo)
{
    setObjectName(QStringLiteral("onboardingVerticalQAPage"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    const int pad = AppTheme::space24;
    centre->setContentsMargins(pad, pad, pad, pad);
    auto *content = new QWidget(holder);
    // On wide windows the column stops growing here and the surrounding layout shares out the rest
    // of the width; on narrow ones it shrinks with the scroll area.
    content->setMaximumWidth(research_style::qaMaxWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *title =
        research_ui::plain(QStringLiteral("Let's learn about your background"), research_style::qaTitle(), content);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(AppTheme::space8);
    QLabel *line = research_ui::plain(QStringLiteral("We've done some research already. Confirm or tell us more."),
                                      research_style::body(), content);
    line->setAlignment(Qt::AlignCenter);
    research_ui::setMuted(line, &AppTheme::txtSecondary);
    column->addWidget(line);
    column->addSpacing(AppTheme::space24);
    // The card's callback holds a QPointer rather than a bare this, so a reply that arrives after
    // the page is destroyed does nothing. m_qaDone makes it take effect once: a second report
    // returns before touching the button.
    m_card = new OnboardingQACard(
        m_stepId, m_substepId,
        [self = QPointer<OnboardingVerticalQAPage>(this)](const QANextResponse &) {
            if (!self || self->m_qaDone)
                return;
            self->m_qaDone = true;
            self->m_continue->show();
        },
        content);
    column->addWidget(m_card);
    column->addSpacing(AppTheme::space24);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue to your workspace"), [this] { navigate(doneRoute()); }, content);
    m_continue->setObjectName(QStringLiteral("qaDoneContinue"));
    m_continue->setFixedHeight(research_style::qaButtonHeight);
    // Hidden until the card's callback shows it; nothing in this class hides it again, so done is
    // a one-way state.
    m_continue->hide();
    column->addWidget(m_continue, 0, Qt::AlignHCenter);
    column->addStretch(1);
    centre->addWidget(content);
    scroll->setWidget(holder);
    new ContentFocusGuard(this, content);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = scroll;
    inputs.showBack = true;
    // Back does not depend on m_qaDone: the user may leave in the middle of the questions.
    inputs.onBack = [this] { navigate(backRoute()); };
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

QVariantMap OnboardingVerticalQAPage::arguments() const
{
    QVariantMap out{{QStringLiteral("stepId"), m_stepId}, {QStringLiteral("substepId"), m_substepId}};
    if (m_returnTo)
        out.insert(QStringLiteral("returnTo"), *m_returnTo);
    return out;
}

QString OnboardingVerticalQAPage::backRoute() const
{
    // With a return path, back and continue lead to the same place: "/settings" gives "/settings"
    // for both. Only without one do they part.
    return m_returnTo.value_or(QStringLiteral("/onboarding/vertical/ready"));
}

QString OnboardingVerticalQAPage::doneRoute() const { return m_returnTo.value_or(QStringLiteral("/dashboard")); }

// Prefers the router found from this widget and falls back to the global host. With neither
// present the call does nothing.
void OnboardingVerticalQAPage::navigate(const QString &location)
{
    if (UrlRouter *router = UrlRouter::of(this)) {
        router->go(location);
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location);
}

} // namespace solmek
