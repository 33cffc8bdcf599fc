#include "features/onboarding_plan/onboarding_strategize_page.h"

#include "features/onboarding/api.h"
#include "features/onboarding_plan/active_goal_label.h"
#include "features/onboarding_plan/embedded_setup_session_canvas.h"
#include "features/onboarding_plan/goal_dots_row.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "features/onboarding_plan/strategize_bodies.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"
#include "view_models/goal_session_controller.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingStrategizeStyle;
using State = GoalSessionController::State;
using namespace proposal_parts;
const QString kTag = QStringLiteral("OnboardingStrategizePage");
const QString kWalker = QStringLiteral("/onboarding/walker");

void replaceIn(QVBoxLayout *slot, QWidget *&current, QWidget *next, int stretch = 0)
{
    if (current) {
        slot->removeWidget(current);
        current->hide();
        current->deleteLater();
    }
    current = next;
    if (next)
        slot->addWidget(next, stretch);
}

QString stateName(State state) { return QString::number(int(state)); }

} // namespace

OnboardingStrategizePage::OnboardingStrategizePage(QWidget *parent) : QWidget(parent), m_api(this), m_walkerApi(this)
{
    setObjectName(QStringLiteral("onboardingStrategizePage"));
    auto *body = new QWidget;
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_skeleton = new OnboardingSkeleton;
    m_stack->addWidget(m_skeleton);
    m_errorHolder = new QWidget;
    auto *errorColumn = new QVBoxLayout(m_errorHolder);
    errorColumn->setContentsMargins(Style::sidePad, 0, Style::sidePad, 0);
    m_stack->addWidget(m_errorHolder);

    m_main = new QWidget;
    auto *centre = new QHBoxLayout(m_main);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("strategizeContent"));
    content->setMaximumWidth(Style::maxContentWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, AppTheme::space16, 0, 0);
    column->setSpacing(AppTheme::space12);
    m_headerSlot = new QVBoxLayout;
    m_areaSlot = new QVBoxLayout;
    m_footerSlot = new QVBoxLayout;
    for (QVBoxLayout *slot : {m_headerSlot, m_areaSlot, m_footerSlot}) {
        slot->setContentsMargins(0, 0, 0, 0);
        slot->setSpacing(0);
    }
    column->addLayout(m_headerSlot);
    column->addLayout(m_areaSlot, 1);
    column->addLayout(m_footerSlot);
    centre->addStretch(0);
    centre->addWidget(content, 1);
    centre->addStretch(0);
    m_stack->addWidget(m_main);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = body;
    inputs.progressStrip = new OnboardingProgressStrip(m_walkerApi);
    inputs.showBack = false;
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);

    rebuild();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        m_areaKey.clear();
        rebuild();
    });
    QMetaObject::invokeMethod(
        this, [this] { runDetached(loadGoals(), this, kTag); }, Qt::QueuedConnection);
}

OnboardingStrategizePage::~OnboardingStrategizePage()
{
    for (const QPointer<GoalSessionController> &controller : m_controllers) {
        if (controller)
            controller->dispose();
    }
}

GoalSessionController *OnboardingStrategizePage::controllerAt(int index) const
{
    return index >= 0 && index < m_controllers.size() ? m_controllers.at(index).data() : nullptr;
}

int OnboardingStrategizePage::resolvedCount() const
{
    int count = 0;
    for (const StrategizeGoalEntry &goal : m_goals)
        count += goal.isResolved() ? 1 : 0;
    return count;
}

bool OnboardingStrategizePage::allResolved() const { return !m_goals.isEmpty() && resolvedCount() == m_goals.size(); }

void OnboardingStrategizePage::growControllers()
{
    while (m_controllers.size() < m_goals.size())
        m_controllers.append(nullptr);
}

