/*
 * Runs the research step of onboarding as a set of coroutines over the walker API and one view
 * that is rebuilt from state. On start-up it reads the sections and the walker progress, asks for
 * an identity hint, and only then generates text for each section. Every change goes into the
 * member state first and then through refresh(), which either swaps the whole view or updates the
 * sections in place. Continue commits the sections one after another and hands over to the walker
 * route. Coroutines that touch the page after waiting hold a QPointer to it, because the page can
 * be destroyed while a request is running.
 */
#include "features/onboarding/onboarding_research_page.h"

#include "app/root_scope.h"
#include "data/persona_catalogue.h"
#include "features/onboarding/identity_confirmation_card.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/operates_candidates_card.h"
#include "features/onboarding/pampering_hook_queue.h"
#include "features/onboarding/research_cards.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "platform/router/url_router.h"
#include "platform/text_editing_controller.h"
#include "platform/ui_host.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/http/dio_error_text.h"
#include "services/speech/voice_dictation_controller.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// Passed along with each coroutine launched through start().
const QString kTag = QStringLiteral("OnboardingResearchPage");
const QString kWalker = QStringLiteral("/onboarding/walker");
// Set as the bootstrap error when the walker's current substep is research but the list of
// sections came back empty.
const QString kNoSections = QStringLiteral("No research sections came back for this step.");

// Turns a stored exception into text for the error view by rethrowing it here. The pointer must
// not be null: rethrowing an empty one is undefined, so bootstrap() checks it first. Anything that
// is not a std::exception gets the general sentence.
QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Something went wrong.");
    }
}

} // namespace

// Builds the fixed frame (scrolling column, footer, progress strip, shell) once; the changing
// content is left to rebuild(). The shared text controller is created in the initialiser list
// because the dictation controller below takes it as an argument.
OnboardingResearchPage::OnboardingResearchPage(QWidget *parent, TranscriptionService *dictation)
    : QWidget(parent),
      m_api(this),
      m_freeText(new TextEditingController(QString(), this)),
      m_hooks(new PamperingHookQueue(this))
{
    setObjectName(QStringLiteral("onboardingResearchPage"));
    m_voice = dictation ? new VoiceDictationController(m_freeText, *dictation, this)
                        : new VoiceDictationController(m_freeText, this);
    // Only the mic and the shared box follow the dictation; nothing else is rebuilt.
    connect(m_voice, &VoiceDictationController::changed, this, &OnboardingResearchPage::syncDictation);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("researchBody"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(research_style::columnPadH, research_style::columnPadV, research_style::columnPadH,
                               research_style::columnPadV);
    auto *content = new QWidget(holder);
    content->setMaximumWidth(research_style::maxColumnWidth);
    // The views are put into this column and cleared from it by rebuild(); the scroll area, holder
    // and content widget around it stay for the life of the page.
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    centre->addWidget(content);
    m_scroll->setWidget(holder);
    new ContentFocusGuard(this, content);

    // Continue stays under the column, in view however long the sections grow.
    m_footer = new QWidget;
    m_footer->setObjectName(QStringLiteral("researchFooter"));
    auto *footerCentre = new QHBoxLayout(m_footer);
    footerCentre->setContentsMargins(research_style::columnPadH, AppTheme::space12, research_style::columnPadH,
                                     research_style::columnPadV);
    auto *footerContent = new QWidget(m_footer);
    footerContent->setMaximumWidth(research_style::maxColumnWidth);
    m_footerColumn = new QVBoxLayout(footerContent);
    m_footerColumn->setContentsMargins(0, 0, 0, 0);
    m_footerColumn->setSpacing(0);
    footerCentre->addWidget(footerContent);
    m_footer->hide();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("researchBodyWithFooter"));
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(m_scroll, 1);
    bodyColumn->addWidget(m_footer);

    // Shown once the start-up read brings the progress: no second read of its own.
    m_progress = new OnboardingProgressStrip(0, 0);
    m_progress->hide();
    // Hook texts arrive from loadSection() through the queue and reach the strip here, so sections
    // never write to the strip themselves.
    connect(m_hooks, &PamperingHookQueue::changed, this, [this] { m_progress->setHookText(m_hooks->visibleText()); });

    OnboardingChromeShell::Inputs inputs;
    inputs.child = body;
    inputs.progressStrip = m_progress;
    inputs.ingestionStrip = new IngestionProgressStrip(m_api);
    inputs.showBack = true;
    inputs.onBack = [this] { navigate(kWalker); };
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    // Must come after the column and footer exist, since it fills the one and hides or shows the
    // other. m_loading starts as true, so this first build gives the loading view.
    rebuild();
    // Once the page sits in its window, where the root models can be found.
    QMetaObject::invokeMethod(
        this, [this] { start(bootstrap()); }, Qt::QueuedConnection);
}

