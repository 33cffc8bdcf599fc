/*
 * Shows one of four views, worked out afresh from the provider's state: a spinner until it is
 * hydrated, the choice of vertical, that vertical's step, or a blank page that leaves for the
 * ready route. bind() finds the provider and connects its change signal to rebuild(), which
 * empties the column, picks the view and fills in the cards. A tap on a card just hands its id to
 * the provider; the page changes when the provider reports a change. A stack switches between the
 * plain page (spinner or blank) and the chrome shell that holds the column.
 */
#include "features/onboarding/vertical_onboarding_flow.h"

#include "features/onboarding/choice_card.h"
#include "features/onboarding/onboarding_prototype_parts.h"
#include "features/onboarding/onboarding_prototype_style.h"
#include "kit/progress_indicator.h"
#include "providers/vertical_onboarding_provider.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QGridLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingPrototypeStyle;

const QString kTag = QStringLiteral("VerticalOnboardingFlow");

// A name without a glyph falls back to the help circle, so a card still gets an icon.
char32_t iconOf(const QString &name) { return glyphNamed(name).value_or(Glyph::circleHelp); }

} // namespace

struct VerticalOnboardingFlow::CardSpec {
    QString title;
    QString description;
    char32_t icon = 0;
    QColor accent;
    std::function<void()> onTap;
};

std::optional<VerticalStep> VerticalOnboardingFlow::resolveCurrentStep(const VerticalConfig &config,
                                                                       const VerticalOnboardingState &state)
{
    if (!state.verticalId)
        return std::nullopt;
    const std::optional<Vertical> vertical = config.find(*state.verticalId);
    if (!vertical || !vertical->step)
        return std::nullopt;
    // Only the presence of an entry under the step's id counts, not its value, so an answer that
    // matches no current option still closes the step.
    if (state.selections.contains(vertical->step->id))
        return std::nullopt;
    return vertical->step;
}

VerticalOnboardingFlow::VerticalOnboardingFlow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("verticalOnboardingFlow"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_plain = new PrototypePlainPage(this);
    auto *plainColumn = new QVBoxLayout(m_plain);
    m_spinner = new CircularLoader(m_plain);
    plainColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(m_plain);

    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    OnboardingChromeShell::Inputs chrome;
    chrome.child = new PrototypeColumn(m_content, Style::flowMaxWidth);
    chrome.showBack = true;
    chrome.onBack = [this] { onBack(); };
    chrome.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(chrome), this);
    m_stack->addWidget(m_shell);
    // The plain page with its spinner stands in front until the first rebuild() has a provider to
    // read.
    m_stack->setCurrentWidget(m_plain);
    // The window that holds the root models is known once the page sits in it.
    QMetaObject::invokeMethod(
        this, [this] { bind(); }, Qt::QueuedConnection);
}

// Tries bind() again, since the queued call from the constructor may have run before a provider
// could be found. A page that was hidden while finished also gets its pending departure back here.
void VerticalOnboardingFlow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bind();
    if (m_view == View::finished)
        leaveAfterFrame();
}

// Navigates from a zero timer rather than from inside rebuild() or showEvent(), so the caller
// finishes first. m_leaving folds repeated requests into one: when showEvent() binds to an already
// finished state, rebuild() asks first and showEvent() asks again, yet a single timer runs.
void VerticalOnboardingFlow::leaveAfterFrame()
{
    if (m_leaving)
        return;
    m_leaving = true;
    QTimer::singleShot(0, this, [this] {
        m_leaving = false;
        // Checked again because the state may have changed or the page may have been hidden since
        // the timer was set. If it was hidden, the next showEvent() asks anew.
        if (m_view == View::finished && isVisible())
            RoleBasedNavigation::go(this, QStringLiteral("/onboarding/vertical/ready"));
    });
}

// Can be called any number of times: once a provider is held it returns at once, so the change
// signal is connected a single time per provider. The QPointer turns null if the provider is
// destroyed, and the next show then looks for another.
void VerticalOnboardingFlow::bind()
{
    if (m_provider)
        return;
    m_provider = verticalOnboardingOf(this);
    if (!m_provider)
        return;
    connect(m_provider, &VerticalOnboardingProvider::changed, this, &VerticalOnboardingFlow::rebuild);
    rebuild();
}

void VerticalOnboardingFlow::clearContent()
{
    // Cleared first, so the list never hands out cards that are about to be deleted.
    m_cards.clear();
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // A card's own tap may be what rebuilds the page.
            w->hide();
            w->deleteLater();
        }
        // Deleting the item frees only the layout entry or spacer; its widget is a separate
        // object, which is why it is handled above.
        delete item;
    }
}

