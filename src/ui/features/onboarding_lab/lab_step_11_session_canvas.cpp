#include "features/onboarding_lab/lab_step_11_session_canvas.h"

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "features/onboarding_plan/api.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/progress_indicator.h"
#include "services/records/goal_service.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

enum class RowKind { plain, error, success };

constexpr int kScrollHeight = 560;

SessionCanvasDemoContent::CanvasFactory &canvasFactory()
{
    static SessionCanvasDemoContent::CanvasFactory factory;
    return factory;
}

LabColourFn rowColour(RowKind kind)
{
    switch (kind) {
    case RowKind::error: return [](const QWidget *w) { return AppTheme::toneText(LabStyle::errorRed(), w); };
    case RowKind::success: return LabStyle::accentDeepText;
    case RowKind::plain: break;
    }
    return [](const QWidget *w) { return AppTheme::txtTertiary(w); };
}

// A glyph and a wrapping line in one colour.
QWidget *infoRow(char32_t glyph, const QString &text, RowKind kind, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new LabGlyphTile(14, 0, glyph, 14, {}, rowColour(kind)), 0, Qt::AlignTop);
    auto *label = labText(text, LabStyle::note(), rowColour(kind));
    label->setObjectName(QStringLiteral("demoRowText"));
    row->addWidget(label, 1);
    return box;
}

QWidget *rightAligned(QWidget *w)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(w);
    return box;
}

QWidget *column(std::initializer_list<std::pair<QWidget *, int>> items, int top = 0, int bottom = 0)
{
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, top, 0, bottom);
    col->setSpacing(0);
    for (const auto &[w, gapAfter] : items) {
        col->addWidget(w);
        if (gapAfter > 0)
            col->addSpacing(gapAfter);
    }
    return box;
}

} // namespace

void SessionCanvasDemoContent::setCanvasFactoryForTesting(CanvasFactory factory)
{
    canvasFactory() = std::move(factory);
}