// The queue is a child of the page and is deleted by the QObject base after this body, so it still
// exists here and is stopped before the page's own members go.
OnboardingResearchPage::~OnboardingResearchPage() { m_hooks->stop(); }

void OnboardingResearchPage::setClock(PollClock &clock) { m_hooks->setClock(clock); }

// The launch point for coroutines that nobody awaits: bootstrap, each section load, a retry,
// Continue and the mic toggle. Tasks awaited by a caller, such as loadSection() inside
// retrySection(), do not pass through here.
void OnboardingResearchPage::start(QCoro::Task<void> task) { runDetached(std::move(task), this, kTag); }

// Prefers the router found from this widget and falls back to the application-wide host. With
// neither present the call does nothing.
void OnboardingResearchPage::navigate(const QString &location, const QVariant &extra)
{
    if (UrlRouter *router = UrlRouter::of(this)) {
        router->go(location, extra);
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location, extra);
}

// Looks up the role chosen earlier in onboarding. It is empty when there is no root scope or when
// the stored id matches no role; bootstrap() then asks for the sections of "OTHER".
std::optional<QString> OnboardingResearchPage::professionType() const
{
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    if (!scope)
        return std::nullopt;
    const std::optional<PersonaRole> role =
        findRoleById(scope->verticalOnboarding().state().selections.value(QStringLiteral("role")));
    if (!role)
        return std::nullopt;
    return role->professionType;
}

// Empty means the id has no state at all, which differs from loading. onContinue() treats both as
// not yet ready to commit.
std::optional<ResearchSectionState::Status> OnboardingResearchPage::sectionStatus(const QString &id) const
{
    const auto it = m_states.constFind(id);
    if (it == m_states.constEnd())
        return std::nullopt;
    return it->status;
}

bool OnboardingResearchPage::operatesShown() const
{
    // Two parts of the answer come from state and one from the view: candidates that have arrived
    // but cannot be seen yet, for example while the identity card is up, do not count as shown.
    return m_operates && !m_operatesHandled && m_view == View::sections;
}

// Null when the section has no state or its state holds no controller. Callers that need one then
// create it with the page as parent.
TextEditingController *OnboardingResearchPage::controllerOf(const QString &id) const
{
    const auto it = m_states.constFind(id);
    return it == m_states.constEnd() ? nullptr : it->controller;
}

// Reads the edited text back into a list, the reverse of generatedText(). "- Mayor", an empty line
// and "• Co-chair" give "Mayor" and "Co-chair": the whole run of markers and spaces at the start
// of a line goes, while a dash inside it stays. A line holding nothing but markers is dropped.
QStringList OnboardingResearchPage::parseBullets(const QString &text)
{
    static const QRegularExpression markers(QStringLiteral(R"(^[\s•\-*]+)"));
    QStringList picked;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString kept = line;
        kept.remove(markers);
        kept = kept.trimmed();
        if (!kept.isEmpty())
            picked.append(kept);
    }
    return picked;
}

// Two candidates "Mayor" and "Teacher" become "- Mayor" and "- Teacher" on two lines. No
// candidates give an empty string, which parseBullets() turns back into an empty list.
QString OnboardingResearchPage::generatedText(const SubstepGenerateResult &result)
{
    QStringList lines;
    for (const SubstepCandidate &candidate : result.candidates)
        lines.append(QStringLiteral("- ") + candidate.label);
    return lines.join(QLatin1Char('\n'));
}

// While saving, the count is of sections already committed, not the one in progress: with four
// sections the label runs from "Saving 0 of 4…" upwards.
QString OnboardingResearchPage::continueLabel() const
{
    if (!m_saving)
        return QStringLiteral("Continue");
    return QStringLiteral("Saving %1 of %2…").arg(m_savedCount.value_or(0)).arg(m_sections.size());
}

// ---- the work ----

