/*
 * Lays out a page with a top bar, a card listing what the user picked during onboarding, and a
 * button that resets those picks. The constructor builds the fixed parts once; rebuild() refills
 * only the rows inside the card from the provider's state and keeps their text form in m_rows. The
 * provider is looked up by bind() after construction, and from then on its changed signal drives
 * rebuild(). The button starts onReset() as a detached coroutine, which waits for the provider and
 * then navigates away.
 */
#include "features/onboarding/stub_landing_page.h"

#include "features/onboarding/onboarding_prototype_parts.h"
#include "features/onboarding/onboarding_prototype_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_section_label.h"
#include "providers/vertical_onboarding_provider.h"
#include "shell/page_top_bar.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingPrototypeStyle;

const QString kTag = QStringLiteral("StubLandingPage");

// The label in a narrow column, the value in the rest of the line, both from the top.
QWidget *selectionRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QLabel *name = prototypeLabel(label, AppTheme::labelMedium(), prototypeSecondary(), row, Qt::AlignLeft);
    // Each row has a layout of its own, so only this shared fixed width makes the values of
    // different rows start at the same x.
    name->setFixedWidth(Style::selectionLabelWidth);
    line->addWidget(name, 0, Qt::AlignTop);
    line->addWidget(prototypeLabel(value, AppTheme::bodyMedium(), prototypePrimary(), row, Qt::AlignLeft), 1,
                    Qt::AlignTop);
    return row;
}

} // namespace

QString StubLandingPage::humanize(const QString &stepId)
{
    // Only the first letter of a part changes: "team_size" becomes "Team Size". Empty parts are
    // kept, so "a__b" becomes "A  B" with two blanks, and they must be skipped below because at(0)
    // needs at least one character.
    QStringList parts = stepId.split(QLatin1Char('_'));
    for (QString &part : parts) {
        if (!part.isEmpty())
            part[0] = part.at(0).toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

StubLandingPage::StubLandingPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stubLandingPage"));
    PageTopBar::Options bar;
    bar.showBack = false;
    bar.fallbackRoute = QStringLiteral("/dashboard");
    m_topBar = new PageTopBar(bar, {}, nullptr, this);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(prototypeLabel(QStringLiteral("Your dashboard is being built"), AppTheme::displaySmall(),
                                     prototypePrimary(), content));
    column->addSpacing(AppTheme::space12);
    column->addWidget(prototypeLabel(QStringLiteral("Iteration 1 placeholder. The real landing arrives later."),
                                     AppTheme::bodyMedium(), prototypeSecondary(), content));
    column->addSpacing(Style::gap32);
    auto *cardBody = new QWidget;
    auto *cardColumn = new QVBoxLayout(cardBody);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    cardColumn->addWidget(new ElegantSectionLabel(QStringLiteral("WHAT YOU PICKED"), cardBody));
    cardColumn->addSpacing(AppTheme::space16);
    // A container for the rows alone, so rebuild() can empty its layout without touching the
    // section label or the card.
    m_picks = new QWidget(cardBody);
    m_picksColumn = new QVBoxLayout(m_picks);
    m_picksColumn->setContentsMargins(0, 0, 0, 0);
    m_picksColumn->setSpacing(0);
    cardColumn->addWidget(m_picks);
    column->addWidget(new CleanContainer(
        cardBody, QMargins(Style::framePadding, Style::framePadding, Style::framePadding, Style::framePadding),
        AppTheme::radiusCard, content));
    column->addSpacing(AppTheme::space24);
    m_reset = new CleanButton(
        QStringLiteral("Reset and start over"), [this] { runDetached(onReset(), this, kTag); },
        CleanButtonVariant::outline, content);
    column->addWidget(m_reset, 0, Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topBar);
    layout->addWidget(new PrototypeColumn(content, Style::stubMaxWidth), 1);
    // Without a provider this shows the "No selections recorded." line, so the card is not empty
    // before bind() succeeds.
    rebuild();
    // Queued so that the lookup runs after the constructor has returned and the caller could place
    // the page under its parent. With this as context, the call is dropped if the page is
    // destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { bind(); }, Qt::QueuedConnection);
}

void StubLandingPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

void StubLandingPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bind();
}

void StubLandingPage::bind()
{
    // Called from the queued call and from every show, so a bound page must return here; otherwise
    // changed would be connected again and rebuild() would run several times per change. If the
    // provider is destroyed the QPointer turns null, and the next show looks for one again.
    if (m_provider)
        return;
    m_provider = verticalOnboardingOf(this);
    if (!m_provider)
        return;
    connect(m_provider, &VerticalOnboardingProvider::changed, this, &StubLandingPage::rebuild);
    rebuild();
}

void StubLandingPage::rebuild()
{
    // Deleting a layout item does not delete its widget, so both are released. Spacers have no
    // widget and lose only their item.
    while (QLayoutItem *item = m_picksColumn->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_rows.clear();
    const VerticalOnboardingState state = m_provider ? m_provider->state() : VerticalOnboardingState{};
    // Stays empty when nothing was chosen, when no provider is bound, or when the config does not
    // know the stored id; all three end in the single placeholder line.
    const std::optional<Vertical> vertical =
        state.verticalId && m_provider ? m_provider->config().find(*state.verticalId) : std::nullopt;
    if (!vertical) {
        const QString none = QStringLiteral("No selections recorded.");
        m_picksColumn->addWidget(
            prototypeLabel(none, AppTheme::bodyMedium(), prototypeSecondary(), m_picks, Qt::AlignLeft));
        m_rows << none;
        return;
    }
    m_picksColumn->addWidget(selectionRow(QStringLiteral("Portfolio"), vertical->label, m_picks));
    m_rows << QStringLiteral("Portfolio: ") + vertical->label;
    if (!vertical->step)
        return;
    const VerticalStep &step = *vertical->step;
    const auto answer = state.selections.constFind(step.id);
    if (answer == state.selections.constEnd())
        return;
    // Adds the second row only if the stored answer matches an option. With step "team_size",
    // answer "small" and an option "small" labelled "Up to five", m_rows gains "Team Size: Up to
    // five". An answer without a matching option leaves just the portfolio row.
    for (const VerticalOption &option : step.options) {
        if (option.id != *answer)
            continue;
        m_picksColumn->addSpacing(AppTheme::space12);
        m_picksColumn->addWidget(selectionRow(humanize(step.id), option.label, m_picks));
        m_rows << humanize(step.id) + QStringLiteral(": ") + option.label;
        break;
    }
}

QCoro::Task<void> StubLandingPage::onReset()
{
    // A second press while a reset is under way ends here, as does a press before a provider is
    // bound.
    if (m_busy || !m_provider)
        co_return;
    QPointer<StubLandingPage> self(this);
    m_busy = true;
    try {
        auto reset = m_provider->reset();
        co_await std::move(reset);
    } catch (...) {
        // The page may have been destroyed during the wait, so the member is touched only through
        // the guard. The exception goes on to whoever runs the task.
        if (self)
            m_busy = false;
        throw;
    }
    if (!self)
        co_return;
    m_busy = false;
    // If the user has already left the page, the finished reset must not pull them to another
    // route.
    if (isVisible())
        RoleBasedNavigation::go(this, QStringLiteral("/post-auth-choice"));
}

} // namespace solmek
