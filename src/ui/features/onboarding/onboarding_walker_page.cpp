/*
 * Runs the server-driven onboarding: reads the current state, shows the one substep it names,
 * sends the answer and reads the state again. The coroutines share m_state, m_loading, m_error and
 * the pending reviews; they set these first and then call rebuild(), which replaces the body with
 * whatever buildBody() picks from them. Some substeps send the user to a route of their own, and
 * when no substep is left the page reports completion and leaves. The page can be destroyed during
 * a request, so each coroutine checks a QPointer to itself before touching members again.
 */
#include "features/onboarding/onboarding_walker_page.h"

#include "app/root_scope.h"
#include "data/persona_catalogue.h"
#include "features/onboarding/category_review_panel.h"
#include "features/onboarding/ingestion_progress_strip.h"
#include "features/onboarding/onboarding_finish_style.h"
#include "features/onboarding/onboarding_flavor_strip.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/research_confirm_card.h"
#include "features/onboarding/substeps/substep_renderer_registry.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/text_color.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "providers/vertical_onboarding_provider.h"
#include "shell/onboarding_chrome_shell.h"
#include "shell/page_top_bar.h"
#include "theme/app_theme.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("OnboardingWalker");
// Shown by buildError() above a Retry button that reads the state again; it does not resend the
// answer.
const QString kCommitFailed = QStringLiteral("Could not save your changes. Tap Retry to try again.");
constexpr int kFlavorPeriodMs = 4000;
constexpr int kMargin = 24;

// Rethrows the stored exception to get at its type and message. The pointer must not be null, as
// std::rethrow_exception has undefined behaviour then; refreshState() checks it before calling.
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

// Identifies a substep by both ids, since a substep id is only looked at within its module: module
// "a" and substep "b" give "a/b". The kept card's key adds the answer type to this.
QString keyOf(const WalkerCurrentSubstep &substep) { return substep.moduleId + QLatin1Char('/') + substep.substepId; }

QLabel *plain(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Titles and descriptions come with the walker state, so they are shown literally; with Qt's
    // automatic detection, text that looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(style.font());
    label->setAccessibleName(text);
    return label;
}

using Finish = OnboardingFinishStyle;