QCoro::Task<void> OnboardingResearchPage::bootstrap()
{
    // Taken before the first suspension. After each wait that is followed by work on the page,
    // this pointer is checked before any member is used.
    QPointer<OnboardingResearchPage> self(this);
    m_loading = true;
    m_bootstrapError.reset();
    // On a retry this replaces the error view with the loading view; on the first run the loading
    // view is already up and nothing is rebuilt.
    refresh();
    std::exception_ptr failure;
    try {
        // QCoro tasks start running when they are created, so both requests are under way before
        // the first co_await and the two waits overlap. No member is used between the two awaits,
        // which is why one check of the page after the second is enough.
        auto list = m_api.listResearchSubsteps(professionType().value_or(QStringLiteral("OTHER")));
        auto read = m_api.getState();
        const QList<ResearchSubstepEntry> sections = co_await std::move(list);
        const WalkerState state = co_await std::move(read);
        if (!self)
            co_return;
        // False as well when the walker reports no current substep; in that case a page with
        // sections stays open.
        const bool researchNow = state.currentSubstep && state.currentSubstep->kind == WalkerSubstepKind::research;
        if (sections.isEmpty()) {
            // The walker would send a research substep straight back here: say so instead.
            if (researchNow) {
                m_bootstrapError = kNoSections;
                m_loading = false;
                refresh();
                co_return;
            }
            // Leaves from the event loop rather than from inside the coroutine. The page is the
            // timer's context object, so the call is dropped if the page is destroyed first.
            // m_loading stays true, which keeps the loading view up until the route changes.
            QTimer::singleShot(0, this, [this] { navigate(kWalker); });
            co_return;
        }
        // The walker is in the middle of some other substep, so this page is not the place to be.
        // With 3 of 8 done and another substep current it leaves; with 8 of 8 done it stays, so
        // finished research can be opened again.
        if (state.currentSubstep && !researchNow && state.progress.completed < state.progress.total) {
            QTimer::singleShot(0, this, [this] { navigate(kWalker); });
            co_return;
        }
        // Built aside and assigned later. Sections that are already ready keep their state and
        // controller, so edited text survives another bootstrap; the rest start as loading,
        // reusing a controller where there is one.
        QHash<QString, ResearchSectionState> next;
        for (const ResearchSubstepEntry &entry : sections) {
            const auto it = m_states.constFind(entry.id);
            if (it != m_states.constEnd() && it->status == ResearchSectionState::Status::ready)
                next.insert(entry.id, *it);
            else
                next.insert(entry.id, ResearchSectionState::loading(controllerOf(entry.id)
                                                                        ? controllerOf(entry.id)
                                                                        : new TextEditingController(QString(), this)));
        }
        // Nothing has been stored in m_sections or m_states yet. If this read throws, m_states is
        // still empty on a first run, and wantedView() needs that to choose the error view.
        auto hintRead = m_api.getIdentityHint();
        const std::optional<IdentityHint> hint = co_await std::move(hintRead);
        if (!self)
            co_return;
        // From here to refresh() there is no suspension, so sections, states, progress and
        // identity flags change together and no view is built from half of them.
        m_sections = sections;
        m_states = next;
        m_progressValue = state.progress;
        m_progress->setProgress(state.progress.completed, state.progress.total);
        m_progress->show();
        m_loading = false;
        m_hint = hint;
        m_identityPending = hint.has_value();
        m_offerChoice = !hint && roleOffersChoice();
        refresh();
        // With a hint or a choice on screen the sections wait: proceedAfterIdentity() or
        // chooseAutomatic() starts them once the user has answered.
        if (!hint && !m_offerChoice)
            loadPendingSections();
    } catch (...) {
        failure = std::current_exception();
    }
    // Also reached when the page is gone, hence both conditions. The text is stored before
    // m_loading is cleared, and the refresh then leads to the error view with its Retry button.
    if (failure && self) {
        m_bootstrapError = failureText(failure);
        m_loading = false;
        refresh();
    }
}

void OnboardingResearchPage::loadPendingSections()
{
    // Each load is started without waiting for the one before, so sections run side by side and
    // may settle in any order. Ready sections are skipped, which keeps their edited text from
    // being overwritten.
    for (const ResearchSubstepEntry &entry : m_sections) {
        if (sectionStatus(entry.id) != ResearchSectionState::Status::ready)
            start(loadSection(entry));
    }
}

// Reached from the identity card directly and at the end of submitContextAndProceed(). The pending
// flag lets the first call through and turns later ones into no-ops, so the sections are not
// requested twice.
void OnboardingResearchPage::proceedAfterIdentity()
{
    if (!m_identityPending)
        return;
    m_identityPending = false;
    m_offerChoice = false;
    refresh();
    loadPendingSections();
}

