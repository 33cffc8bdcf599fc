#include "features/onboarding/research_confirm_card.h"

#include "app/root_scope.h"
#include "data/persona_catalogue.h"
#include "features/composer/api.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/pampering_hook_strip.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "platform/text_editing_controller.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/http/dio_error_text.h"
#include "services/http/error_translator.h"
#include "services/speech/voice_dictation_controller.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {
const QString kTag = QStringLiteral("ResearchConfirmCard");
constexpr double kPickedFrom = 0.6;
} // namespace

ResearchConfirmCard::ResearchConfirmCard(QString moduleId, QString substepId, QString title,
                                         std::optional<QString> description, std::function<void()> onDone,
                                         QWidget *parent, TranscriptionService *dictation)
    : QWidget(parent),
      m_moduleId(std::move(moduleId)),
      m_substepId(std::move(substepId)),
      m_title(std::move(title)),
      m_description(std::move(description)),
      m_onDone(std::move(onDone)),
      m_api(this),
      m_freeText(new TextEditingController(QString(), this)),
      m_dictation(dictation)
{
    setObjectName(QStringLiteral("research-") + m_moduleId + QLatin1Char('-') + m_substepId);
    m_voice = dictation ? new VoiceDictationController(m_freeText, *dictation, this)
                        : new VoiceDictationController(m_freeText, this);
    connect(m_voice, &VoiceDictationController::changed, this, &ResearchConfirmCard::onVoiceChanged);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    rebuild();
}

ResearchConfirmCard::~ResearchConfirmCard() = default;

QList<CandidateChip *> ResearchConfirmCard::chips() const { return findChildren<CandidateChip *>(); }

void ResearchConfirmCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_fetchScheduled)
        return;
    m_fetchScheduled = true;
    if (UrlRouter *router = UrlRouter::of(this))
        m_shownAt = router->location();
    // After one frame on screen, and only if nobody has moved on meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            return;
        if (UrlRouter *router = UrlRouter::of(this); router && m_shownAt && router->location() != *m_shownAt)
            return;
        runDetached(fetch(), this, kTag);
    });
}

QCoro::Task<void> ResearchConfirmCard::fetch()
{
    QPointer<ResearchConfirmCard> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    std::optional<QString> failure;
    std::optional<SubstepGenerateResult> result;
    try {
        auto generate = m_api.generateSubstep(m_moduleId, m_substepId);
        result = co_await std::move(generate);
    } catch (const std::exception &e) {
        // The server's own words when it gave some; never the client's raw exception text.
        failure = dio::serverMessage(e).value_or(friendlyErrorMessage(e));
    }
    if (!self)
        co_return;
    m_loading = false;
    if (failure) {
        m_error = failure;
        rebuild();
        co_return;
    }
    m_result = result;
    m_picked.clear();
    for (const SubstepCandidate &candidate : std::as_const(m_result->candidates)) {
        if (candidate.confidence >= kPickedFrom)
            m_picked.insert(candidate.id);
    }
    rebuild();
}