SessionCanvasDemoContent::SessionCanvasDemoContent(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labSessionCanvasDemo"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame =
        new LabScreenFrame(nullptr, AppTheme::space24 + AppTheme::space8, AppTheme::space24 + AppTheme::space8);
    outer->addWidget(frame);
    frame->addEyebrow(QStringLiteral("Step 10 — Session canvas demo"));
    auto *heading = labText(QStringLiteral("Embedded setup-session canvas"), LabStyle::demoHeading(),
                            [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    heading->setObjectName(QStringLiteral("labHeading"));
    frame->column()->addWidget(heading);
    frame->addGap(AppTheme::space8);
    frame->column()->addWidget(labText(
        QStringLiteral("Proves F-B: EmbeddedSetupSessionCanvas hosts a REAL main-strategist chat inside a bounded "
                       "container nested in a scrollable parent. Open a session, then interact — question cards, "
                       "free-text, streaming, and the strategy-draft Sheet all render inside the canvas."),
        LabStyle::demoNote(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }));
    frame->addGap(AppTheme::space24);
    m_panelHost = new QVBoxLayout;
    m_panelHost->setContentsMargins(0, 0, 0, 0);
    frame->column()->addLayout(m_panelHost);
    rebuildPanel();
}

void SessionCanvasDemoContent::setState(DemoState state)
{
    m_state = state;
    rebuildPanel();
}

void SessionCanvasDemoContent::rebuildPanel()
{
    delete m_panel;
    m_panel = nullptr;
    m_canvas = nullptr;
    switch (m_state) {
    case DemoState::idle: m_panel = idlePanel(); break;
    case DemoState::opening: m_panel = openingPanel(); break;
    case DemoState::error: m_panel = errorPanel(); break;
    case DemoState::open: m_panel = m_conversationId ? canvasPanel() : new QWidget; break;
    }
    m_panelHost->addWidget(m_panel);
}

QWidget *SessionCanvasDemoContent::idlePanel()
{
    auto *open = new PrimaryButton(QStringLiteral("Open session"),
                                   [this] { runDetached(openSession(), this, QStringLiteral("SessionCanvasDemo")); });
    open->setObjectName(QStringLiteral("demoOpen"));
    open->setFixedHeight(PrimaryButton::kHeight);
    return column({{infoRow(Glyph::info,
                            QStringLiteral("Tapping \"Open session\" calls POST /setup/sessions on the running dev "
                                           "API. Requires the dev API + AI service to be up."),
                            RowKind::plain, QStringLiteral("demoIdleRow")),
                    AppTheme::space20},
                   {rightAligned(open), 0}});
}

QWidget *SessionCanvasDemoContent::openingPanel()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("demoOpening"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
    row->setSpacing(AppTheme::space12);
    auto *ring = new CircularLoader;
    ring->setFixedSize(20, 20);
    ring->setColor(LabStyle::accent());
    row->addWidget(ring);
    auto *text = labText(QStringLiteral("Opening session…"), LabStyle::demoNote(),
                         [](const QWidget *w) { return AppTheme::txtSecondary(w); });
    text->setObjectName(QStringLiteral("demoRowText"));
    row->addWidget(text, 1);
    return box;
}

QWidget *SessionCanvasDemoContent::errorPanel()
{
    auto *retry = new TextActionButton(
        QStringLiteral("Retry"), [this] { runDetached(openSession(), this, QStringLiteral("SessionCanvasDemo")); });
    retry->setObjectName(QStringLiteral("demoRetry"));
    retry->setContentTone(LabStyle::accentDeep());
    auto *retryRow = new QWidget;
    auto *row = new QHBoxLayout(retryRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(retry);
    row->addStretch(1);
    return column(
        {{infoRow(Glyph::circleAlert,
                  QStringLiteral("Failed to open session: ") + m_errorText.value_or(QStringLiteral("unknown error")),
                  RowKind::error, QStringLiteral("demoErrorRow")),
          AppTheme::space16},
         {retryRow, 0}});
}

QWidget *SessionCanvasDemoContent::canvasPanel()
{
    const QString id = *m_conversationId;
    QString opened = QStringLiteral("Session opened: ") + id;
    if (m_goalName)
        opened += QStringLiteral(" — pinned to goal \"") + *m_goalName + u'"';
    auto *box = new QWidget;
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(infoRow(Glyph::circleCheckBig, opened, RowKind::plain, QStringLiteral("demoOpenedRow")));
    col->addSpacing(AppTheme::space12);
    if (m_committed) {
        col->addWidget(infoRow(Glyph::star, QStringLiteral("onStrategyCommitted fired — F-C seam verified."),
                               RowKind::success, QStringLiteral("demoCommittedRow")));
    }
    col->addSpacing(AppTheme::space16);

    // The canvas nests in a scrolling parent of its own, as the real onboarding step does.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("demoScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    scroll->setWidget(inner);
    // The card shows through (the scroll area fills its widget with the window colour).
    inner->setAutoFillBackground(false);
    auto *innerCol = new QVBoxLayout(inner);
    innerCol->setContentsMargins(0, 0, 0, 0);
    innerCol->setSpacing(0);
    auto *caption = new QWidget;
    auto *captionRow = new QHBoxLayout(caption);
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->setSpacing(AppTheme::space6);
    const LabColourFn tertiary = [](const QWidget *w) { return AppTheme::txtTertiary(w); };
    captionRow->addWidget(new LabGlyphTile(14, 0, Glyph::messageSquare, 14, {}, tertiary));
    captionRow->addWidget(
        labText(QStringLiteral("Canvas (maxHeight 600) inside a scrollable parent:"), LabStyle::hint(), tertiary), 1);
    innerCol->addWidget(caption);
    innerCol->addSpacing(AppTheme::space8);

    const QString prompt = m_goalName ? QStringLiteral("Help me build a strategy for: ") + *m_goalName + u'.'
                                      : QStringLiteral("Help me build a strategy for this goal.");
    QPointer<SessionCanvasDemoContent> self(this);
    auto committed = [self] {
        if (!self || self->m_committed)
            return;
        self->m_committed = true;
        self->rebuildPanel();
    };
    if (canvasFactory()) {
        m_canvas = canvasFactory()(id, prompt, committed);
    } else {
        EmbeddedSetupSessionCanvas::Sizing sizing;
        sizing.maxHeight = 600;
        sizing.bottomInset = 0;
        sizing.maxContentWidth = 640;
        m_canvas = new EmbeddedSetupSessionCanvas(id, prompt, {committed, {}, {}}, sizing);
    }
    innerCol->addWidget(m_canvas);
    innerCol->addSpacing(AppTheme::space16);
    auto *below = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.06),
                        .borderColor = withAlpha(LabStyle::accent(), 0.20),
                        .borderWidth = 0.6,
                        .radius = AppTheme::radiusPicker};
    });
    below->setObjectName(QStringLiteral("demoBelowCanvas"));
    below->setFixedHeight(60);
    auto *belowRow = new QVBoxLayout(below);
    auto *belowText = labText(QStringLiteral("Content below canvas — outer scroll still works here."), LabStyle::hint(),
                              [](const QWidget *w) { return AppTheme::txtSecondary(w); });
    belowText->setAlignment(Qt::AlignCenter);
    belowRow->addWidget(belowText);
    innerCol->addWidget(below);
    // Shorter than what it holds, so the column under the canvas is reached by scrolling.
    scroll->setFixedHeight(kScrollHeight);
    col->addWidget(scroll, 1);
    col->addSpacing(AppTheme::space16);
    auto *reset = new TextActionButton(QStringLiteral("Reset demo"), [this] {
        // The session stays open on the server; the demo only forgets it.
        m_conversationId.reset();
        m_committed = false;
        setState(DemoState::idle);
    });
    reset->setObjectName(QStringLiteral("demoReset"));
    col->addWidget(rightAligned(reset));
    return box;
}

QCoro::Task<void> SessionCanvasDemoContent::openSession()
{
    QPointer<SessionCanvasDemoContent> self(this);
    m_errorText.reset();
    m_conversationId.reset();
    m_goalName.reset();
    m_committed = false;
    setState(DemoState::opening);
    std::optional<QString> failure;
    try {
        auto goalsTask = GoalService::listGoals(this, 1);
        const QList<Goal> goals = co_await std::move(goalsTask);
        if (!self)
            co_return;
        if (goals.isEmpty())
            throw std::logic_error(noGoalMessage.toStdString());
        const Goal goal = goals.constFirst();
        auto openTask = m_sessions.openSession(QJsonObject{{QStringLiteral("goalId"), goal.id}}, SetupKind::strategy,
                                               SetupOriginHint::fresh);
        const SetupSessionHandle handle = co_await std::move(openTask);
        if (!self)
            co_return;
        m_conversationId = handle.conversationId;
        m_goalName = goal.name;
        setState(DemoState::open);
        co_return;
    } catch (const SetupSessionException &e) {
        failure = e.toString();
    } catch (const std::logic_error &e) {
        failure = QStringLiteral("Bad state: ") + QString::fromStdString(e.what());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    m_errorText = failure;
    setState(DemoState::error);
}

QWidget *makeSessionCanvasDemoContent() { return new SessionCanvasDemoContent; }

} // namespace solmek