bool OnboardingResearchPage::roleOffersChoice() const
{
    // No role of the catalogue offers the choice between research and the interview: the
    // sections are researched at once. The card and its actions stay ready for one that does.
    return false;
}

// The same one-time gate as in proceedAfterIdentity(), here for the choice card.
void OnboardingResearchPage::chooseAutomatic()
{
    if (!m_offerChoice)
        return;
    m_offerChoice = false;
    refresh();
    loadPendingSections();
}

// Called on each change of the dictation controller and at the end of buildSections(), because
// freshly built widgets start with the field shown whatever the recording state. In other views
// the mic and field pointers are null and nothing happens.
void OnboardingResearchPage::syncDictation()
{
    if (m_mic)
        m_mic->setState(m_voice->state());
    if (m_freeTextField && m_freeTextGap) {
        // An empty room while it records; the field, with what was dictated into it, after.
        const bool recording = m_voice->state() == TranscriptionState::recording;
        // Exactly one of field and gap should show. Equality means they are the wrong way round:
        // field visible while recording, or hidden while not. Visibility is asked relative to the
        // shared box, so a hidden page does not make the field look hidden.
        if (m_freeTextField->isVisibleTo(m_sharedBox) == recording) {
            m_freeTextField->setVisible(!recording);
            m_freeTextGap->setVisible(recording);
        }
    }
}

// If the patch fails, co_await throws out of this coroutine to the identity card's side,
// proceedAfterIdentity() is not reached, and the identity view stays up with no section started.
QCoro::Task<void> OnboardingResearchPage::submitContextAndProceed(QString text)
{
    QPointer<OnboardingResearchPage> self(this);
    auto patch = m_api.patchResearchContextIdentity(text);
    co_await std::move(patch);
    if (self)
        self->proceedAfterIdentity();
}

QCoro::Task<void> OnboardingResearchPage::loadSection(ResearchSubstepEntry entry)
{
    // Failures are turned into the section's own error state, so one failing section does not stop
    // the others.
    QPointer<OnboardingResearchPage> self(this);
    bool failed = false;
    try {
        auto generate = m_api.generateSubstep(QStringLiteral("research"), entry.id);
        const SubstepGenerateResult result = co_await std::move(generate);
        if (!self)
            co_return;
        const QString text = generatedText(result);
        TextEditingController *controller = controllerOf(entry.id);
        // The existing controller is refilled instead of replaced, so whatever is attached to it
        // keeps working. This overwrites the section's text, which is why a retry loses earlier
        // edits.
        if (controller)
            controller->setText(text);
        else
            controller = new TextEditingController(text, this);
        m_states.insert(entry.id, ResearchSectionState::ready(controller, text, result));
        // The first section to bring a non-empty list of candidates wins; later lists are ignored.
        // With parallel loads that is the first to arrive, not the first in the list.
        if (!m_operates && result.operatesCandidates && !result.operatesCandidates->candidates.isEmpty())
            m_operates = result.operatesCandidates;
        refresh();
        m_hooks->enqueue(result.pamperingHooks);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingResearchPage] section ") + entry.id +
                                  QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        TextEditingController *controller = controllerOf(entry.id);
        // An error state still carries a controller, so the next retry can reuse it.
        m_states.insert(entry.id, ResearchSectionState::error(controller ? controller
                                                                         : new TextEditingController(QString(), this)));
        refresh();
    }
    // Runs after success and failure alike, and after the new state is stored, because it counts
    // from m_states.
    checkFallbackCondition();
}

QCoro::Task<void> OnboardingResearchPage::retrySection(ResearchSubstepEntry entry)
{
    // Puts the section back to loading before the request starts, which makes onContinue() refuse
    // to commit until it has settled. The confirmation is withdrawn too, since the text it applied
    // to is about to be replaced.
    TextEditingController *controller = controllerOf(entry.id);
    m_states.insert(
        entry.id, ResearchSectionState::loading(controller ? controller : new TextEditingController(QString(), this)));
    m_confirmed.remove(entry.id);
    refresh();
    auto load = loadSection(entry);
    co_await std::move(load);
}

