/*
 * Reads drafted strategies from the substep config and offers the first one for ratification, or a
 * lone Continue when there are none. The constructor picks one of these two layouts for the card's
 * lifetime. In the plan layout, lock in and tweak start the coroutines accept() and
 * refineViaChat(), which wait on a service, check that the card still exists, then touch its state
 * again. Both report failure through setError(), and each has its own flag against a second run.
 * Answers leave through commitOutputs() of the base class, while opening a chat commits nothing.
 */
#include "features/onboarding/substeps/strategy_proposal_substep_card.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/strategy_ratification_primitive.h"
#include "features/onboarding/substeps/substep_card_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "models/proposal_spec_json.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/records/strategy_service.h"
#include "theme/app_theme.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>

namespace solmek::substeps {

namespace {

const QString kTag = QStringLiteral("StrategyProposalSubstepCard");
const QString kActivationFailed = QStringLiteral("Couldn't start this plan. Give it another try?");
const QString kChatFailed = QStringLiteral("Couldn't open the chat. Try again or accept the draft as-is?");

// A missing key and a value of another type both come back as an empty string, so callers can't
// tell them apart from a field that was sent empty.
QString textOf(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// Keeps the order and drops entries that aren't strings: ["a", 2, "b"] gives "a", "b". A missing
// key or a non-array value gives an empty list, because toArray() then returns an empty array.
QStringList stringsOf(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isString())
            out.append(item.toString());
    }
    return out;
}

} // namespace

SubstepStrategyProposal SubstepStrategyProposal::fromJson(const QJsonObject &json)
{
    SubstepStrategyProposal p;
    p.strategyId = textOf(json, "strategyId");
    p.goalId = textOf(json, "goalId");
    p.name = textOf(json, "name");
    p.narrative = textOf(json, "narrative");
    // Stays unset unless a string was sent, so an absent advisory remains distinct from an empty
    // one, which textOf() would blur.
    if (const QJsonValue v = json.value(QLatin1String("overlapAdvisory")); v.isString())
        p.overlapAdvisory = v.toString();
    for (const QJsonValue &item : json.value(QLatin1String("competitionWarnings")).toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject o = item.toObject();
        // A warning object is kept even when a field is missing; that field is just empty.
        p.competitionWarnings.append(CompetitionWarning{textOf(o, "reason"), textOf(o, "strategyId")});
    }
    p.subjectNames = stringsOf(json.value(QLatin1String("subjectNames")));
    p.routineDescriptions = stringsOf(json.value(QLatin1String("routineDescriptions")));
    p.aggregationWindowMinutes = proposaljson::wholeOrNone(json.value(QLatin1String("aggregationWindowMinutes")));
    return p;
}

// Non-object entries are dropped, but an object with none of the known fields still counts as a
// draft. So [5, {}] gives one proposal with empty texts, and the constructor then takes the plan
// layout.
QList<SubstepStrategyProposal> StrategyProposalSubstepCard::parseProposals(const QJsonObject &config)
{
    QList<SubstepStrategyProposal> out;
    const QJsonValue value = config.value(QLatin1String("strategyProposals"));
    if (!value.isArray())
        return out;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isObject())
            out.append(SubstepStrategyProposal::fromJson(item.toObject()));
    }
    return out;
}

StrategyProposalSubstepCard::StrategyProposalSubstepCard(SubstepDescriptor descriptor, SubstepCommit onCommit,
                                                         QWidget *parent)
    : SubstepCard("StrategyProposalSubstepCard", std::move(descriptor), std::move(onCommit), parent)
{
    // Goes through this->descriptor() because the parameter of the same name hides the accessor
    // and has already been moved into the base class.
    m_proposals = parseProposals(this->descriptor().config);
    if (m_proposals.isEmpty()) {
        // Continue takes over the role of the base skip button, so showing both would offer the
        // same answer twice. This branch returns early and leaves the renderer and the error
        // widgets null, which setError() allows for.
        skipButton()->hide();
        auto *state = new QWidget;
        auto *column = new QVBoxLayout(state);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space8);
        column->addWidget(research_ui::plain(QStringLiteral("No plan ready yet"), AppTheme::labelLarge(), state));
        QLabel *line = research_ui::plain(QStringLiteral("I'll put one together for you once we have your goals in. "
                                                         "Skip for now and we'll surface it on the Strategies page."),
                                          AppTheme::bodyMedium(), state);
        research_ui::setMuted(line, &AppTheme::txtSecondary);
        column->addWidget(line);
        // Calls the same onSkip() as the skip button. A commit doesn't disable this button, but
        // the base class drops a second click.
        m_skipOnlyContinue = new PrimaryButton(
            QStringLiteral("Continue"), [this] { onSkip(); }, state);
        m_skipOnlyContinue->setObjectName(QStringLiteral("skipOnlyContinue"));
        column->addSpacing(AppTheme::space8);
        column->addWidget(m_skipOnlyContinue, 0, Qt::AlignRight);
        const int pad = AppTheme::space16;
        auto *card = new ElegantCard(state, QMargins(pad, pad, pad, pad));
        card->setObjectName(QStringLiteral("skipOnlyEmptyState"));
        card->setAccessibleName(QStringLiteral("No plan ready yet"));
        m_skipOnly = card;
        addBody(card);
        return;
    }

    // Only the first draft is offered; the others wait for the Strategies page.
    const SubstepStrategyProposal first = m_proposals.first();
    // The ids aren't part of the renderer's input. They travel in the two callbacks below, which
    // hold their own copies and so don't depend on the local draft.
    OnboardingStrategyProposal input;
    input.aggregationWindowMinutes = first.aggregationWindowMinutes;
    input.competitionWarnings = first.competitionWarnings;
    input.name = first.name;
    input.narrative = first.narrative;
    input.overlapAdvisory = first.overlapAdvisory;
    input.routineDescriptions = first.routineDescriptions;
    input.subjectNames = first.subjectNames;
    input.onLockIn = [this, id = first.strategyId] { runDetached(accept(id), this, kTag); };
    input.onTweak = [this, first] { runDetached(refineViaChat(first), this, kTag); };
    m_renderer = new StrategistRenderer(onboardingProposalToRatification(input));
    addBody(m_renderer);
    // Applied to the skip button already placed by addBody(), and remembered by the base class for
    // a later one.
    setSkipAlignment(Qt::AlignLeft);
    skipButton()->setTextStyle(SubstepCardStyle::caption());

    m_errorLabel = research_ui::plain(QString(), AppTheme::bodyMedium(), nullptr);
    m_errorLabel->setObjectName(QStringLiteral("strategyProposalError"));
    m_errorCard = new ElegantCard(m_errorLabel,
                                  QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12),
                                  ElegantElevation::flat);
    m_errorCard->setAccentColor(AppTheme::accent());
    // An explicit hide keeps the error from appearing along with the card when that is first
    // shown; setError() reveals it.
    m_errorCard->hide();
    // The message sits under "Skip for now", which stays at the start under the plan.
    addAfterSkip(m_errorCard);
}