// Like plain(), but the colour is handed over as a function instead of a fixed value.
ElegantSurfaceLabel *viewText(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                              QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

// A meta substep without a page of its own: a clean card that leads on.
class IntroExplainer : public QWidget {
public:
    IntroExplainer(const QString &title, std::function<void()> onGo, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("introExplainer"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(Finish::introPadding, Finish::introPadding, Finish::introPadding,
                                   Finish::introPadding);
        column->setSpacing(0);
        auto *heading = viewText(title, Finish::introTitle(), &AppTheme::txtPrimary, this);
        heading->setObjectName(QStringLiteral("introTitle"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(viewText(QStringLiteral("We've got the basics from your earlier selections. Tap below and "
                                                  "we'll move on to what we've found about you."),
                                   Finish::introBody(), &AppTheme::txtSecondary, this));
        column->addSpacing(AppTheme::space24);
        auto *go = new PrimaryButton(QStringLiteral("Let's go"), std::move(onGo), this);
        go->setObjectName(QStringLiteral("introGoButton"));
        column->addWidget(go, 0, Qt::AlignRight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        BoxDecoration box = AppTheme::cleanCardDecorationThemed(this);
        box.shadows.clear();
        AppTheme::paintDecoration(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), box);
    }
};

// A substep this build cannot answer: say so and let the user skip it.
class UnknownSubstepBanner : public QWidget {
public:
    UnknownSubstepBanner(std::function<void()> onSkip, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("unknownSubstepBanner"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(Finish::bannerPadding, Finish::bannerPadding, Finish::bannerPadding,
                                   Finish::bannerPadding);
        column->setSpacing(0);
        column->addWidget(
            viewText(QStringLiteral("This step needs an update."), Finish::bannerTitle(), &AppTheme::txtPrimary, this));
        column->addSpacing(AppTheme::space4);
        column->addWidget(viewText(QStringLiteral("Skip it for now and carry on. Nothing important is lost."),
                                   Finish::bannerBody(), &AppTheme::txtSecondary, this));
        column->addSpacing(AppTheme::space16);
        column->addWidget(new PrimaryButton(QStringLiteral("Skip for now"), std::move(onSkip), this), 0, Qt::AlignLeft);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Finish::bannerBorder(), 1));
        p.setBrush(Finish::bannerFill());
        // The 1 px pen is centred on the outline, so the half-pixel inset keeps the whole stroke
        // inside the widget: at a width of 100 the side strokes cover 0 to 1 and 99 to 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Finish::bannerRadius, Finish::bannerRadius);
    }
};

} // namespace

OnboardingWalkerPage::OnboardingWalkerPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingWalkerPage"));
    setProperty("refusesPop", true);
    // Takes the back keys when clicked; not a Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("walkerBody"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    m_content = new QWidget(holder);
    m_content->setMaximumWidth(maxBodyWidth);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    centre->addWidget(m_content);
    m_scroll->setWidget(holder);
    new ContentFocusGuard(this, m_content);

    // There are no counts before the first read, so the strip starts at 0 of 0 and stays hidden
    // until refreshState() fills it in.
    m_progress = new OnboardingProgressStrip(0, 0);
    m_progress->hide();
    m_ingestion = new IngestionProgressStrip(m_api);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = m_scroll;
    inputs.progressStrip = m_progress;
    inputs.ingestionStrip = m_ingestion;
    inputs.showBack = true;
    inputs.onBack = [this] { handleBack(); };
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    // No state has been read yet, so this first pass puts up the loading view; the body would
    // otherwise stay empty until the queued read below begins.
    rebuild();
    // Once the page sits in its window, where the root models can be found.
    QMetaObject::invokeMethod(
        this, [this] { start(refreshState()); }, Qt::QueuedConnection);
}

// Entry point for coroutines launched from ordinary code such as button callbacks and key
// handling. Inside a coroutine the next one is awaited directly, so its steps stay in order.
void OnboardingWalkerPage::start(QCoro::Task<void> task) { runDetached(std::move(task), this, kTag); }

// Returns the route of a substep that has a page of its own, or nothing when the walker shows it
// itself. Research has one fixed route whatever its module; a meta substep is looked up by module
// id, not substep id. refreshState() uses the result to navigate and renderSubstep() to choose a
// placeholder, so a new entry in the table changes both.
std::optional<QString> OnboardingWalkerPage::routeForOffloadSubstep(const WalkerCurrentSubstep &substep)
{
    if (substep.kind == WalkerSubstepKind::research)
        return QStringLiteral("/onboarding/research");
    if (substep.kind != WalkerSubstepKind::meta)
        return std::nullopt;
    // The path is not always the module id: "goal-proposal" leads to "/onboarding/goals". Do not
    // derive one from the other.
    static const QHash<QString, QString> routes{
        {QStringLiteral("module-picker"), QStringLiteral("/onboarding/module-picker")},
        {QStringLiteral("team-invites"), QStringLiteral("/onboarding/team-invites")},
        {QStringLiteral("connect"), QStringLiteral("/onboarding/connect")},
        {QStringLiteral("achievement-proposal"), QStringLiteral("/onboarding/achievement-proposal")},
        {QStringLiteral("conditional-connect"), QStringLiteral("/onboarding/conditional-connect")},
        {QStringLiteral("footprint"), QStringLiteral("/onboarding/footprint")},
        {QStringLiteral("subjects"), QStringLiteral("/onboarding/subjects")},
        {QStringLiteral("goal-proposal"), QStringLiteral("/onboarding/goals")},
        {QStringLiteral("strategize"), QStringLiteral("/onboarding/strategize")},
        {QStringLiteral("connection-plan"), QStringLiteral("/onboarding/connection-plan")},
        {QStringLiteral("watch-plan"), QStringLiteral("/onboarding/watch-plan")},
        {QStringLiteral("plan-sheets"), QStringLiteral("/onboarding/plan-sheets")},
        {QStringLiteral("review-plan"), QStringLiteral("/onboarding/review-plan")},
        {QStringLiteral("rules-plan"), QStringLiteral("/onboarding/rules-plan")},
        {QStringLiteral("brand-kit"), QStringLiteral("/onboarding/brand-kit")},
    };
    // A meta module without an entry is no error: renderSubstep() gives it the intro card.
    const auto it = routes.constFind(substep.moduleId);
    if (it == routes.constEnd())
        return std::nullopt;
    return *it;
}

void OnboardingWalkerPage::navigate(const QString &location, const QVariant &extra)
{
    if (UrlRouter *router = UrlRouter::of(this)) {
        router->go(location, extra);
        return;
    }
    if (UiHost *host = UiHost::instance())
        host->go(location, extra);
}

// Reads the state and shows the result; the other flows end here, so the server decides which
// substep comes next. A failure of any type ends in the error view, and a success replaces m_state
// as a whole.
QCoro::Task<void> OnboardingWalkerPage::refreshState()
{
    QPointer<OnboardingWalkerPage> self(this);
    m_loading = true;
    // Cleared before rebuild(), because buildBody() looks at the error first and would keep
    // showing the old one instead of the loading view.
    m_error.reset();
    rebuild();
    std::exception_ptr failure;
    try {
        auto read = m_api.getState();
        WalkerState state = co_await std::move(read);
        if (!self)
            co_return;
        m_state = state;
        m_loading = false;
        // goBack() hides the back button when there is nothing earlier; each successful read
        // offers it again.
        m_canGoBack = true;
        m_progress->setProgress(state.progress.completed, state.progress.total);
        m_progress->show();
        if (m_shell->topBar())
            m_shell->topBar()->setShowBack(true);
        // No current substep means the onboarding is finished. buildBody() shows the loading view
        // in that case too, so the user sees it while the completion is being posted.
        if (!state.currentSubstep) {
            rebuild();
            auto completion = routeToComplete();
            co_await std::move(completion);
            co_return;
        }
        if (const std::optional<QString> route = routeForOffloadSubstep(*state.currentSubstep)) {
            const QString location = *route;
            // Navigation waits for the next event loop turn, so the rebuild() below finishes
            // first. Passing this as the timer's context drops the call if the page is destroyed
            // before then.
            QTimer::singleShot(0, this, [this, location] { navigate(location); });
        }
        rebuild();
    } catch (...) {
        failure = std::current_exception();
    }
    // The request may also fail after the page is gone; then there is nobody to tell and no member
    // may be touched.
    if (failure && self) {
        m_error = failureText(failure);
        m_loading = false;
        rebuild();
    }
}

// Saves an answer or a skip for the current substep. On success it goes on to the category reviews
// in the reply, or to the next state when there are none. On failure it keeps the answered card
// and shows the error view.
QCoro::Task<void> OnboardingWalkerPage::handleCommit(SubstepResult result)
{
    if (!m_state || !m_state->currentSubstep)
        co_return;
    QPointer<OnboardingWalkerPage> self(this);
    // A copy, because m_state may be replaced while the request is pending, and the key of a
    // failed save must still name the substep that was answered.
    const WalkerCurrentSubstep substep = *m_state->currentSubstep;
    // Held aside while saving: a failed save hands it back with the answer in it.
    QPointer<QWidget> answered = m_card;
    // The card sits inside the body that rebuild() is about to delete, and would be destroyed with
    // it. Making it a child of the page takes it out of that tree; it has to be hidden first, or
    // it would be seen on top of the page. It is null when the skip came from the unknown-substep
    // banner.
    if (answered) {
        answered->hide();
        answered->setParent(this);
    }
    m_loading = true;
    rebuild();
    QJsonObject reply;
    bool failed = false;
    try {
        auto commit = m_api.commitSubstep(result.wireOutputs(), substep.moduleId, substep.substepId);
        reply = co_await std::move(commit);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalker] commit failed: ") + QString::fromUtf8(e.what());
        failed = true;
    }
    if (!self)
        co_return;
    if (failed) {
        // Not sent again: Retry re-reads; when the server asks the same substep, the card comes
        // back as the person left it.
        if (m_keptCard && m_keptCard != answered)
            m_keptCard->deleteLater();
        m_keptCard = answered;
        // m_cardType still describes the answered card here: rebuild() clears m_card but leaves
        // the type alone.
        m_keptFor = keyOf(substep) + QLatin1Char('/') + m_cardType;
        if (auto *card = qobject_cast<SubstepCard *>(answered.data()))
            card->rearm();
        m_loading = false;
        m_error = kCommitFailed;
        rebuild();
        co_return;
    }
    // The card now belongs to the page rather than the body, so rebuild() no longer reaches it and
    // it must be released here.
    if (answered)
        answered->deleteLater();
    const QList<PendingCategoryReview> reviews = extractPendingCategoryReviews(reply);
    if (reviews.isEmpty()) {
        auto read = refreshState();
        co_await std::move(read);
        co_return;
    }
    // m_state is left as it was, so buildBody() still finds a current substep, keeps its title and
    // lets renderSubstep() put the review panel below it. The loading flag has to be cleared for
    // that, as it takes precedence.
    m_loading = false;
    m_pendingCategoryReviews = reviews;
    rebuild();
}