// Decides whether the research came back too thin and the interview should be offered. It is
// called after each section settles and counts afresh every time, so the order of arrival does not
// matter.
void OnboardingResearchPage::checkFallbackCondition()
{
    const int n = int(m_sections.size());
    if (n == 0)
        return;
    int settled = 0;
    int errors = 0;
    int defaults = 0;
    for (const ResearchSectionState &state : std::as_const(m_states)) {
        if (state.status == ResearchSectionState::Status::loading)
            continue;
        ++settled;
        if (state.status == ResearchSectionState::Status::error)
            ++errors;
        else if (state.result && state.result->source == QLatin1String("catalog-defaults"))
            ++defaults;
    }
    if (settled == 0)
        return;
    const int ready = settled - errors;
    // Half rounded up: 5 sections give 3, 4 give 2, and 1 gives 1.
    const int half = (n + 1) / 2;
    // With 5 sections, the early rule fires at 3 settled if at least one is ready and every ready
    // one is catalogue defaults, such as 1 error and 2 defaults. Without ready >= 1, three errors
    // alone would pass, as 0 equals 0. One section from another source blocks the early rule; then
    // all 5 must settle, with 3 or more defaults. Five errors also count, but 4 errors and one
    // real result do not.
    const bool thin =
        (settled >= half && ready >= 1 && defaults == ready) || (settled >= n && (defaults >= half || errors == n));
    // The offer is raised once. m_fallbackDismissed is never cleared, so after either button on
    // the card a later retry cannot bring it back.
    if (thin && !m_fallbackDismissed && !m_fallbackShown) {
        m_fallbackShown = true;
        refresh();
    }
}

void OnboardingResearchPage::goToInterview()
{
    // The substep is the same whichever sections were thin, and the interview is told to return to
    // the walker rather than to this page.
    const QVariantMap extra{{QStringLiteral("stepId"), QStringLiteral("research")},
                            {QStringLiteral("substepId"), QStringLiteral("personal_background")},
                            {QStringLiteral("returnTo"), kWalker}};
    navigate(QStringLiteral("/onboarding/research/interview"), extra);
}

QCoro::Task<void> OnboardingResearchPage::onContinue()
{
    // Stops a second press from starting a parallel run of commits.
    if (m_saving)
        co_return;
    // Every section must have settled, as ready or as error. One that is still loading makes the
    // press do nothing.
    for (const ResearchSubstepEntry &entry : std::as_const(m_sections)) {
        const std::optional<ResearchSectionState::Status> status = sectionStatus(entry.id);
        if (!status || *status == ResearchSectionState::Status::loading)
            co_return;
    }
    QPointer<OnboardingResearchPage> self(this);
    m_saving = true;
    m_savedCount = 0;
    m_commitError.reset();
    refresh();
    const QString freeText = m_freeText->text().trimmed();
    // A copy, because the loop below suspends between items and must not depend on the member list
    // staying unchanged.
    const QList<ResearchSubstepEntry> sections = m_sections;
    std::optional<QString> failed;
    QString saving;
    try {
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const ResearchSubstepEntry &entry = sections.at(i);
            // Remembered outside the loop so that the failure message can name the section being
            // saved when the exception came.
            saving = entry.title.isEmpty() ? entry.id : entry.title;
            const ResearchSectionState state = m_states.value(entry.id);
            // A section in error is committed too, with an empty list of picks; it is not skipped.
            const QStringList picked = state.status == ResearchSectionState::Status::ready && state.controller
                                           ? parseBullets(state.controller->text())
                                           : QStringList();
            QJsonObject outputs{{QStringLiteral("pickedCandidates"), QJsonArray::fromStringList(picked)}};
            // The shared note belongs to no single section, so it travels with the first commit
            // only. An empty or blank note is left out altogether.
            if (i == 0 && !freeText.isEmpty())
                outputs.insert(QStringLiteral("freeText"), freeText);
            auto commit = m_api.commitSubstep(outputs, QStringLiteral("research"), entry.id);
            co_await std::move(commit);
            if (!self)
                co_return;
            m_savedCount = int(i + 1);
            refresh();
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingResearchPage] commit failed: ") + QString::fromUtf8(e.what());
        // The server's own words when it gave some, as plain text.
        failed = QStringLiteral("We couldn't save \u201C%1\u201D. %2")
                     .arg(saving, dio::serverMessage(e).value_or(QStringLiteral("Please try again.")));
    }
    if (!self)
        co_return;
    if (failed) {
        // The sections stay as they are; the failure is said above Continue, and the next
        // press commits every section again from the first.
        m_saving = false;
        m_savedCount.reset();
        m_commitError = *failed;
        refresh();
        co_return;
    }
    // m_saving stays set after success, so Continue remains disabled and a further press returns
    // at once while the page is being left.
    navigate(kWalker);
}

// ---- the views ----