GoalSessionController *OnboardingStrategizePage::controllerFor(int index)
{
    if (index < 0 || index >= m_goals.size())
        return nullptr;
    growControllers();
    if (!m_controllers.at(index)) {
        auto *controller = new GoalSessionController(m_api, m_goals.at(index), this);
        connect(controller, &GoalSessionController::changed, this, &OnboardingStrategizePage::rebuildArea);
        m_controllers[index] = controller;
    }
    return m_controllers.at(index);
}

QCoro::Task<void> OnboardingStrategizePage::loadGoals()
{
    QPointer<OnboardingStrategizePage> self(this);
    m_loading = true;
    m_loadError.reset();
    rebuild();
    QList<StrategizeGoalEntry> goals;
    try {
        auto read = m_api.getState();
        goals = co_await std::move(read);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qDebug().noquote() << QStringLiteral("[OnboardingStrategizePage] load failed: ") + QString::fromUtf8(e.what());
        m_loadError = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
        co_return;
    }
    if (!self)
        co_return;
    m_goals = goals;
    m_loading = false;
    growControllers();
    for (int i = 0; i < m_goals.size(); ++i) {
        if (!m_goals.at(i).isResolved()) {
            m_activeIndex = i;
            break;
        }
    }
    rebuild();
    activateGoal(m_activeIndex);
}

QCoro::Task<void> OnboardingStrategizePage::refreshGoals()
{
    QPointer<OnboardingStrategizePage> self(this);
    try {
        auto read = m_api.getState();
        const QList<StrategizeGoalEntry> goals = co_await std::move(read);
        if (!self)
            co_return;
        m_goals = goals;
        growControllers();
        rebuild();
        for (int i = 0; i < m_goals.size() && i < m_controllers.size(); ++i) {
            if (GoalSessionController *controller = m_controllers.at(i))
                controller->syncEntry(m_goals.at(i));
        }
    } catch (const std::exception &e) {
        // The next read shows the server's state.
        if (self)
            qDebug().noquote() << QStringLiteral("[OnboardingStrategizePage] refresh failed: ") +
                                      QString::fromUtf8(e.what());
    }
}

void OnboardingStrategizePage::activateGoal(int index)
{
    GoalSessionController *controller = controllerFor(index);
    if (controller && controller->state() == State::idle)
        controller->startSession();
}

void OnboardingStrategizePage::onDotTapped(int index)
{
    if (index == m_activeIndex || index < 0 || index >= m_goals.size())
        return;
    m_activeIndex = index;
    rebuild();
    activateGoal(index);
}

QCoro::Task<void> OnboardingStrategizePage::onSkipActiveTapped()
{
    if (m_activeIndex < 0 || m_activeIndex >= m_goals.size())
        co_return;
    QPointer<OnboardingStrategizePage> self(this);
    const QString goalId = m_goals.at(m_activeIndex).goalId;
    ElegantConfirmOptions options;
    options.body = QStringLiteral("You can come back and plan this goal later. Skip it for now and continue with "
                                  "the others.");
    options.cancelLabel = QStringLiteral("Cancel");
    auto asking = showElegantConfirm(this, QStringLiteral("Skip this goal?"), QStringLiteral("Skip"), options);
    const std::optional<bool> answer = co_await std::move(asking);
    if (!self || answer != true)
        co_return;
    auto skipping = onSkipGoal(goalId);
    co_await std::move(skipping);
}

