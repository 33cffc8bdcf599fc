/*
 * Builds the step-by-step onboarding page and keeps its widgets in line with the provider. The
 * page creates the provider at its first show, connects the content to it and only then starts
 * initialize(), so no change signal is missed. Each change signal runs rebuild(), which picks the
 * loading, error or content view and reuses existing widgets where the data allows it. User
 * actions travel the other way: card callbacks and the options menu start detached coroutines that
 * call the provider and show a snack bar on failure. Moves away from the page go through
 * navigate(), which lets the first request through and drops later ones.
 */
#include "features/onboarding/onboarding_page.h"

#include "features/onboarding/onboarding_platform_selection.h"
#include "features/onboarding/onboarding_progress.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/onboarding_step_card.h"
#include "features/onboarding/onboarding_step_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "providers/onboarding_provider.h"
#include "shell/page_top_bar.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/context_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingStepStyle;
using State = OnboardingStepState;

const QString kTag = QStringLiteral("OnboardingPage");
const QString kIntroduction = QStringLiteral("introduction");
const QString kLinkedin = QStringLiteral("linkedin");
const QString kSkipNow = QStringLiteral("skip_now");
const QString kDontShow = QStringLiteral("dont_show");

// The plain text format shows messages from outside, such as the provider's error, literally
// instead of reading them as rich text. The colour comes as a function of the widget, so it is not
// tied to one theme.
QLabel *textLabel(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A glyph in a faint circle of its own colour.
class CircleMark : public QWidget {
public:
    CircleMark(char32_t glyph, QColor tone, int circle, int glyphSize, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_tone(tone), m_glyphSize(glyphSize)
    {
        // With the size fixed, rect() in paintEvent is the square that holds both the circle and
        // the centred glyph.
        setFixedSize(circle, circle);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_tone, Style::faintAlpha));
        p.drawEllipse(QRectF(rect()));
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_glyphSize, AppTheme::toneText(m_tone, this));
    }

private:
    char32_t m_glyph;
    QColor m_tone;
    int m_glyphSize;
};

// The kit's clean card box behind its children.
class CleanCard : public QWidget {
public:
    explicit CleanCard(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        AppTheme::paintDecoration(p, QRectF(rect()), AppTheme::cleanCardDecorationThemed(this));
    }
};

// `inner` centred in a column no wider than the page's.
QWidget *centred(QWidget *inner, QWidget *parent, int top = Style::pagePadding)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(Style::pagePadding, top, Style::pagePadding, Style::pagePadding);
    // Makes the holder the owner of inner, so callers may pass a widget built without a parent.
    // Once the holder is wider than the maximum width, the layout centres inner in the row, as no
    // alignment is set.
    inner->setParent(holder);
    inner->setMaximumWidth(Style::pageMaxWidth);
    row->addWidget(inner);
    return holder;
}

OnboardingChipState chipState(State state)
{
    // There is no default branch, so a compiler with switch warnings on can point out a newly
    // added state. The return below covers only values outside the listed ones.
    switch (state) {
    case State::pending: return OnboardingChipState::pending;
    case State::inProgress: return OnboardingChipState::inProgress;
    case State::completed: return OnboardingChipState::completed;
    case State::failed: return OnboardingChipState::failed;
    case State::skipped: return OnboardingChipState::skipped;
    }
    return OnboardingChipState::pending;
}

// Failed and skipped count as closed just like completed. The fallback search in syncStepArea()
// passes over all three and so stops at the first pending or running step.
bool isClosed(State state) { return state == State::completed || state == State::failed || state == State::skipped; }

QWidget *buildLoadingView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("onboardingLoading"));
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QWidget;
    auto *grid = new QGridLayout(inner);
    grid->setContentsMargins(0, 0, 0, 0);
    // The skeleton and the spinner row share grid cell (0, 0), so they overlap instead of stacking
    // vertically. The overlay is created after the skeleton, which places it above its sibling in
    // the drawing order.
    grid->addWidget(new OnboardingSkeleton(inner), 0, 0, Qt::AlignTop);
    auto *overlay = new QWidget(inner);
    auto *row = new QHBoxLayout(overlay);
    row->setContentsMargins(0, Style::loadingInset, 0, 0);
    row->setSpacing(AppTheme::space8);
    auto *spinner = new CircularLoader(overlay);
    spinner->setFixedSize(Style::loadingSpinner, Style::loadingSpinner);
    // The loader is given a fixed colour, so the tint must be applied once now and again at each
    // theme change. The spinner is the context object of the connection, which ends it when the
    // spinner is destroyed.
    const auto tint = [spinner] { spinner->setColor(AppTheme::txtTertiary(spinner)); };
    tint();
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, spinner, tint);
    row->addWidget(spinner, 0, Qt::AlignVCenter);
    row->addWidget(textLabel(
                       QStringLiteral("Loading onboarding…"), Style::body(),
                       [](const QWidget *w) { return AppTheme::txtTertiary(w); }, overlay),
                   0, Qt::AlignVCenter);
    grid->addWidget(overlay, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    outer->addWidget(centred(inner, view));
    outer->addStretch(1);
    return view;
}