OnboardingResearchPage::View OnboardingResearchPage::wantedView() const
{
    // The order of these tests is the priority: loading hides everything else, an error counts
    // only when there are no section states, and the identity question comes before the choice.
    // rebuild() relies on the identity case requiring m_hint, since it dereferences the hint.
    if (m_loading)
        return View::loading;
    if (m_bootstrapError && m_states.isEmpty())
        return View::initError;
    if (m_identityPending && m_hint)
        return View::identity;
    if (m_offerChoice)
        return View::choice;
    return View::sections;
}

void OnboardingResearchPage::refresh()
{
    // A full rebuild happens only when the view changes. While the sections stay on screen their
    // widgets are updated in place, because rebuilding them on each arriving section would throw
    // away the editors the user is typing in.
    if (!m_built || wantedView() != m_view) {
        rebuild();
        return;
    }
    if (m_view == View::sections)
        refreshSections();
}

void OnboardingResearchPage::rebuild()
{
    m_built = true;
    m_view = wantedView();
    // Made before the layouts are cleared, while the old widgets still exist, and kept until the
    // method returns, when the new view is in place.
    const FocusKeeper focus(this, m_column->parentWidget());
    research_ui::clearLayout(m_column);
    research_ui::clearLayout(m_footerColumn);
    // The cards belong to the view being cleared; addSectionCards() fills the map again when the
    // sections view is built.
    m_cards.clear();
    switch (m_view) {
    case View::loading: m_column->addWidget(buildLoading()); break;
    case View::initError: m_column->addWidget(buildInitError()); break;
    case View::identity:
        m_identityCard = new IdentityConfirmationCard(
            *m_hint, [this] { proceedAfterIdentity(); },
            [this](QString text) { return submitContextAndProceed(std::move(text)); });
        m_column->addWidget(m_identityCard);
        break;
    case View::choice:
        m_column->addWidget(new ResearchChoiceCard([this] { chooseAutomatic(); }, [this] { goToInterview(); }));
        break;
    case View::sections: m_column->addWidget(buildSections()); break;
    }
    m_column->addStretch(1);
    m_footer->setVisible(m_view == View::sections);
    // The builders leave labels empty and optional cards hidden, so the first pass over the state
    // has to follow at once.
    if (m_view == View::sections)
        refreshSections();
}

QWidget *OnboardingResearchPage::buildLoading()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("researchLoading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space24, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OnboardingSkeleton(box));
    std::optional<PersonaRole> role;
    // Needs the whole role for its lines, where professionType() gives just one field of it.
    // Without a scope, a known role or any lines, the skeleton stands alone.
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        role = findRoleById(scope->verticalOnboarding().state().selections.value(QStringLiteral("role")));
    if (role && !OnboardingFlavorStrip::linesFor(*role).isEmpty()) {
        column->addSpacing(AppTheme::space20);
        column->addWidget(new OnboardingFlavorStrip(*role, research_style::flavorPeriodMs, box));
    }
    return box;
}

QWidget *OnboardingResearchPage::buildInitError()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("researchInitError"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, research_style::errorPadV, 0, research_style::errorPadV);
    column->setSpacing(0);
    QLabel *heading =
        research_ui::plain(QStringLiteral("We couldn't load your research yet."), research_style::heading(), box);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addSpacing(AppTheme::space8);
    auto *message = new ElidedText(m_bootstrapError.value_or(QString()), research_style::description(),
                                   &AppTheme::txtTertiary, research_style::errorMaxLines, box);
    message->setObjectName(QStringLiteral("researchInitErrorMessage"));
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);
    column->addSpacing(AppTheme::space20);
    auto *retry = new PrimaryButton(
        QStringLiteral("Retry"), [this] { start(bootstrap()); }, box);
    retry->setFixedHeight(research_style::primaryHeight);
    column->addWidget(retry, 0, Qt::AlignCenter);
    return box;
}

QWidget *OnboardingResearchPage::buildSections()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("researchSections"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        research_ui::plain(QStringLiteral("Here's what we found about you"), research_style::qaTitle(), box));
    column->addSpacing(AppTheme::space4);
    QLabel *line = research_ui::plain(
        QStringLiteral("We read up on you so you don't have to type it out. Skim it, remove anything wrong, and add "
                       "what we missed. That is what the engine will work from."),
        research_style::body(), box);
    research_ui::setMuted(line, &AppTheme::txtSecondary);
    column->addWidget(line);

    // These calls run in screen order, as each appends to the same column, except addContinue(),
    // which fills the footer. syncDictation() comes last because it needs the mic, field and gap
    // to exist.
    addSummarySlots(box, column);
    addSectionCards(box, column);
    addSharedNote(box, column);
    addContinue();
    syncDictation();
    return box;
}