void OnboardingWalkerPage::onCategoryReviewComplete()
{
    // Cleared before the read: renderSubstep() checks the reviews before the substep's kind, so a
    // leftover list would cover the next substep with the old panel.
    m_pendingCategoryReviews.clear();
    start(refreshState());
}

// Ignored while a request has the page in its loading state. It returns false either way, since
// the step back is asked of the server and the page itself is not closed by it.
bool OnboardingWalkerPage::handleBack()
{
    if (!m_loading)
        start(goBack());
    return false;
}

// Asks the server to step back. Both a move and a failure lead to a fresh read, which shows where
// the server really stands. Only a clear "did not move" leaves the substep in place and hides the
// back button.
QCoro::Task<void> OnboardingWalkerPage::goBack()
{
    QPointer<OnboardingWalkerPage> self(this);
    bool moved = false;
    bool failed = false;
    try {
        auto back = m_api.goBack();
        moved = co_await std::move(back);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalker] back failed: ") + QString::fromUtf8(e.what());
        failed = true;
    }
    if (!self)
        co_return;
    if (moved || failed) {
        auto read = refreshState();
        co_await std::move(read);
        co_return;
    }
    m_canGoBack = false;
    if (m_shell->topBar())
        m_shell->topBar()->setShowBack(false);
}