// The card only announces the move. The navigation comes from scheduleSummary(), which looks at
// the overall status and not at whether this card is on screen.
QWidget *buildAllCompleteCard(QWidget *parent)
{
    auto *card = new CleanCard(parent);
    card->setObjectName(QStringLiteral("onboardingAllComplete"));
    auto *column = new QVBoxLayout(card);
    const int pad = AppTheme::space24;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new CircleMark(Glyph::circleCheckBig, Style::green(), Style::doneCircle, Style::doneGlyph, card),
                      0, Qt::AlignHCenter);
    QLabel *title = textLabel(
        QStringLiteral("All steps complete!"), Style::heading(),
        [](const QWidget *w) { return AppTheme::txtPrimary(w); }, card);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel *line = textLabel(
        QStringLiteral("Taking you to your dashboard..."), Style::body(),
        [](const QWidget *w) { return AppTheme::txtSecondary(w); }, card);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    return card;
}

} // namespace

// ---- the content ----

OnboardingPageContent::OnboardingPageContent(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingPageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_options = new GlyphButton(Glyph::ellipsis, QStringLiteral("Onboarding options"));
    m_options->setObjectName(QStringLiteral("onboardingOptions"));
    m_options->setToolTip(QStringLiteral("Onboarding options"));
    connect(m_options, &QAbstractButton::clicked, this, [this] { showOverflowMenu(); });
    layout->addWidget(new PageTopBar(PageTopBar::Options{}, {m_options}, nullptr, this));

    m_stack = new QStackedWidget(this);
    m_loading = buildLoadingView(m_stack);
    m_stack->addWidget(m_loading);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("onboardingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("onboardingColumn"));
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(AppTheme::space16);
    // The stretch must stay the last item. The progress header goes in at index 0 and the step
    // area at count() - 1, just above the stretch: with header and stretch present, count() is 2
    // and a card lands at index 1.
    m_column->addStretch(1);
    auto *holder = centred(column, nullptr);
    holder->setAutoFillBackground(false);
    scroll->setWidget(holder);
    m_contentView = scroll;
    m_stack->addWidget(m_contentView);
    layout->addWidget(m_stack, 1);
    // There is no provider yet, and m_error stays null until syncError() first builds it.
    showView(View::loading);
}

OnboardingStepCard *OnboardingPageContent::stepCard() const { return m_card; }

void OnboardingPageContent::setProvider(OnboardingProvider *provider)
{
    // Cuts the old provider's connections to this widget first, so a replaced provider that is
    // still alive can no longer trigger a rebuild.
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (m_provider)
        connect(m_provider, &OnboardingProvider::changed, this, [this] { rebuild(); });
    // Runs for a null provider as well, which brings the loading view back.
    rebuild();
}

// The order of the tests sets the priority: no provider, then loading, then error, then content.
// An error still held during a reload is therefore covered by the loading view.
void OnboardingPageContent::rebuild()
{
    if (!m_provider) {
        showView(View::loading);
        return;
    }
    // Stands ahead of the early returns below, so a completed onboarding leads to the summary
    // whether the provider is loading, in error or ready.
    const std::optional<OnboardingStatus> &status = m_provider->status();
    if (status && status->overallStatus == OnboardingState::completed)
        scheduleSummary();
    if (m_provider->isLoading()) {
        showView(View::loading);
        return;
    }
    if (const std::optional<QString> &error = m_provider->error()) {
        // Must come before showView(), since the error view may not exist yet.
        syncError(*error);
        showView(View::error);
        return;
    }
    syncContent();
    showView(View::content);
}

void OnboardingPageContent::showView(View view)
{
    // A view that has not been built is null, and the stack then keeps showing its current page.
    QWidget *shown = view == View::loading ? m_loading : view == View::error ? m_error : m_contentView;
    if (shown && m_stack->currentWidget() != shown)
        m_stack->setCurrentWidget(shown);
}

void OnboardingPageContent::syncError(const QString &text)
{
    // An unchanged text keeps the existing view, so repeated notifications do not replace the
    // retry button under the user's pointer.
    if (m_error && text == m_errorText)
        return;
    if (m_error) {
        // removeWidget() takes the page out of the stack without deleting it. Deletion is deferred
        // because a click on Try Again, inside this very view, can start the work that leads to
        // its replacement.
        m_stack->removeWidget(m_error);
        m_error->deleteLater();
    }
    m_errorText = text;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("onboardingError"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(new CircleMark(Glyph::circleAlert, Style::red(), Style::errorCircle, Style::errorGlyph, box), 0,
                      Qt::AlignHCenter);
    QLabel *heading = textLabel(
        QStringLiteral("Something went wrong"), Style::heading(),
        [](const QWidget *w) { return AppTheme::txtPrimary(w); }, box);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel *message = textLabel(
        text, Style::body(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }, box);
    message->setObjectName(QStringLiteral("onboardingErrorText"));
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    auto *retry = new PrimaryButton(
        QStringLiteral("Try Again"),
        [this] {
            // The button can still be on screen after the provider has been destroyed, in which
            // case the QPointer is null and the click does nothing.
            if (m_provider)
                runDetached(m_provider->initialize(), m_provider.data(), kTag);
        },
        box);
    retry->setObjectName(QStringLiteral("onboardingTryAgain"));
    retry->setGlyph(Glyph::refreshCw);
    column->addSpacing(AppTheme::space8);
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // m_error is the holder returned by centred(), not the inner box: the holder is the stack's
    // page and is what must be removed on the next rebuild.
    m_error = centred(box, m_stack);
    m_stack->addWidget(m_error);
}

void OnboardingPageContent::syncContent()
{
    // The chips need both the configuration and the status. The status is dereferenced further
    // down on the strength of this test.
    const bool known = m_provider->config() && m_provider->status();
    if (known) {
        // The key gathers what the header displays: id, title and chip state of each step, then
        // the current step id and the progress, with the character 0x1F after each part but the
        // last. One step "a" titled "Intro" with state value 1, being current at progress 0, gives
        // the parts "a=Intro=1", "a" and "0".
        QList<OnboardingProgressStep> steps;
        QString key;
        for (const OnboardingStep &step : m_provider->steps()) {
            steps.append({step.id, step.title, chipState(m_provider->getStepStatus(step.id).status)});
            key += step.id + QLatin1Char('=') + step.title + QLatin1Char('=') +
                   QString::number(int(steps.last().state)) + QChar(0x1F);
        }
        const std::optional<QString> current = m_provider->status()->currentStepId;
        key += current.value_or(QString()) + QChar(0x1F) + QString::number(m_provider->progress());
        if (!m_progress) {
            m_progress = new OnboardingProgress(steps, m_provider->progress(), current, m_column->parentWidget());
            m_column->insertWidget(0, m_progress);
        } else if (key != m_progressKey) {
            // Only a change rebuilds the chips: a keystroke notifies too.
            m_progress->setState(steps, m_provider->progress(), current);
        }
        // Stored after creation as well as after an update, so the notification that follows the
        // first one compares against what is really shown.
        m_progressKey = key;
    }
    // When configuration or status goes missing the header is hidden, not destroyed, and can
    // reappear without being built again.
    if (m_progress)
        m_progress->setVisible(known);
    syncStepArea();
}

void OnboardingPageContent::clearStepArea()
{
    // Both members are QPointers, so a widget already destroyed elsewhere reads as null and is
    // skipped. The cast gives the two list elements one common type.
    for (QWidget *w : {static_cast<QWidget *>(m_card.data()), m_allComplete.data()}) {
        if (!w)
            continue;
        m_column->removeWidget(w);
        // The old widget leaves the screen and the layout at once, but its deletion waits for the
        // event loop, because a click inside the card may be what led here.
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }
    // deleteLater() has not run yet, so the QPointers would still return the discarded widgets.
    // Without this reset, syncStepArea() could take one of them for the live card.
    m_card = nullptr;
    m_allComplete = nullptr;
}

// Relies on m_provider being set, which rebuild() has tested before it calls syncContent().
void OnboardingPageContent::syncStepArea()
{
    const QList<OnboardingStep> steps = m_provider->steps();
    if (steps.isEmpty()) {
        clearStepArea();
        return;
    }
    std::optional<OnboardingStep> shown = m_provider->currentStep();
    // Without a current step the first open one is shown: for completed, failed, pending, pending
    // it is the third. If each step is closed, shown stays empty and the completion card appears,
    // even when some steps failed or were skipped.
    if (!shown) {
        for (const OnboardingStep &step : steps) {
            if (!isClosed(m_provider->getStepStatus(step.id).status)) {
                shown = step;
                break;
            }
        }
    }
    if (!shown) {
        // Later notifications in the same state keep the card that is already there.
        if (m_allComplete)
            return;
        clearStepArea();
        m_allComplete = buildAllCompleteCard(m_column->parentWidget());
        m_column->insertWidget(m_column->count() - 1, m_allComplete);
        return;
    }

    const OnboardingStep &s = *shown;
    const StepStatus &st = m_provider->getStepStatus(s.id);
    OnboardingStepCard::Inputs inputs;
    inputs.step = s;
    inputs.status = st;
    inputs.isSubmitting = m_provider->isSubmitting();
    // The callbacks capture this copy of the id, since s refers to a local variable that is gone
    // by the time the user clicks.
    const QString id = s.id;
    // Each callback is filled in only when its action applies: input is required, skipping is
    // allowed, or the step has failed. Otherwise it stays an empty function.
    if (s.requiresUserInput)
        inputs.onSubmit = [this, id](const QString &text) { runDetached(handleSubmitInput(id, text), this, kTag); };
    if (s.canSkip)
        inputs.onSkip = [this, id] { runDetached(handleSkip(id), this, kTag); };
    if (st.status == State::failed)
        inputs.onRetry = [this, id] { runDetached(handleRetry(id), this, kTag); };
    if (id == kIntroduction) {
        // Handed over as a factory, so building the inputs again on each notification does not
        // create a new selection widget here.
        inputs.extraContent = [this]() -> QWidget * { return new OnboardingPlatformSelection(m_provider); };
        inputs.initialValue = m_provider->initialIntroduction();
        const std::optional<QString> &name = m_provider->linkedinUsername();
        // Submitting is held back only when LinkedIn is chosen without a usable name. A name of
        // two blanks gives false with LinkedIn among the platforms and true without it.
        inputs.canSubmit =
            !(m_provider->onboardingPlatforms().contains(kLinkedin) && (!name || name->trimmed().isEmpty()));
    }

    // The same step keeps its card widget and just receives fresh inputs; a different id replaces
    // the card.
    if (m_card && m_card->inputs().step.id == id) {
        m_card->setInputs(std::move(inputs));
        return;
    }
    clearStepArea();
    m_card = new OnboardingStepCard(std::move(inputs), m_column->parentWidget());
    m_column->insertWidget(m_column->count() - 1, m_card);
}

void OnboardingPageContent::scheduleSummary()
{
    // Once, after the frame: rebuilds in the completed state ask for nothing more.
    if (m_summaryScheduled)
        return;
    m_summaryScheduled = true;
    // The zero timer runs on a later pass of the event loop, so the navigation does not start
    // inside the provider's change signal. By then the user may have left through the menu, hence
    // the new test of m_left.
    QTimer::singleShot(0, this, [this] {
        if (!m_left)
            navigate(QStringLiteral("/onboarding/summary"));
    });
}

void OnboardingPageContent::navigate(const QString &location)
{
    if (m_left)
        return;
    // Set before the navigation starts, and nothing in this class clears it. After "Skip for now",
    // a summary move still waiting in the timer finds it true and does nothing.
    m_left = true;
    runDetached(ContextUtils::safeNavigate(this, location), this, kTag);
}

void OnboardingPageContent::toast(const QString &fallback)
{
    // The provider's own error text wins over the fallback, which is used when there is no error
    // or no provider.
    const std::optional<QString> error = m_provider ? m_provider->error() : std::nullopt;
    ContextUtils::safeShowSnackBar(this, error.value_or(fallback));
}

// The arguments are taken by value because the coroutine frame must own them across the
// suspension; a reference could dangle after the click handler returns.
QCoro::Task<void> OnboardingPageContent::handleSubmitInput(QString stepId, QString input)
{
    if (!m_provider)
        co_return;
    // The page can be destroyed while the request is running. After the await, self is tested
    // before a member is touched.
    QPointer<OnboardingPageContent> self(this);
    OrderedJson data = OrderedJson::object();
    // The introduction step sends the text as "introduction" along with the chosen platforms and,
    // if not empty, the LinkedIn username. Any other step sends just {"input": text}.
    if (stepId == kIntroduction) {
        data.insert(QStringLiteral("introduction"), input)
            .insert(QStringLiteral("onboardingPlatforms"),
                    QJsonArray::fromStringList(m_provider->onboardingPlatforms()));
        // Sent as typed, also when LinkedIn is no longer chosen.
        const std::optional<QString> &name = m_provider->linkedinUsername();
        if (name && !name->isEmpty())
            data.insert(QStringLiteral("linkedinUsername"), *name);
    } else {
        data.insert(QStringLiteral("input"), input);
    }
    auto submit = m_provider->submitStep(stepId, data);
    const bool accepted = co_await std::move(submit);
    if (self && !accepted)
        toast(QStringLiteral("Failed to submit"));
}

QCoro::Task<void> OnboardingPageContent::handleSkip(QString stepId)
{
    if (!m_provider)
        co_return;
    QPointer<OnboardingPageContent> self(this);
    auto skip = m_provider->skipStep(stepId);
    const bool done = co_await std::move(skip);
    // Success needs no handling here, because the step area follows the provider's change signal.
    if (self && !done)
        toast(QStringLiteral("Failed to skip step"));
}

// Reached only from cards whose step had failed when their inputs were built, since syncStepArea()
// sets onRetry for that state alone.
QCoro::Task<void> OnboardingPageContent::handleRetry(QString stepId)
{
    if (!m_provider)
        co_return;
    QPointer<OnboardingPageContent> self(this);
    auto retry = m_provider->retryStep(stepId);
    const bool done = co_await std::move(retry);
    if (self && !done)
        toast(QStringLiteral("Failed to retry step"));
}

void OnboardingPageContent::showOverflowMenu()
{
    ElegantPopupItem skipNow;
    skipNow.value = kSkipNow;
    skipNow.label = QStringLiteral("Skip for now");
    skipNow.icon = Glyph::skipForward;
    ElegantPopupItem dontShow;
    dontShow.value = kDontShow;
    dontShow.label = QStringLiteral("Don't show again");
    dontShow.icon = Glyph::eyeOff;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    // The choice arrives later through a callback, when this widget may be gone, so the callback
    // holds a guarded pointer instead of a raw one.
    QPointer<OnboardingPageContent> self(this);
    showElegantPopup(m_options, {skipNow, dontShow}, std::function<void(const QVariant &)>([self](const QVariant &v) {
                         if (!self)
                             return;
                         const QString value = v.toString();
                         // "Skip for now" just leaves and tells the provider nothing, while "Don't
                         // show again" first has the onboarding completed. Any other value changes
                         // nothing.
                         if (value == kSkipNow)
                             self->navigate(RoleBasedNavigation::homeForBreakpoint(self));
                         else if (value == kDontShow)
                             runDetached(self->dontShowAgain(), self, kTag);
                     }),
                     options);
}

QCoro::Task<void> OnboardingPageContent::dontShowAgain()
{
    if (!m_provider)
        co_return;
    QPointer<OnboardingPageContent> self(this);
    auto complete = m_provider->completeOnboarding();
    const bool done = co_await std::move(complete);
    if (!self)
        co_return;
    // The page is left only after the provider reports success; on failure the user stays here and
    // sees the message.
    if (done)
        navigate(RoleBasedNavigation::homeForBreakpoint(this));
    else
        toast(QStringLiteral("Failed to complete onboarding"));
}

// ---- the page ----

OnboardingPage::OnboardingPage(QWidget *parent) : QWidget(parent), m_clock(&PollClock::system())
{
    setObjectName(QStringLiteral("onboardingPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new OnboardingPageContent(this);
    layout->addWidget(m_content);
}

OnboardingPage::~OnboardingPage()
{
    // The provider is a child of the page, and Qt deletes children after this destructor body has
    // run, so it is still alive for dispose(). The QPointer covers a provider deleted earlier.
    if (m_provider)
        m_provider->dispose();
}

OnboardingProvider *OnboardingPage::provider() const { return m_provider; }

// The clock is not owned and must stay alive as long as it is in use. It is read once, when
// showEvent() creates the provider, so a later call does not reach that provider.
void OnboardingPage::setClock(PollClock &clock) { m_clock = &clock; }

void OnboardingPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A page that is hidden and shown again gets another show event; it keeps its provider and
    // does not initialize a second time.
    if (m_provider)
        return;
    m_provider = new OnboardingProvider(m_clock, this);
    m_content->setProvider(m_provider);
    runDetached(m_provider->initialize(), m_provider.data(), kTag);
}

void OnboardingPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