// The summary and the operates card bring their own gap above them, so a hidden one leaves
// no room.
void OnboardingResearchPage::addSummarySlots(QWidget *box, QVBoxLayout *column)
{
    auto *summaryBox = new QWidget(box);
    auto *summaryColumn = new QVBoxLayout(summaryBox);
    summaryColumn->setContentsMargins(0, AppTheme::space16, 0, 0);
    m_summary = research_ui::plain(QString(), research_style::description(), summaryBox, true);
    m_summary->setObjectName(QStringLiteral("researchSummary"));
    research_ui::setMuted(m_summary, &AppTheme::txtSecondary);
    summaryColumn->addWidget(m_summary);
    summaryBox->hide();
    column->addWidget(summaryBox);
    m_operatesSlot = new QWidget(box);
    auto *operatesColumn = new QVBoxLayout(m_operatesSlot);
    operatesColumn->setContentsMargins(0, AppTheme::space20, 0, 0);
    m_operatesSlot->hide();
    column->addWidget(m_operatesSlot);
    column->addSpacing(AppTheme::space24);

    auto *fallbackBox = new QWidget(box);
    auto *fallbackColumn = new QVBoxLayout(fallbackBox);
    fallbackColumn->setContentsMargins(0, 0, 0, AppTheme::space20);
    fallbackColumn->addWidget(new ThinFallbackCard(
        [this] {
            // Taking the interview only marks the offer as dismissed; that is enough to hide it,
            // since the card shows while m_fallbackShown is set and m_fallbackDismissed is not.
            m_fallbackDismissed = true;
            refresh();
            goToInterview();
        },
        [this] {
            m_fallbackShown = false;
            m_fallbackDismissed = true;
            refresh();
        },
        fallbackBox));
    m_fallbackCard = fallbackBox;
    m_fallbackCard->hide();
    column->addWidget(m_fallbackCard);
}

void OnboardingResearchPage::addSectionCards(QWidget *box, QVBoxLayout *column)
{
    for (const ResearchSubstepEntry &entry : std::as_const(m_sections)) {
        const QString id = entry.id;
        ResearchSectionCard::Actions actions;
        // The entry and the id are captured by value: the card's callbacks run long after this
        // loop and its reference have gone.
        actions.retry = [this, entry] { start(retrySection(entry)); };
        actions.confirm = [this, id] {
            m_confirmed.insert(id);
            refresh();
        };
        actions.expand = [this, id] {
            m_confirmed.remove(id);
            refresh();
        };
        auto *card = new ResearchSectionCard(entry, std::move(actions), box);
        m_cards.insert(id, card);
        column->addWidget(card);
        column->addSpacing(AppTheme::space20);
    }
}

// The free text across every section, with its mic.
void OnboardingResearchPage::addSharedNote(QWidget *box, QVBoxLayout *column)
{
    column->addSpacing(AppTheme::space4);
    column->addWidget(research_ui::plain(QStringLiteral("Anything we missed across all of the above?"),
                                         research_style::title(), box));
    column->addSpacing(AppTheme::space8);
    auto *sharedBox = new ResearchSurface(false, box);
    sharedBox->setObjectName(QStringLiteral("researchSharedBox"));
    m_sharedBox = sharedBox;
    auto *sharedRow = new QHBoxLayout(sharedBox);
    sharedRow->setContentsMargins(1, 1, research_style::micMarginRight, 1);
    sharedRow->setSpacing(0);
    m_freeTextField =
        research_ui::editor(QStringLiteral("Drop anything that didn't fit a section, or tap the mic to dictate."),
                            research_style::sharedMinLines, research_style::sharedMaxLines, sharedBox);
    m_freeTextField->setObjectName(QStringLiteral("research-page-free-text"));
    m_freeTextField->setAccessibleName(QStringLiteral("Anything we missed across all of the above?"));
    m_freeTextField->setAccessibleDescription(m_freeTextField->placeholderText());
    // The text lives in m_freeText, which the page owns, not in this field. Rebuilding the view
    // therefore does not lose it, and onContinue() reads it from the controller.
    research_ui::bind(m_freeTextField, m_freeText);
    sharedRow->addWidget(m_freeTextField, 1, Qt::AlignBottom);
    // While dictation records: an empty room of the field's height in its place.
    m_freeTextGap = new QWidget(sharedBox);
    m_freeTextGap->setObjectName(QStringLiteral("researchDictationRoom"));
    // Measured once, when the field is built.
    m_freeTextGap->setFixedHeight(m_freeTextField->height());
    m_freeTextGap->hide();
    sharedRow->addWidget(m_freeTextGap, 1, Qt::AlignBottom);
    m_mic = new MicAffordance([this] { start(m_voice->toggle()); }, sharedBox);
    sharedRow->addWidget(m_mic, 0, Qt::AlignBottom);
    column->addWidget(sharedBox);
    column->addSpacing(AppTheme::space24);
}