QCoro::Task<void> OnboardingWalkerPage::markIntroCompleteAndRefresh()
{
    // A second quick press finds the loading view and marks nothing again.
    if (m_loading)
        co_return;
    QPointer<OnboardingWalkerPage> self(this);
    m_loading = true;
    rebuild();
    try {
        auto mark = m_api.markIntroComplete();
        co_await std::move(mark);
    } catch (const std::exception &e) {
        // A failed mark is only logged. The read that follows shows the intro again or moves on,
        // depending on what the server has recorded.
        qDebug().noquote() << QStringLiteral("[OnboardingWalker] markIntroComplete failed: ") +
                                  QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    auto read = refreshState();
    co_await std::move(read);
}

// Posts the completion and leaves for the final page. A failed post does not hold the user back:
// the route is the same, only without the completion data as its extra.
QCoro::Task<void> OnboardingWalkerPage::routeToComplete()
{
    QPointer<OnboardingWalkerPage> self(this);
    std::optional<WalkerCompletion> completion;
    try {
        auto post = m_api.complete();
        completion = co_await std::move(post);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalker] complete failed: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    const QString location = QStringLiteral("/onboarding/complete");
    if (completion)
        navigate(location, QVariant::fromValue(*completion));
    else
        navigate(location);
}

void OnboardingWalkerPage::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Alt: Ctrl+Alt+Left falls through to QWidget like other keys.
    if (event->key() == Qt::Key_Back || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        handleBack();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Replaces the whole body from the current fields, so callers set them before calling. It often
// runs inside a click on one of the widgets it removes, such as Retry, which starts refreshState()
// at once. That is why the widgets go through deleteLater(): deleting directly would destroy the
// button during its own handler.
void OnboardingWalkerPage::rebuild()
{
    const FocusKeeper focus(this, m_column->parentWidget());
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden at once: it lives until the next turn and must not take the focus back.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands the layout item to the caller. The stretch at the end is an item without
        // a widget, so only the item itself is freed for it.
        delete item;
    }
    // The old card goes with the old body; renderSubstep() sets the pointer again only if it puts
    // up an answer card.
    m_card = nullptr;
    m_column->addWidget(buildBody());
    m_column->addStretch(1);
}

QWidget *OnboardingWalkerPage::buildError()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("walkerError"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(AppTheme::space8);
    auto *heading = plain(QStringLiteral("Something stalled."), AppTheme::headlineSmall(), box);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *message = plain(m_error.value_or(QString()), AppTheme::labelSmall(), box);
    message->setObjectName(QStringLiteral("walkerErrorMessage"));
    message->setAlignment(Qt::AlignCenter);
    setPaletteColor(message, QPalette::WindowText, &AppTheme::txtSecondary);
    column->addWidget(message);
    column->addWidget(new TextActionButton(
                          QStringLiteral("Retry"), [this] { start(refreshState()); }, box),
                      0, Qt::AlignCenter);
    return box;
}

QWidget *OnboardingWalkerPage::buildLoading()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("walkerLoading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(new OnboardingSkeleton(box));
    std::optional<PersonaRole> role;
    // The scope can be absent, as in the first build from the constructor, before the page sits in
    // its window. The skeleton then stands alone, as it does when no role was selected or the role
    // has no lines.
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this)) {
        role = findRoleById(scope->verticalOnboarding().state().selections.value(QStringLiteral("role")));
    }
    if (role && !OnboardingFlavorStrip::linesFor(*role).isEmpty()) {
        column->addSpacing(Finish::flavorGap);
        column->addWidget(new OnboardingFlavorStrip(
            *role, kFlavorPeriodMs,
            QMargins(Finish::flavorPadX, Finish::flavorPadY, Finish::flavorPadX, Finish::flavorPadY), box));
    }
    column->addStretch(1);
    return box;
}