QCoro::Task<void> OnboardingStrategizePage::onSkipGoal(QString goalId)
{
    QPointer<OnboardingStrategizePage> self(this);
    if (m_skipsInFlight.contains(goalId))
        co_return;
    m_skipsInFlight.insert(goalId);
    try {
        auto skip = m_api.skipGoal(goalId);
        co_await std::move(skip);
    } catch (const std::exception &e) {
        if (self)
            qDebug().noquote() << QStringLiteral("[OnboardingStrategizePage] skip failed: ") +
                                      QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    auto refresh = refreshGoals();
    co_await std::move(refresh);
    if (!self)
        co_return;
    m_skipsInFlight.remove(goalId);
    moveToFirstUnresolved(false);
}

QCoro::Task<void> OnboardingStrategizePage::onGoalRatified(QString goalId)
{
    QPointer<OnboardingStrategizePage> self(this);
    for (int i = 0; i < m_goals.size(); ++i) {
        if (m_goals.at(i).goalId == goalId && i < m_controllers.size()) {
            controllerFor(i)->markRatified();
            break;
        }
    }
    auto refresh = refreshGoals();
    co_await std::move(refresh);
    if (!self)
        co_return;
    moveToFirstUnresolved(true);
}

void OnboardingStrategizePage::moveToFirstUnresolved(bool rebuildAnyway)
{
    int next = -1;
    for (int i = 0; i < m_goals.size(); ++i) {
        if (!m_goals.at(i).isResolved()) {
            next = i;
            break;
        }
    }
    if (next < 0 || next == m_activeIndex) {
        if (rebuildAnyway)
            rebuild();
        return;
    }
    m_activeIndex = next;
    rebuild();
    activateGoal(next);
}

QCoro::Task<void> OnboardingStrategizePage::onCommit()
{
    if (!allResolved() || m_committing)
        co_return;
    QPointer<OnboardingStrategizePage> self(this);
    m_committing = true;
    m_commitError.reset();
    rebuild();
    try {
        auto commit = m_api.commit();
        co_await std::move(commit);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        qDebug().noquote() << QStringLiteral("[OnboardingStrategizePage] commit failed: ") +
                                  QString::fromUtf8(e.what());
        m_committing = false;
        m_commitError = commitErrorText;
        rebuild();
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(this, kWalker);
}

EmbeddedSetupSessionCanvas::Sizing OnboardingStrategizePage::canvasSizing() const
{
    // The goal body's room less the gap under the card; 600 before the page has a size.
    EmbeddedSetupSessionCanvas::Sizing sizing;
    const int room = m_areaBody ? m_areaBody->height() : 0;
    sizing.maxHeight = room > 0 ? room - Style::canvasGap : Style::canvasUnboundedHeight;
    sizing.bottomInset = 0;
    return sizing;
}

void OnboardingStrategizePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // After the layout has given the body its new height.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_canvas)
                m_canvas->setSizing(canvasSizing());
        },
        Qt::QueuedConnection);
}

void OnboardingStrategizePage::resetAndStart(int index)
{
    if (GoalSessionController *controller = controllerFor(index)) {
        controller->reset();
        controller->startSession();
    }
}

// ---- what it shows ----