void OnboardingResearchPage::addContinue()
{
    auto *box = new QWidget(m_footerColumn->parentWidget());
    box->setObjectName(QStringLiteral("researchActions"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_footerColumn->addWidget(box);
    m_commitErrorLabel = research_ui::plain(QString(), research_style::description(), box);
    m_commitErrorLabel->setObjectName(QStringLiteral("researchCommitError"));
    m_commitErrorLabel->setAlignment(Qt::AlignRight);
    research_ui::setMuted(m_commitErrorLabel, &research_ui::errorToken);
    m_commitErrorLabel->hide();
    column->addWidget(m_commitErrorLabel);
    column->addSpacing(AppTheme::space8);
    m_continue = new PrimaryButton(
        QStringLiteral("Continue"), [this] { start(onContinue()); }, box);
    m_continue->setObjectName(QStringLiteral("researchContinue"));
    m_continue->setFixedHeight(research_style::primaryHeight);
    column->addWidget(m_continue, 0, Qt::AlignRight);
}

void OnboardingResearchPage::refreshSections()
{
    // The button is a guarded pointer, so it is null until the sections view has been built and
    // again once its button is deleted; there is nothing to update then.
    if (!m_continue)
        return;
    const FocusKeeper focus(this, m_column->parentWidget());
    // The first summary of a ready section.
    QString summary;
    // Goes by the order of the sections, not of arrival, so the summary can change when an earlier
    // section settles after a later one.
    for (const ResearchSubstepEntry &entry : std::as_const(m_sections)) {
        const ResearchSectionState state = m_states.value(entry.id);
        if (state.status == ResearchSectionState::Status::ready && state.result && state.result->summary &&
            !state.result->summary->trimmed().isEmpty()) {
            summary = state.result->summary->trimmed();
            break;
        }
    }
    if (m_summary->text() != summary) {
        m_summary->setText(summary);
        m_summary->setAccessibleName(summary);
    }
    m_summary->parentWidget()->setVisible(!summary.isEmpty());

    const bool wantOperates = m_operates && !m_operatesHandled;
    auto *operatesColumn = static_cast<QVBoxLayout *>(m_operatesSlot->layout());
    // An empty layout means the card has not been made yet. Building it just once keeps whatever
    // the user has done in it through the refreshes that other sections cause.
    if (wantOperates && operatesColumn->count() == 0) {
        // Used for both of the card's outcomes. Either one marks the candidates as handled, and
        // the refresh then clears the slot and hides it for good, as the flag is never reset.
        const auto handled = [self = QPointer<OnboardingResearchPage>(this)] {
            if (!self)
                return;
            self->m_operatesHandled = true;
            self->refresh();
        };
        operatesColumn->addWidget(new OperatesCandidatesCard(*m_operates, handled, handled, m_operatesSlot));
    } else if (!wantOperates && operatesColumn->count() > 0) {
        research_ui::clearLayout(operatesColumn);
    }
    m_operatesSlot->setVisible(wantOperates);
    m_fallbackCard->setVisible(m_fallbackShown && !m_fallbackDismissed);

    for (const ResearchSubstepEntry &entry : std::as_const(m_sections)) {
        // value() gives a null pointer for an unknown id as well as for a deleted card, so one
        // test covers both.
        if (ResearchSectionCard *card = m_cards.value(entry.id))
            card->setState(m_states.value(entry.id), m_confirmed.contains(entry.id));
    }
    const QString error = m_commitError.value_or(QString());
    m_commitErrorLabel->setText(error);
    m_commitErrorLabel->setAccessibleName(error);
    m_commitErrorLabel->setVisible(m_commitError.has_value());
    m_continue->setText(continueLabel());
    m_continue->setAccessibleName(continueLabel());
    // Only saving disables the button. While sections are still loading it can be pressed, and
    // onContinue() itself turns the press away.
    m_continue->setEnabled(!m_saving);
}

} // namespace solmek