// An empty optional clears the text and hides the error; a value shows it. The message is stored
// before the null check, so errorMessage() is right even in the layout that has no error widgets.
void StrategyProposalSubstepCard::setError(const std::optional<QString> &message)
{
    m_error = message;
    if (!m_errorCard)
        return;
    m_errorLabel->setText(message.value_or(QString()));
    m_errorLabel->setAccessibleName(message.value_or(QString()));
    m_errorCard->setVisible(message.has_value());
}

// Replaces the base result, which carries no outputs from here, with an explicit empty list, so
// skipping and accepting hand over the same two keys.
void StrategyProposalSubstepCard::onSkip()
{
    commitOutputs({{QStringLiteral("acceptedStrategyIds"), QJsonArray()}, {QStringLiteral("skipped"), true}});
}

// Activates the plan, then commits its id. The id is taken by value because the coroutine outlives
// the call that started it, and a reference could dangle after the first suspension.
QCoro::Task<void> StrategyProposalSubstepCard::accept(QString strategyId)
{
    // One activation at a time, and none once the answer is handed over: a plan is committed
    // only after its own activation came back.
    if (m_activating || hasCommitted())
        co_return;
    QPointer<StrategyProposalSubstepCard> self(this);
    setError(std::nullopt);
    m_activating = true;
    // Stays empty both when the service throws and when it returns nothing, so one check below
    // handles either failure.
    std::optional<Strategy> active;
    try {
        auto activation = StrategyService::activateStrategy(strategyId);
        active = co_await std::move(activation);
    } catch (const std::exception &) {
        // Logged by the service; shown as the failed activation below.
    }
    // The card may be destroyed while the request runs. This test has to come before any member is
    // touched, including the flag reset that follows.
    if (!self)
        co_return;
    // Reset on failure as well, otherwise the guard at the top would turn every later lock in
    // away.
    m_activating = false;
    if (!active) {
        setError(kActivationFailed);
        co_return;
    }
    commitOutputs(
        {{QStringLiteral("acceptedStrategyIds"), QJsonArray{strategyId}}, {QStringLiteral("skipped"), false}});
}

// Prefers pushing on the router found for this card and falls back to the global host. With
// neither, the call does nothing.
void StrategyProposalSubstepCard::openLocation(const QString &location)
{
    // The chat goes on top: the walker stays underneath with this card unanswered.
    if (UrlRouter *router = UrlRouter::of(this)) {
        router->push(location);
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location);
}

// Opens an authoring session about the draft and navigates to its conversation. The draft is
// passed by value so it stays alive across the wait.
QCoro::Task<void> StrategyProposalSubstepCard::refineViaChat(SubstepStrategyProposal proposal)
{
    if (m_busy)
        co_return;
    QPointer<StrategyProposalSubstepCard> self(this);
    m_busy = true;
    setError(std::nullopt);
    OrderedJson context = OrderedJson::object();
    context.insert(QStringLiteral("existingStrategyId"), proposal.strategyId);
    // Left out when empty, so a draft "s1" without a goal sends just {"existingStrategyId": "s1"}.
    if (!proposal.goalId.isEmpty())
        context.insert(QStringLiteral("goalId"), proposal.goalId);
    // Set only after the session opened and its id gave a usable segment; an exception or a
    // rejected id leaves it empty and ends in the same error.
    std::optional<QString> segment;
    try {
        auto opening = m_authoring.openSession(context, QStringLiteral("restrategize"));
        const QString conversationId = co_await std::move(opening);
        // One encoded segment; an empty id opens nothing.
        segment = entityIdPathSegment(conversationId);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[StrategyProposalSubstepCard] restrategize failed: ") +
                                  QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    // Cleared before the outcome is examined, so tweak works again after a failure and also when
    // the user comes back from the chat.
    m_busy = false;
    if (!segment) {
        setError(kChatFailed);
        co_return;
    }
    openLocation(QStringLiteral("/conversation/") + *segment);
}

} // namespace solmek::substeps