void VerticalOnboardingFlow::rebuild()
{
    clearContent();
    m_grid = false;
    if (!m_provider || !m_provider->isHydrated()) {
        m_view = View::loading;
        m_spinner->show();
        m_stack->setCurrentWidget(m_plain);
        return;
    }
    const VerticalOnboardingState &state = m_provider->state();
    const VerticalConfig &config = m_provider->config();
    const std::optional<VerticalStep> step = resolveCurrentStep(config, state);
    // A vertical is chosen but nothing is left to ask. That covers an answered step, a vertical
    // without a step and an id the configuration does not know, so all three lead on to the ready
    // page.
    if (state.verticalId && !step) {
        m_view = View::finished;
        m_spinner->hide();
        m_stack->setCurrentWidget(m_plain);
        leaveAfterFrame();
        return;
    }
    m_stack->setCurrentWidget(m_shell);
    QList<CardSpec> cards;
    if (!step) {
        m_view = View::verticalChoice;
        m_column->addWidget(prototypeLabel(QStringLiteral("What kind of portfolio do you belong to?"),
                                           AppTheme::displaySmall(), prototypePrimary(), m_content));
        m_column->addSpacing(AppTheme::space12);
        m_column->addWidget(
            prototypeLabel(QStringLiteral("Pick the one that fits best. We'll tailor your experience accordingly."),
                           AppTheme::bodyMedium(), prototypeSecondary(), m_content));
        for (const Vertical &v : config.verticals) {
            // The tap handlers outlive this call, so they capture copies of the ids rather than
            // references into the configuration or the local step.
            const QString id = v.id;
            cards << CardSpec{v.label, v.description, iconOf(v.icon), QColor::fromRgba(v.accent), [this, id] {
                                  if (m_provider)
                                      runDetached(m_provider->selectVertical(id), this, kTag);
                              }};
        }
    } else {
        m_view = View::step;
        // Holds a value here: resolveCurrentStep() returns a step only after finding this same
        // vertical, so the accent below can be read without a check.
        const std::optional<Vertical> vertical = config.find(*state.verticalId);
        m_column->addWidget(prototypeLabel(step->title, AppTheme::displaySmall(), prototypePrimary(), m_content));
        if (step->subtitle) {
            m_column->addSpacing(AppTheme::space12);
            m_column->addWidget(
                prototypeLabel(*step->subtitle, AppTheme::bodyMedium(), prototypeSecondary(), m_content));
        }
        const QString stepId = step->id;
        for (const VerticalOption &o : step->options) {
            const QString optionId = o.id;
            cards << CardSpec{o.label, o.description, iconOf(o.icon), QColor::fromRgba(vertical->accent),
                              [this, stepId, optionId] {
                                  if (m_provider)
                                      runDetached(m_provider->select(stepId, optionId), this, kTag);
                              }};
        }
    }
    m_column->addSpacing(Style::gap32);
    layoutOptions(cards);
    m_column->addStretch(1);
}

void VerticalOnboardingFlow::layoutOptions(const QList<CardSpec> &cards)
{
    auto *holder = new QWidget(m_content);
    holder->setObjectName(QStringLiteral("choiceOptions"));
    // From four options the cards stand two by two in their vertical layout (icon above the
    // text); fewer are stacked in their horizontal one.
    m_grid = cards.size() >= Style::gridFrom;
    const ChoiceCardLayout layout = m_grid ? ChoiceCardLayout::vertical : ChoiceCardLayout::horizontal;
    QGridLayout *grid = nullptr;
    QVBoxLayout *column = nullptr;
    if (m_grid) {
        grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(Style::optionGap);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    } else {
        column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(Style::optionGap);
    }
    for (int i = 0; i < cards.size(); ++i) {
        const CardSpec &entry = cards.at(i);
        auto *card =
            new ChoiceCard(entry.title, entry.description, entry.icon, entry.accent, layout, entry.onTap, holder);
        m_cards << card;
        // Fills row by row: cards 0 and 1 go to row 0, cards 2 and 3 to row 1, and a fifth would
        // start row 2 in the left column.
        if (grid)
            grid->addWidget(card, i / 2, i % 2);
        else
            column->addWidget(card);
    }
    m_column->addWidget(holder);
}

// Without a provider or a chosen vertical there is no earlier view to return to, so the page
// itself is left. Otherwise the provider steps back and its change signal redraws the page.
void VerticalOnboardingFlow::onBack()
{
    if (!m_provider || !m_provider->state().verticalId) {
        RoleBasedNavigation::go(this, QStringLiteral("/post-auth-choice"));
        return;
    }
    runDetached(m_provider->goBack(), this, kTag);
}

} // namespace solmek