QCoro::Task<void> ResearchConfirmCard::commit()
{
    if (m_committing)
        co_return;
    QPointer<ResearchConfirmCard> self(this);
    m_committing = true;
    rebuild();
    QStringList picked;
    if (m_result) {
        for (const SubstepCandidate &candidate : std::as_const(m_result->candidates)) {
            if (m_picked.contains(candidate.id))
                picked.append(candidate.id);
        }
    }
    QJsonObject outputs{{QStringLiteral("pickedCandidates"), QJsonArray::fromStringList(picked)}};
    const QString freeText = m_freeText->text().trimmed();
    if (!freeText.isEmpty())
        outputs.insert(QStringLiteral("freeText"), freeText);
    std::optional<QString> failure;
    try {
        auto send = m_api.commitSubstep(outputs, m_moduleId, m_substepId);
        co_await std::move(send);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (failure) {
        m_error = failure;
        m_committing = false;
        rebuild();
        co_return;
    }
    // Committing stays on: the walker replaces the card.
    if (m_onDone)
        m_onDone();
}

void ResearchConfirmCard::onVoiceChanged()
{
    if (m_mic)
        m_mic->setState(m_voice->state());
    // The waveform takes the field's place while recording, and gives it back after.
    const bool recording = m_voice->state() == TranscriptionState::recording;
    if (!m_loading && !m_error && recording != m_waveShown)
        rebuild();
    if (m_voice->state() != TranscriptionState::error) {
        m_lastVoiceError.reset();
        return;
    }
    const std::optional<QString> error = m_voice->error();
    if (error && error != m_lastVoiceError) {
        m_lastVoiceError = error;
        showError(this, *error);
    }
}

void ResearchConfirmCard::rebuild()
{
    const FocusKeeper focus(this, this);
    while (m_column->count() > (m_hooks ? 1 : 0)) {
        QLayoutItem *item = m_column->takeAt(m_column->count() - 1);
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_continue = nullptr;
    m_field = nullptr;
    m_mic = nullptr;
    m_wave = nullptr;
    const QList<PamperingHook> hooks =
        m_result && !m_loading && !m_error ? PamperingHook::listFrom(m_result->pamperingHooks) : QList<PamperingHook>();
    // One strip for the card's life: its entrance runs once, later lists change it in place.
    if (!m_hooks) {
        m_hooks = new PamperingHookStrip(hooks, this);
        m_column->addWidget(m_hooks);
    } else {
        m_hooks->setHooks(hooks);
    }
    auto *surface = new ResearchSurface(false, this);
    surface->setObjectName(QStringLiteral("researchConfirmSurface"));
    auto *inner = new QVBoxLayout(surface);
    const int pad = research_style::cardPadding;
    inner->setContentsMargins(pad, pad, pad, pad);
    inner->addWidget(buildBody(surface));
    m_column->addWidget(surface);
}

QWidget *ResearchConfirmCard::buildBody(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    if (m_loading) {
        box->setObjectName(QStringLiteral("researchConfirmLoading"));
        column->addWidget(new OnboardingSkeleton(box));
        std::optional<PersonaRole> role;
        if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
            role = findRoleById(scope->verticalOnboarding().state().selections.value(QStringLiteral("role")));
        if (role && !OnboardingFlavorStrip::linesFor(*role).isEmpty())
            column->addWidget(new OnboardingFlavorStrip(*role, research_style::flavorPeriodMs, box));
        return box;
    }
    if (m_error) {
        box->setObjectName(QStringLiteral("researchConfirmError"));
        column->addWidget(research_ui::plain(m_title, research_style::title(), box));
        column->addWidget(
            research_ui::plain(QStringLiteral("We couldn't load this step right now."), research_style::body(), box));
        auto *message = new ElidedText(*m_error, research_style::description(), &AppTheme::txtSecondary,
                                       research_style::errorMaxLines, box);
        message->setObjectName(QStringLiteral("researchConfirmErrorMessage"));
        column->addWidget(message);
        column->addWidget(new PrimaryButton(
                              QStringLiteral("Retry"), [this] { runDetached(fetch(), this, kTag); }, box),
                          0, Qt::AlignRight);
        return box;
    }
    box->setObjectName(QStringLiteral("researchConfirmBody"));
    column->addWidget(
        research_ui::plain(QStringLiteral("Here's what we found about you"), research_style::heading(), box));
    QLabel *lead = research_ui::plain(
        QStringLiteral("We did a quick web look-up to save you the typing. Tap chips to keep, untap to drop."),
        research_style::body(), box);
    research_ui::setMuted(lead, &AppTheme::txtSecondary);
    column->addWidget(lead);
    const QString summary = m_result && m_result->summary ? *m_result->summary : QString();
    if (!summary.isEmpty()) {
        QLabel *said = research_ui::plain(summary, research_style::body(), box, true);
        said->setObjectName(QStringLiteral("researchConfirmSummary"));
        column->addWidget(said);
    } else if (m_description && !m_description->isEmpty())
        column->addWidget(research_ui::plain(*m_description, research_style::body(), box));
    const bool hasCandidates = m_result && !m_result->candidates.isEmpty();
    if (hasCandidates) {
        column->addWidget(research_ui::plain(QStringLiteral("What we found. Tap to keep what's right"),
                                             research_style::title(), box));
        auto *chips = new QWidget(box);
        auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
        for (const SubstepCandidate &candidate : std::as_const(m_result->candidates)) {
            auto *chip = new CandidateChip(candidate.label, m_picked.contains(candidate.id), chips);
            chip->setObjectName(QStringLiteral("research-candidate-") + candidate.id);
            const QString id = candidate.id;
            connect(chip, &QAbstractButton::toggled, this, [this, id](bool on) {
                if (on)
                    m_picked.insert(id);
                else
                    m_picked.remove(id);
            });
            wrap->addWidget(chip);
        }
        column->addWidget(chips);
    }
    if (summary.toLower().contains(QLatin1String("no signal")))
        column->addWidget(research_ui::plain(
            QStringLiteral("We couldn't find some basics: hometown, birth year, current role. If those matter to "
                           "you, drop them in below."),
            research_style::body(), box));
    column->addWidget(research_ui::plain(hasCandidates ? QStringLiteral("Anything we missed?")
                                                       : QStringLiteral("Tell us what you'd like us to know"),
                                         research_style::title(), box));
    auto *row = new QHBoxLayout;
    m_waveShown = m_voice->state() == TranscriptionState::recording;
    if (m_waveShown) {
        m_wave = m_dictation ? new VoiceDictationWaveform(research_style::waveHeight, *m_dictation, box)
                             : new VoiceDictationWaveform(research_style::waveHeight, box);
        row->addWidget(m_wave, 1, Qt::AlignVCenter);
    } else {
        m_field = research_ui::editor(
            hasCandidates ? QStringLiteral("Add anything else worth knowing, or tap the mic to dictate.")
                          : QStringLiteral("Tell us in your own words, or tap the mic to dictate."),
            research_style::confirmMinLines, research_style::confirmMaxLines, box);
        m_field->setObjectName(QStringLiteral("research-free-text"));
        research_ui::bind(m_field, m_freeText);
        row->addWidget(m_field, 1);
    }
    m_mic = new MicAffordance([this] { runDetached(m_voice->toggle(), this, kTag); }, box, MicAffordance::Insets::card);
    m_mic->setState(m_voice->state());
    row->addWidget(m_mic, 0, Qt::AlignBottom);
    column->addLayout(row);
    m_continue = new PrimaryButton(
        m_committing ? QStringLiteral("Saving…") : QStringLiteral("Continue"),
        [this] { runDetached(commit(), this, kTag); }, box);
    m_continue->setObjectName(QStringLiteral("researchConfirmContinue"));
    m_continue->setFixedHeight(research_style::primaryHeight);
    m_continue->setEnabled(!m_committing);
    column->addWidget(m_continue, 0, Qt::AlignRight);
    return box;
}

void ResearchConfirmCard::paintEvent(QPaintEvent *) {}

} // namespace solmek