void OnboardingStrategizePage::rebuild()
{
    if (m_loading) {
        m_stack->setCurrentWidget(m_skeleton);
        return;
    }
    if (m_loadError) {
        auto *errorColumn = static_cast<QVBoxLayout *>(m_errorHolder->layout());
        while (QLayoutItem *item = errorColumn->takeAt(0)) {
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        errorColumn->addWidget(buildLoadError());
        m_stack->setCurrentWidget(m_errorHolder);
        return;
    }
    m_stack->setCurrentWidget(m_main);
    // The dots outlive the header they sit in, so a goal's new state moves its dot.
    if (m_dots)
        m_dots->setParent(nullptr);
    replaceIn(m_headerSlot, m_header, buildHeader());
    if (m_dots)
        m_dots->show();
    replaceIn(m_footerSlot, m_footer, buildFooter());
    rebuildArea();
}

QWidget *OnboardingStrategizePage::buildLoadError()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("strategizeLoadError"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    QLabel *text = plain(loadErrorText, Style::body(), AppTheme::txtPrimary);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(AppTheme::space16);
    auto *retry = new PrimaryButton(QStringLiteral("Retry"), [this] { runDetached(loadGoals(), this, kTag); });
    retry->setObjectName(QStringLiteral("retryButton"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget *OnboardingStrategizePage::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("strategizeHeader"));
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(Style::sidePad, 0, Style::sidePad, 0);
    column->setSpacing(AppTheme::space12);
    const QString count = QString::number(resolvedCount()) + QStringLiteral(" of ") + QString::number(m_goals.size());
    auto *chevron = new GlyphButton(m_headerCollapsed ? Glyph::chevronDown : Glyph::chevronUp,
                                    m_headerCollapsed ? QStringLiteral("Show goals") : QStringLiteral("Hide goals"));
    chevron->setObjectName(QStringLiteral("headerChevron"));
    chevron->setGlyphSize(Style::chevron);
    connect(chevron, &QAbstractButton::clicked, this, [this] {
        m_headerCollapsed = !m_headerCollapsed;
        rebuild();
        // The new form fades in.
        auto *effect = new QGraphicsOpacityEffect(m_header);
        m_header->setGraphicsEffect(effect);
        auto *fade = new QPropertyAnimation(effect, "opacity", m_header);
        fade->setDuration(Style::headerFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        connect(fade, &QPropertyAnimation::finished, m_header,
                [header = m_header] { header->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });

    if (m_headerCollapsed) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        QString line = count + QStringLiteral(" planned  ·  ");
        if (m_activeIndex >= 0 && m_activeIndex < m_goals.size())
            line += m_goals.at(m_activeIndex).goalName;
        auto *text = new ElidedText(line, Style::goalName(), AppTheme::txtPrimary, 1);
        text->setObjectName(QStringLiteral("collapsedHeader"));
        text->setAccessibleName(line);
        row->addWidget(text, 1);
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        column->addLayout(row);
        dropDots();
        return header;
    }

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    QLabel *greeting =
        plain(QStringLiteral("Let's plan how to reach your goals"), Style::greeting(), AppTheme::txtPrimary);
    greeting->setObjectName(QStringLiteral("strategizeGreeting"));
    greeting->setWordWrap(false);
    greeting->setAlignment(Qt::AlignCenter);
    top->addWidget(greeting, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(chevron, 0, Qt::AlignVCenter);
    column->addLayout(top);
    if (m_goals.isEmpty()) {
        dropDots();
        return header;
    }

    auto *chip = new ElegantToneChip(count + QStringLiteral(" planned"),
                                     allResolved() ? ElegantTone::success : ElegantTone::neutral, false);
    chip->setObjectName(QStringLiteral("plannedChip"));
    if (m_dots)
        m_dots->setGoals(m_goals, m_activeIndex);
    else
        m_dots = new GoalDotsRow(m_goals, m_activeIndex, [this](int index) { onDotTapped(index); });
    if (WidgetContext::isWindowExpanded(this)) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space16);
        row->addStretch(1);
        row->addWidget(chip, 0, Qt::AlignVCenter);
        m_dots->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addWidget(m_dots, 0, Qt::AlignVCenter);
        row->addStretch(1);
        column->addLayout(row);
    } else {
        column->addWidget(chip, 0, Qt::AlignHCenter);
        m_dots->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(m_dots);
    }
    if (m_activeIndex >= 0 && m_activeIndex < m_goals.size())
        column->addWidget(
            new ActiveGoalLabel(m_goals.at(m_activeIndex), [this] { runDetached(onSkipActiveTapped(), this, kTag); }));
    return header;
}

void OnboardingStrategizePage::dropDots()
{
    if (m_dots) {
        m_dots->hide();
        m_dots->deleteLater();
        m_dots = nullptr;
    }
}

QWidget *OnboardingStrategizePage::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("strategizeFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(Style::sidePad, 0, Style::sidePad, Style::footerGap);
    column->setSpacing(AppTheme::space8);
    if (m_commitError) {
        QLabel *error = plain(*m_commitError, Style::body(), [](const QWidget *) { return Style::errorRed(); });
        error->setObjectName(QStringLiteral("commitError"));
        error->setAlignment(Qt::AlignCenter);
        column->addWidget(error);
    }
    if (!allResolved() && !m_goals.isEmpty()) {
        QLabel *hint = plain(QStringLiteral("Finish planning or skip each goal to continue."), Style::hint(),
                             AppTheme::txtTertiary);
        hint->setObjectName(QStringLiteral("continueHint"));
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
    }
    const bool enabled = allResolved() && !m_committing;
    m_continue = new PrimaryButton(m_committing ? QStringLiteral("Saving…") : QStringLiteral("Continue"));
    if (enabled)
        m_continue->setOnPressed([this] { runDetached(onCommit(), this, kTag); });
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setAccessibleName(QStringLiteral("Continue"));
    m_continue->setFillWidth(true);
    column->addWidget(m_continue);
    return footer;
}

void OnboardingStrategizePage::rebuildArea()
{
    if (m_loading || m_loadError)
        return;
    QString key;
    GoalSessionController *controller = nullptr;
    if (m_goals.isEmpty()) {
        key = QStringLiteral("none");
    } else if (m_activeIndex >= 0 && m_activeIndex < m_goals.size()) {
        controller = controllerFor(m_activeIndex);
        key = m_goals.at(m_activeIndex).goalId + QLatin1Char('|') + stateName(controller->state()) + QLatin1Char('|') +
              controller->conversationId().value_or(QString()) + QLatin1Char('|') +
              controller->errorMessage().value_or(QString());
    }
    if (key == m_areaKey && m_areaBody)
        return;
    m_areaKey = key;
    m_canvas = nullptr;
    QWidget *next = nullptr;
    if (m_goals.isEmpty()) {
        QLabel *text = plain(noGoalsText, Style::body(), AppTheme::txtSecondary);
        text->setObjectName(QStringLiteral("noGoalsText"));
        auto *card =
            new ElegantCard(text, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20));
        card->setObjectName(QStringLiteral("noGoalsCard"));
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(Style::sidePad, 0, Style::sidePad, 0);
        column->addWidget(card);
        column->addStretch(1);
        next = holder;
    } else if (controller) {
        next = buildBody(m_activeIndex, controller);
    }
    replaceIn(m_areaSlot, m_areaBody, next, 1);
}

QWidget *OnboardingStrategizePage::buildBody(int index, GoalSessionController *controller)
{
    const StrategizeGoalEntry goal = m_goals.at(index);
    const QString goalId = goal.goalId;
    switch (controller->state()) {
    case State::idle:
    case State::loading:
    case State::fallbackLoading: return new strategize_bodies::PulsingBars;
    case State::active: {
        if (!controller->conversationId() || controller->conversationId()->isEmpty())
            return strategize_bodies::errorBody(controller->errorMessage(), [this, index] { resetAndStart(index); });
        EmbeddedSetupSessionCanvas::Actions actions;
        actions.onStrategyCommitted = [this, goalId] { runDetached(onGoalRatified(goalId), this, kTag); };
        QPointer<GoalSessionController> guard(controller);
        actions.onSessionLost = [guard] {
            if (guard)
                guard->healSession();
        };
        actions.onRetry = [this, index] { resetAndStart(index); };
        auto *canvas = new EmbeddedSetupSessionCanvas(
            *controller->conversationId(), QStringLiteral("Help me build a strategy for: ") + goal.goalName + u'.',
            std::move(actions), canvasSizing());
        m_canvas = canvas;
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(Style::sidePad, 0, Style::sidePad, Style::canvasGap);
        column->addWidget(canvas);
        return holder;
    }
    case State::ratified: return strategize_bodies::ratifiedBody(goal.goalName);
    case State::skipped: return strategize_bodies::skippedBody([this, index] { resetAndStart(index); });
    case State::fallbackAvailable:
        return strategize_bodies::fallbackAvailableBody([guard = QPointer<GoalSessionController>(controller)] {
            if (guard)
                guard->requestFallback();
        });
    case State::fallbackDone:
        return strategize_bodies::fallbackDoneBody([this, goalId] { runDetached(onSkipGoal(goalId), this, kTag); });
    case State::error:
        return strategize_bodies::errorBody(controller->errorMessage(), [this, index] { resetAndStart(index); });
    }
    return nullptr;
}

} // namespace solmek