// Picks the view in a fixed order: an error wins over loading, and loading over the substep. A
// failed save relies on this, because m_state still holds a substep then.
QWidget *OnboardingWalkerPage::buildBody()
{
    if (m_error)
        return buildError();
    if (!m_state || m_loading || !m_state->currentSubstep)
        return buildLoading();
    const WalkerCurrentSubstep &substep = *m_state->currentSubstep;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("walkerSubstep"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (substep.title) {
        auto *title = plain(*substep.title, AppTheme::headlineLarge(), box);
        title->setObjectName(QStringLiteral("walkerSubstepTitle"));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        column->addSpacing(AppTheme::space8);
    }
    if (substep.description && !substep.description->isEmpty()) {
        auto *description = plain(*substep.description, AppTheme::bodyMedium(), box);
        description->setAlignment(Qt::AlignCenter);
        setPaletteColor(description, QPalette::WindowText, &AppTheme::txtSecondary);
        column->addWidget(description);
        column->addSpacing(AppTheme::space24);
    } else {
        // Without a description the gap to the answer area is 16 after the title's own spacing, in
        // place of the 24 that follows a description.
        column->addSpacing(AppTheme::space16);
    }
    column->addWidget(renderSubstep(substep));
    return box;
}

// Chooses the widget for the substep; it is returned without a lasting parent and buildBody()'s
// layout adopts it. The order matters: pending reviews come before any kind, then research and
// meta, and only what remains is treated as an answer card.
QWidget *OnboardingWalkerPage::renderSubstep(const WalkerCurrentSubstep &substep)
{
    if (!m_pendingCategoryReviews.isEmpty())
        return new CategoryReviewPanel(m_pendingCategoryReviews, [this] { onCategoryReviewComplete(); });
    // Research gets a working card here although refreshState() also schedules its route; an
    // offloaded meta substep below shows just a skeleton until the navigation happens.
    if (substep.kind == WalkerSubstepKind::research)
        return new ResearchConfirmCard(substep.moduleId, substep.substepId,
                                       substep.title.value_or(QStringLiteral("Tell us about you")), substep.description,
                                       [this] { start(refreshState()); });
    if (substep.kind == WalkerSubstepKind::meta) {
        if (routeForOffloadSubstep(substep))
            return new OnboardingSkeleton;
        return new IntroExplainer(
            substep.title.value_or(QStringLiteral("Introduction")), [this] { start(markIntroCompleteAndRefresh()); },
            nullptr);
    }
    QJsonObject config = substep.config;
    QString answerType = substep.answerType;
    // The settings may be wrapped one level deeper. {"config": {"answerType": "x", "max": 3}} is
    // reduced to the inner object, so fields beside the wrapper are dropped, and "x" replaces the
    // substep's own answer type. An inner type that is absent, empty or no string leaves the outer
    // one in force.
    const QJsonValue inner = config.value(QLatin1String("config"));
    if (inner.isObject()) {
        config = inner.toObject();
        const QJsonValue innerType = config.value(QLatin1String("answerType"));
        if (innerType.isString() && !innerType.toString().isEmpty())
            answerType = innerType.toString();
    }
    // A skip is saved like an answer, so it takes the same path through failure, reviews and the
    // next read.
    const auto skip = [this] { start(handleCommit(SubstepResult::skipped())); };
    // The text type only fills the field until the next statement sets the real one; if that
    // throws, the descriptor is not used.
    SubstepDescriptor descriptor{substep.moduleId, substep.substepId, SubstepAnswerType::text, config};
    try {
        descriptor.answerType = substepAnswerTypeFromWire(answerType);
    } catch (const UnknownAnswerTypeError &) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalker] Unknown answerType \"") + answerType +
                                  QStringLiteral("\" (module=") + substep.moduleId + QStringLiteral(", substep=") +
                                  substep.substepId +
                                  QStringLiteral("). Add it to SubstepAnswerType + SubstepRendererRegistry.");
        return new UnknownSubstepBanner(skip, nullptr);
    }
    // A card left from a failed save gets one chance: the pointer is cleared first, then the card
    // is reused if module, substep and answer type all match, or deleted if the server now asks
    // something else.
    if (m_keptCard) {
        QWidget *kept = m_keptCard;
        m_keptCard = nullptr;
        if (m_keptFor == keyOf(substep) + QLatin1Char('/') + toWire(descriptor.answerType)) {
            // It was hidden explicitly in handleCommit(), and Qt does not show such a child along
            // with its parent, so it needs its own show().
            kept->show();
            m_card = kept;
            m_cardType = toWire(descriptor.answerType);
            return kept;
        }
        kept->deleteLater();
    }
    SubstepRendererRegistry::Built built = SubstepRendererRegistry::build(
        descriptor, [this](const SubstepResult &result) { start(handleCommit(result)); });
    if (built.error) {
        qDebug().noquote() << QStringLiteral("[OnboardingWalker] ") + *built.error;
        return new UnknownSubstepBanner(skip, nullptr);
    }
    // Remembered for handleCommit(), which saves the card from the next rebuild() and builds the
    // kept key from the type.
    m_card = built.card;
    m_cardType = toWire(descriptor.answerType);
    return built.card;
}

} // namespace solmek
