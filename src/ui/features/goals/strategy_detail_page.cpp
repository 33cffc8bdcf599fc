/*
 * Loads one strategy by id, shows it, and lets a member with the manage permission change it.
 * Loads and changes write their outcome to m_loading, m_error and m_strategy; show() then picks
 * one of four stacked views from those fields and, for the content view, rebuilds every section
 * from m_strategy. The work runs in detached coroutines, and the page may be destroyed while one
 * is suspended, so they hold a QPointer and test it before touching members again. m_generation
 * drops answers of overtaken loads, and m_busy keeps changes to one at a time. The stack's views
 * and the screen context must exist before the first load(), because show() uses them at once.
 */
#include "features/goals/strategy_detail_page.h"

#include "features/goals/restrategize_start.h"
#include "features/goals/strategies_style.h"
#include "features/goals/strategy_parts.h"
#include "features/goals/strategy_proposal_card.h"
#include "features/goals/strategy_scope_details.h"
#include "kit/centered_on_desktop.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "services/records/strategy_service.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/permission_utils.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// Caps both the content and the loading card, so the card area keeps the same limit when the
// answer replaces the skeleton.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;
const QString kTag = QStringLiteral("StrategyDetailPage");
// The permission canManage() asks for. Without it the page offers no menu, no "Restrategize" link
// and no control button, and the proposal card is told so through its canManage argument.
const QString kManage = QStringLiteral("strategies_management");

// Constructing the layout with the widget installs it there, so a widget can go through here once
// only: Qt refuses a second layout. Margins start at zero, and the views that want the list
// padding set it afterwards.
QVBoxLayout *columnOf(QWidget *widget, int spacing)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// No parent is given to the card here; the caller adds it to a layout, and that layout's widget
// becomes its parent.
ElegantCard *card(QWidget *content, const QString &objectName)
{
    const int pad = StrategiesStyle::get().cardPadding;
    auto *c = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    c->setObjectName(objectName);
    return c;
}

// These are handed to linkCard() as functions rather than as colours, so the colour is worked out
// for the widget passed as context instead of being fixed when the card is built.
QColor accentText(const QWidget *context) { return AppTheme::toneText(AppTheme::accent(), context); }
QColor infoText(const QWidget *context) { return AppTheme::infoClr(context); }

// A card that leads elsewhere: an icon, its text and a chevron; the whole card is the button.
ElegantCard *linkCard(char32_t glyph, StrategyGlyph::ColorToken glyphColor, const QString &title,
                      const std::optional<QString> &text, const QString &objectName, std::function<void()> tap)
{
    const StrategiesStyle style = StrategiesStyle::get();
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space12);
    line->addWidget(new StrategyGlyph(glyph, style.smallIcon + AppTheme::space4, glyphColor, content), 0,
                    Qt::AlignVCenter);
    auto *texts = new QWidget(content);
    auto *column = columnOf(texts, AppTheme::space4);
    // With no text below it the title takes the plain body style: "Approvals waiting" is a heading
    // over a line of text, while the card about the earlier strategy is a single sentence.
    column->addWidget(new ElidedText(title, text ? style.cardTitle : style.body, AppTheme::txtPrimary, 0, texts));
    if (text)
        column->addWidget(new ElidedText(*text, style.cardText, AppTheme::txtSecondary, 0, texts));
    // The texts take all the spare width, which keeps the chevron at the right edge.
    line->addWidget(texts, 1);
    line->addWidget(new StrategyGlyph(Glyph::chevronRight, style.smallIcon, AppTheme::txtTertiary, content), 0,
                    Qt::AlignVCenter);
    ElegantCard *c = card(content, objectName);
    c->setAccessibleName(text ? title + QStringLiteral(". ") + *text : title);
    c->setOnTap(std::move(tap));
    return c;
}

// Loads and changes both word their exceptions through this, so the same failure reads alike in
// the error card and in a toast.
QString failureOf(const std::exception &e) { return friendlyErrorMessage(e); }

} // namespace

StrategyDetailPage::StrategyDetailPage(const QString &id, QWidget *parent)
    : AppScaffold(
          [] {
              // The base class needs its inputs before any member of the page exists, so the body
              // is created empty here and the constructor fills it afterwards through
              // AppScaffold::inputs().
              Inputs inputs;
              inputs.title = QStringLiteral("Strategy");
              inputs.body = new QWidget;
              inputs.showBack = true;
              // The content view brings its own scroll area; the other three views sit directly in
              // the stack.
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent),
      m_id(id),
      m_shownTitle(QStringLiteral("Strategy"))
{
    setObjectName(QStringLiteral("strategyDetailPage"));
    setProperty("id", id);
    const StrategiesStyle style = StrategiesStyle::get();
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("strategyBody"));
    // Must come before the build calls below, as each of them adds its view to this layout.
    m_stack = new QStackedLayout(body);

    buildSkeleton(style);
    buildErrorView(style);
    buildMissingView(style);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("strategyContentScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("strategyContent"));
    // This layout stays for the life of the page: rebuildContent() empties and refills it, and its
    // cast to QVBoxLayout relies on the type created here.
    columnOf(m_content, 0)->setContentsMargins(SetupListPage::listPadding());
    m_scroll->setWidget(m_content);
    m_stack->addWidget(m_scroll);
    new ContentFocusGuard(this, body);

    // The callback reads m_strategy when it is called, so it gives the strategy held at that
    // moment, and nothing before a first answer has arrived.
    m_screenContext = new SingleEntityScreenContext(this, QStringLiteral("strategies.detail"),
                                                    [this]() -> std::optional<QJsonObject> {
                                                        if (!m_strategy)
                                                            return std::nullopt;
                                                        return serialize(*m_strategy);
                                                    });

    // The refresh shortcut below works only while the page or one of its children has the focus;
    // accepting focus by click lets a press on an empty area of the page provide that.
    setFocusPolicy(Qt::ClickFocus);
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { load(); });
    // Comes last: load() calls show() straight away, which needs the stack, its views and the
    // screen context.
    load();
}

// Loading: one card of three bars.
void StrategyDetailPage::buildSkeleton(const StrategiesStyle &style)
{
    m_skeleton = new QWidget;
    m_skeleton->setObjectName(QStringLiteral("strategySkeleton"));
    m_skeleton->setAccessibleName(QStringLiteral("Loading strategy"));
    auto *column = columnOf(m_skeleton, 0);
    column->setContentsMargins(SetupListPage::listPadding());
    auto *bars = new QWidget;
    auto *inner = columnOf(bars, AppTheme::space12);
    inner->addWidget(strategiesPlaceholderBar(style.skeletonDetailWidth, style.skeletonDetailHeights[0], bars));
    inner->addWidget(strategiesPlaceholderBar(0, style.skeletonDetailHeights[1], bars));
    inner->addWidget(strategiesPlaceholderBar(0, style.skeletonDetailHeights[1], bars));
    auto *c = card(bars, QStringLiteral("strategySkeletonCard"));
    c->setMaximumWidth(kMaxWidth);
    column->addWidget(c);
    column->addStretch(1);
    m_stack->addWidget(m_skeleton);
}

// An unexpected failure: an accent-edged card with the error and "Retry".
void StrategyDetailPage::buildErrorView(const StrategiesStyle &style)
{
    m_errorView = new QWidget;
    m_errorView->setObjectName(QStringLiteral("strategyErrorView"));
    auto *column = columnOf(m_errorView, 0);
    column->setContentsMargins(SetupListPage::listPadding());
    auto *content = new QWidget;
    auto *inner = columnOf(content, AppTheme::space8);
    inner->addWidget(new ElegantSectionLabel(QStringLiteral("I had trouble loading this strategy"), content));
    // Starts empty; show() writes the current error into it each time before it raises this view.
    m_errorText = new ElidedText({}, style.body, AppTheme::txtSecondary, 0, content);
    m_errorText->setObjectName(QStringLiteral("strategyErrorText"));
    inner->addWidget(m_errorText);
    // load() clears m_error and shows the skeleton, so the card disappears as soon as the button
    // is pressed.
    auto *retry = new PrimaryButton(
        QStringLiteral("Retry"), [this] { load(); }, content);
    retry->setObjectName(QStringLiteral("strategyRetry"));
    inner->addWidget(retry, 0, Qt::AlignRight);
    auto *c = card(content, QStringLiteral("strategyErrorCard"));
    c->setAccentColor(AppTheme::accent());
    column->addWidget(c);
    column->addStretch(1);
    m_stack->addWidget(m_errorView);
}

// Nothing under this id.
void StrategyDetailPage::buildMissingView(const StrategiesStyle &style)
{
    m_missingView = new QWidget;
    m_missingView->setObjectName(QStringLiteral("strategyMissingView"));
    auto *column = columnOf(m_missingView, AppTheme::space12);
    column->setContentsMargins(SetupListPage::listPadding());
    // One part of the spare height goes above and two parts below, so the message sits higher than
    // the middle: of 300 spare pixels, 100 end up above it and 200 below.
    column->addStretch(1);
    column->addWidget(new StrategyGlyph(Glyph::compass, style.stateIcon, AppTheme::txtTertiary, m_missingView), 0,
                      Qt::AlignHCenter);
    auto *title = new ElidedText(QStringLiteral("This strategy isn't here anymore"), style.emptyTitle,
                                 AppTheme::txtPrimary, 0, m_missingView);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *text = new ElidedText(QStringLiteral("It may have been archived or replaced."), style.emptyText,
                                AppTheme::txtSecondary, 0, m_missingView);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto *back = new PrimaryButton(
        QStringLiteral("Back to strategies"),
        [this] {
            // The router is looked up at the press, not when the view is built, because the views
            // are made in the constructor, when the page may not yet be under a router. Without
            // one the press does nothing.
            if (UrlRouter *router = UrlRouter::of(this))
                router->pop();
        },
        m_missingView);
    back->setObjectName(QStringLiteral("strategyBackToList"));
    column->addWidget(back, 0, Qt::AlignHCenter);
    column->addStretch(2);
    m_stack->addWidget(m_missingView);
}

StrategyDetailPage::~StrategyDetailPage() = default;

// ---- loading ----

void StrategyDetailPage::load()
{
    // Suppose a refresh follows while the first load still waits: the first holds 1, the second
    // sets the counter to 2, and when the first answer comes 1 no longer matches, so it is
    // dropped. m_strategy is left as it is meanwhile, which keeps the strategy's name in the title
    // during a reload.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    show();
    runDetached(fetch(generation), this, kTag);
}

QCoro::Task<void> StrategyDetailPage::fetch(quint64 generation)
{
    QPointer<StrategyDetailPage> guard(this);
    std::optional<Strategy> strategy;
    std::optional<QString> error;
    try {
        // A blank id sends nothing and reads as not found.
        auto call = StrategyService::getStrategy(this, m_id);
        strategy = co_await std::move(call);
    } catch (const std::exception &e) {
        error = failureOf(e);
    }
    // The order matters: once the page is gone, m_generation can't be read. An overtaken load must
    // also leave m_loading alone, since the flag now belongs to the newer load, whose skeleton
    // would otherwise vanish early.
    if (!guard || generation != m_generation)
        co_return;
    // After an error the earlier strategy stays in m_strategy, hidden behind the error card. An
    // answer without a strategy is no error: it empties m_strategy, which shown() reads as
    // missing.
    if (error)
        m_error = error;
    else
        m_strategy = strategy;
    m_loading = false;
    show();
}

// ---- what shows ----

void StrategyDetailPage::showLoadErrorForTesting(const QString &text)
{
    // Counting up makes the answer of a load still under way count as outdated, so it can't
    // replace the error set here.
    ++m_generation;
    m_loading = false;
    m_error = text;
    show();
}

// The order of the tests decides. Loading wins over everything, so a reload covers the old content
// although m_strategy still holds it; an error wins over a strategy kept from an earlier load;
// only then does it matter whether there is a strategy.
StrategyDetailPage::Shown StrategyDetailPage::shown() const
{
    if (m_loading)
        return Shown::skeleton;
    if (m_error)
        return Shown::error;
    return m_strategy ? Shown::content : Shown::missing;
}

bool StrategyDetailPage::canManage() const
{
    // Asked anew at each call and not stored, so a changed permission takes effect the next time
    // show() runs.
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManage);
}

// Hides QWidget::show(): inside this class the name means "bring the views in line with the
// state", not "make the widget visible". Call it after changing m_loading, m_error or m_strategy.
void StrategyDetailPage::show()
{
    updateChrome();
    switch (shown()) {
    case Shown::skeleton: m_stack->setCurrentWidget(m_skeleton); break;
    case Shown::error:
        m_errorText->setText(*m_error);
        m_stack->setCurrentWidget(m_errorView);
        break;
    case Shown::missing: m_stack->setCurrentWidget(m_missingView); break;
    case Shown::content:
        // Rebuilt before the view is raised, so the old sections don't appear for a moment. This
        // is the one caller of rebuildContent(), and shown() has just established that m_strategy
        // is set, which that method needs.
        rebuildContent();
        m_stack->setCurrentWidget(m_scroll);
        break;
    }
    m_screenContext->registerAgain();
}

// Tells the scaffold about a new title or menu only when one of them differs from what it has. The
// starting values, "Strategy" and no menu, match the constructor's inputs, so the first load()
// changes nothing here. As the menu hides while loading, a manager's reload passes through twice:
// once to take it away and once to bring it back.
void StrategyDetailPage::updateChrome()
{
    const QString title = m_strategy && !m_strategy->name.isEmpty() ? m_strategy->name : QStringLiteral("Strategy");
    const bool kebab = !m_loading && m_strategy && canManage();
    if (title == m_shownTitle && kebab == m_kebabShown)
        return;
    m_shownTitle = title;
    m_kebabShown = kebab;
    PageActions actions;
    if (kebab) {
        QPointer<StrategyDetailPage> guard(this);
        auto list = std::make_shared<QList<PageActionBuilder>>();
        // The bar runs this builder when it wants the button, which can be after the page has
        // gone, hence the guard inside. The button is then still made, but does nothing when
        // pressed.
        list->append([guard]() -> QWidget * {
            auto *more = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("Strategy actions"));
            more->setObjectName(QStringLiteral("strategyActions"));
            more->setToolTip(QStringLiteral("Strategy actions"));
            if (guard)
                guard->m_kebab = more;
            QObject::connect(more, &QAbstractButton::clicked, more, [guard, more] {
                if (guard) {
                    // Set again at the press: if the builder ran more than once, m_kebab points to
                    // the button built last, while the menu must open at the one pressed.
                    guard->m_kebab = more;
                    guard->openKebab();
                }
            });
            return more;
        });
        actions = list;
    }
    setChrome(title, actions);
}

void StrategyDetailPage::rebuildContent()
{
    FocusKeeper keep(this, m_content);
    auto *outer = static_cast<QVBoxLayout *>(m_content->layout());
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately: the item at once, the widget through the event loop.
    while (QLayoutItem *item = outer->takeAt(0)) {
        // Later: the proposal card's accept may still be unwinding from the change it caused.
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // These pointed into the widgets just discarded. A proposal sets no m_control and a full view
    // sets no m_proposal, so without the reset the unused one would dangle. The history lines are
    // cleared because buildHistory() only appends.
    m_proposal = nullptr;
    m_scope = nullptr;
    m_control = nullptr;
    m_historyLines.clear();
    // Valid only while this rebuild runs, because the next answer replaces m_strategy. Callbacks
    // created for the sections therefore copy the ids they need or go through the guarded page,
    // and don't keep this reference.
    const Strategy &strategy = *m_strategy;
    auto *inner = new QWidget;
    auto *column = columnOf(inner, StrategiesStyle::get().cardGap);
    QPointer<StrategyDetailPage> guard(this);
    const auto openTo = [guard](const QString &location) {
        if (guard)
            guard->open(location);
    };
    // A proposal gets its own card and the scope details, without header, history or control
    // button; accepting it goes through the card. Once the accepted strategy comes back and is no
    // longer a proposal, show() rebuilds the page in the full form.
    if (strategy.isProposal()) {
        m_proposal = new StrategyProposalCard(
            strategy, [guard]() { return activateOn(guard); },
            [guard] {
                if (UrlRouter *router = guard ? UrlRouter::of(guard) : nullptr)
                    router->pop();
            },
            canManage(), inner);
        column->addWidget(m_proposal);
        m_scope = new StrategyScopeDetails(strategy, openTo, inner);
        column->addWidget(m_scope);
    } else {
        column->addWidget(buildFull(strategy));
    }
    // Takes up the spare height, so that short content stays at the top.
    column->addStretch(1);
    outer->addWidget(new CenteredOnDesktop(inner, kMaxWidth, kGutter));
}

QWidget *StrategyDetailPage::buildHeader(const Strategy &strategy)
{
    const StrategiesStyle style = StrategiesStyle::get();
    auto *content = new QWidget;
    auto *top = new QHBoxLayout(content);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(AppTheme::space8);
    auto *name = new ElidedText(strategyDisplayName(strategy), style.headerName, AppTheme::txtPrimary, 0, content);
    name->setObjectName(QStringLiteral("strategyHeaderName"));
    // The name takes the spare width and the status chip only what it needs, which puts the chip
    // at the right edge.
    top->addWidget(name, 1);
    auto *chip =
        new ElegantToneChip(strategyStatusLabel(strategy.status), strategyStatusTone(strategy.status), false, content);
    chip->setObjectName(QStringLiteral("strategyHeaderStatus"));
    top->addWidget(chip, 0, Qt::AlignVCenter);
    return content;
}

QWidget *StrategyDetailPage::buildFull(const Strategy &strategy)
{
    const StrategiesStyle style = StrategiesStyle::get();
    const bool manager = canManage();
    QPointer<StrategyDetailPage> guard(this);
    auto *full = new QWidget;
    full->setObjectName(QStringLiteral("strategyFull"));
    auto *column = columnOf(full, style.cardGap);
    column->addWidget(buildHeader(strategy));

    // restrategize() starts from the strategy's first goal, so without goals there is nothing to
    // offer.
    if (manager && !strategy.goalIds.isEmpty()) {
        auto *link = new TextActionButton(
            QStringLiteral("Restrategize"),
            [guard] {
                if (guard)
                    guard->restrategize();
            },
            full);
        link->setObjectName(QStringLiteral("strategyRestrategize"));
        link->setGlyph(Glyph::arrowRight);
        link->setContentTone(AppTheme::accent());
        column->addWidget(link, 0, Qt::AlignLeft);
    }

    {
        auto *content = new QWidget;
        auto *inner = columnOf(content, AppTheme::space8);
        inner->addWidget(new ElegantSectionLabel(QStringLiteral("Here's how I'm getting you there"), content));
        auto *narrative =
            new ElidedText(strategy.narrative.isEmpty() ? QStringLiteral("Narrative coming soon.") : strategy.narrative,
                           style.body, AppTheme::txtPrimary, 0, content);
        narrative->setObjectName(QStringLiteral("strategyNarrativeText"));
        inner->addWidget(narrative);
        column->addWidget(card(content, QStringLiteral("strategyNarrative")));
    }

    m_scope = new StrategyScopeDetails(
        strategy,
        [guard](const QString &location) {
            if (guard)
                guard->open(location);
        },
        full);
    column->addWidget(m_scope);

    // The id is encoded because it goes into a query: an id of "a&b" becomes "a%26b", whereas a
    // bare "&" would end the value after "a" and begin another parameter.
    const QString queue =
        QStringLiteral("/pending-actions?strategyId=") + QString::fromUtf8(QUrl::toPercentEncoding(strategy.id));
    column->addWidget(linkCard(Glyph::inbox, accentText, QStringLiteral("Approvals waiting"),
                               QStringLiteral("I'll draft; you approve. Tap to see what's queued."),
                               QStringLiteral("strategyApprovals"), [guard, queue] {
                                   if (guard)
                                       guard->open(queue);
                               }));

    column->addWidget(buildHistory(strategy));

    if (strategy.parentStrategyId) {
        const QString parent = *strategy.parentStrategyId;
        ElegantCard *replaces = linkCard(
            Glyph::history, infoText, QStringLiteral("Replaces an earlier strategy. Tap to see what it looked like."),
            std::nullopt, QStringLiteral("strategySupersession"), [guard, parent] {
                // Turned into a path segment at the press; an id that yields no segment opens
                // nothing.
                const std::optional<QString> segment = entityIdPathSegment(parent);
                if (guard && segment)
                    guard->open(QStringLiteral("/strategies/") + *segment);
            });
        replaces->setAccentColor(AppTheme::infoClr());
        column->addWidget(replaces);
    }

    // Only these three statuses have a next step that the one button can carry: start, pause and
    // resume. In any other status there is no button and m_control stays null.
    const bool controllable = strategy.status == StrategyStatus::pending || strategy.status == StrategyStatus::active ||
                              strategy.status == StrategyStatus::paused;
    if (manager && controllable) {
        // Made without text or action: syncControl() below writes the text, and the handler picks
        // the action from the status at the moment of the press.
        m_control = new PrimaryButton({}, {}, full);
        m_control->setObjectName(QStringLiteral("strategyControl"));
        QObject::connect(m_control, &QAbstractButton::clicked, m_control, [guard] {
            if (!guard || !guard->m_strategy)
                return;
            switch (guard->m_strategy->status) {
            case StrategyStatus::pending: runDetached(guard->activate(), guard.data(), kTag); break;
            case StrategyStatus::active: guard->runAction(KebabAction::pause); break;
            case StrategyStatus::paused: guard->runAction(KebabAction::resume); break;
            default: break;
            }
        });
        column->addWidget(m_control, 0, Qt::AlignRight);
        // Also covers a reload that finishes while a change is still running: the new button then
        // starts disabled with its busy text, not as if it could be pressed.
        syncControl();
    }
    return full;
}

QWidget *StrategyDetailPage::buildHistory(const Strategy &strategy)
{
    // Taken once, so that both ages are measured from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    if (strategy.activatedAt)
        m_historyLines.append(QStringLiteral("Started ") + formatAge(*strategy.activatedAt, now));
    if (strategy.lastReviewedAt)
        m_historyLines.append(QStringLiteral("Last reviewed ") + formatAge(*strategy.lastReviewedAt, now));
    else if (strategy.activatedAt)
        m_historyLines.append(QStringLiteral("No reviews yet — I'll do the first check on schedule."));
    // Examples: a strategy activated three hours ago and never reviewed gives "Started 3h ago" and
    // the line about the first check; a pending one with neither date gives only this line.
    // Another status with neither date leaves the card with just its heading.
    if (!strategy.activatedAt && strategy.status == StrategyStatus::pending)
        m_historyLines.append(QStringLiteral("Not running yet. Accept the draft to start."));
    auto *content = new QWidget;
    auto *inner = columnOf(content, AppTheme::space8);
    inner->addWidget(new ElegantSectionLabel(QStringLiteral("How it's tracking"), content));
    // std::as_const keeps the loop from detaching, and so copying, the shared list.
    for (const QString &line : std::as_const(m_historyLines))
        inner->addWidget(new ElegantBulletRow(line, content));
    return card(content, QStringLiteral("strategyHistory"));
}

// Brings the button in line with the status and m_busy. The change methods call it when they begin
// and when they fail; after a successful transition show() builds a new button instead. It does
// nothing when there is no button, as for proposals or members who can't manage.
void StrategyDetailPage::syncControl()
{
    if (!m_control || !m_strategy)
        return;
    QString label;
    QString busy;
    switch (m_strategy->status) {
    case StrategyStatus::pending:
        label = QStringLiteral("Accept and run this");
        busy = QStringLiteral("Starting…");
        break;
    case StrategyStatus::active:
        label = QStringLiteral("Pause");
        busy = QStringLiteral("Pausing…");
        break;
    case StrategyStatus::paused:
        label = QStringLiteral("Resume");
        busy = QStringLiteral("Resuming…");
        break;
    // Leaves both texts empty, but buildFull() makes no button for these statuses.
    default: break;
    }
    m_control->setText(m_busy ? busy : label);
    m_control->setAccessibleName(m_busy ? busy : label);
    m_control->setEnabled(!m_busy);
}

// ---- the menu ----

QList<StrategyDetailPage::KebabAction> StrategyDetailPage::kebabActions(StrategyStatus status)
{
    // A running strategy can be paused and a paused one resumed, never both, and either can be
    // closed. Everything else, pending included, can only be deleted from here; a pending one is
    // started from its card or the control button.
    switch (status) {
    case StrategyStatus::active:
        return {KebabAction::pause, KebabAction::markAchieved, KebabAction::abandon, KebabAction::remove};
    case StrategyStatus::paused:
        return {KebabAction::resume, KebabAction::markAchieved, KebabAction::abandon, KebabAction::remove};
    default: return {KebabAction::remove};
    }
}

QString StrategyDetailPage::kebabLabel(KebabAction action)
{
    switch (action) {
    case KebabAction::pause: return QStringLiteral("Pause");
    case KebabAction::resume: return QStringLiteral("Resume");
    case KebabAction::markAchieved: return QStringLiteral("Mark reached");
    case KebabAction::abandon: return QStringLiteral("Stop");
    case KebabAction::remove: return QStringLiteral("Delete");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers that check
    // this can warn when a new action lacks its label.
    return {};
}

void StrategyDetailPage::openKebab()
{
    // m_kebab turns null by itself when the bar destroys the button, and then there is nothing to
    // open the menu at.
    if (!m_strategy || !m_kebab)
        return;
    QList<ElegantPopupItem> items;
    for (KebabAction action : kebabActions(m_strategy->status)) {
        ElegantPopupItem item;
        // The action travels as an int and is cast back in the callback below, so both ends must
        // keep to KebabAction's values.
        item.value = QVariant::fromValue(int(action));
        item.label = kebabLabel(action);
        switch (action) {
        case KebabAction::pause: item.icon = Glyph::pause; break;
        case KebabAction::resume: item.icon = Glyph::play; break;
        case KebabAction::markAchieved: item.icon = Glyph::circleCheck; break;
        case KebabAction::abandon: item.icon = Glyph::octagonX; break;
        case KebabAction::remove: item.icon = Glyph::trash2; break;
        }
        item.destructive = action == KebabAction::abandon || action == KebabAction::remove;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = StrategiesStyle::get().menuWidth;
    QPointer<StrategyDetailPage> guard(this);
    showElegantPopup(m_kebab, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard && value.isValid())
                             guard->runAction(KebabAction(value.toInt()));
                     }),
                     options);
}

// Pausing and resuming can be undone and start at once; the other three ask first. m_busy isn't
// checked here but in runTransition() and remove(), so an action chosen during another change ends
// there without a message.
void StrategyDetailPage::runAction(KebabAction action)
{
    switch (action) {
    case KebabAction::pause:
        // The braces fill Transition by position: the service call, the failure text, the success
        // text. Swapping the last two would still compile.
        runDetached(runTransition({&StrategyService::pauseStrategy, QStringLiteral("Could not pause this strategy"),
                                   QStringLiteral("Paused")}),
                    this, kTag);
        break;
    case KebabAction::resume:
        runDetached(runTransition({&StrategyService::resumeStrategy, QStringLiteral("Could not resume this strategy"),
                                   QStringLiteral("Strategy resumed")}),
                    this, kTag);
        break;
    case KebabAction::markAchieved:
        runDetached(
            confirmThenRun(QStringLiteral("Mark this as reached?"),
                           QStringLiteral("I'll close it out and stop drafting more actions. The goal's "
                                          "progress stays as-is."),
                           QStringLiteral("Mark reached"),
                           {&StrategyService::markAchieved, QStringLiteral("Could not mark this strategy as reached"),
                            QStringLiteral("Marked as reached")}),
            this, kTag);
        break;
    case KebabAction::abandon:
        runDetached(confirmThenRun(QStringLiteral("Stop this strategy?"),
                                   QStringLiteral("I'll stop drafting actions for this one. You can pick a new "
                                                  "direction later."),
                                   QStringLiteral("Stop"),
                                   {&StrategyService::abandonStrategy, QStringLiteral("Could not stop this strategy"),
                                    QStringLiteral("Stopped")}),
                    this, kTag);
        break;
    case KebabAction::remove: runDetached(remove(), this, kTag); break;
    }
}

// ---- the changes ----

QCoro::Task<void> StrategyDetailPage::activateOn(QPointer<StrategyDetailPage> page)
{
    // Static, with the pointer taken by value, so the coroutine keeps its own copy and can test it
    // before any member is used: the accept may be called when the page has already gone.
    if (!page)
        co_return;
    auto accepting = page->activate();
    co_await std::move(accepting);
}

// Shared by the proposal card's accept and the control button of a pending strategy, so both start
// it with the same call and the same messages.
QCoro::Task<void> StrategyDetailPage::activate()
{
    auto running = runTransition({&StrategyService::activateStrategy, QStringLiteral("Could not start this strategy"),
                                  QStringLiteral("Strategy running")});
    co_await std::move(running);
}

// The texts and the transition are taken by value because the coroutine is suspended while the
// dialog is open. References to the caller's temporaries would be dead by the time it resumes.
QCoro::Task<void> StrategyDetailPage::confirmThenRun(QString title, QString body, QString confirm,
                                                     Transition transition)
{
    QPointer<StrategyDetailPage> guard(this);
    ElegantConfirmOptions options;
    options.body = body;
    auto asking = showElegantConfirm(this, title, confirm, options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // An empty answer and a "no" both differ from true, so only an explicit yes goes on.
    // runTransition() then tests m_busy and m_strategy itself, as either may have changed while
    // the dialog was open.
    if (!guard || confirmed != true)
        co_return;
    auto running = runTransition(std::move(transition));
    co_await std::move(running);
}

QCoro::Task<void> StrategyDetailPage::runTransition(Transition transition)
{
    // One change at a time: a second one while the first runs sends nothing.
    if (m_busy || !m_strategy)
        co_return;
    QPointer<StrategyDetailPage> guard(this);
    // Set before the first co_await: nothing else runs on the UI thread between the test above and
    // this line, so two presses can't both get through.
    m_busy = true;
    syncControl();
    // Copied, because a reload may replace m_strategy while the call is under way.
    const QString id = m_strategy->id;
    std::optional<Strategy> changed;
    std::optional<QString> error;
    try {
        auto call = transition.call(id);
        changed = co_await std::move(call);
    } catch (const std::exception &e) {
        error = failureOf(e);
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (error)
        showError(guard.data(), transition.failure, *error);
    else if (!changed)
        showError(guard.data(), transition.failure);
    if (!guard)
        co_return;
    // Must be cleared before show(), or the rebuilt button would come up disabled with its busy
    // text.
    m_busy = false;
    if (changed) {
        // The answer comes without expansion: the sections count ids until the page opens again.
        m_strategy = changed;
        showSuccess(this, transition.success);
        show();
        co_return;
    }
    // After a failure the strategy is unchanged, so the button only gets its normal text back and
    // nothing is rebuilt.
    syncControl();
}

QCoro::Task<void> StrategyDetailPage::remove()
{
    QPointer<StrategyDetailPage> guard(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("I'll archive it. The Goal it served is untouched.");
    auto asking = showElegantConfirm(this, QStringLiteral("Delete this strategy?"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // m_busy and m_strategy are tested after the dialog, not before it, because a change or a
    // reload may have run while it was open.
    if (!guard || confirmed != true || m_busy || !m_strategy)
        co_return;
    m_busy = true;
    syncControl();
    bool deleted = false;
    std::optional<QString> error;
    try {
        auto call = StrategyService::deleteStrategy(m_strategy->id);
        deleted = co_await std::move(call);
    } catch (const std::exception &e) {
        error = failureOf(e);
    }
    // Covers both kinds of failure: an exception leaves deleted at false and supplies the detail,
    // while a plain refusal leaves error empty. It comes before the guard test, so the failure is
    // told even if the page has gone.
    if (!deleted)
        showError(guard.data(), QStringLiteral("Could not delete this strategy"), error);
    if (!guard)
        co_return;
    m_busy = false;
    if (deleted) {
        showSuccess(this, QStringLiteral("Deleted"));
        if (UrlRouter *router = UrlRouter::of(this))
            router->pop();
        // Popping can take this page away, so nothing may touch its members afterwards.
        co_return;
    }
    syncControl();
}

// ---- elsewhere ----

void StrategyDetailPage::open(const QString &location)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(location);
}

// With several goals the new session starts from the first one. The flag is separate from m_busy,
// so opening the chat neither blocks nor waits for a change to the strategy.
void StrategyDetailPage::restrategize()
{
    // Presses while the session opens are ignored: one session per press.
    if (m_restrategizing || !m_strategy || m_strategy->goalIds.isEmpty())
        return;
    m_restrategizing = true;
    QPointer<StrategyDetailPage> guard(this);
    // The lambda captures nothing and gets everything as parameters. Captures would live in the
    // lambda object, which is gone after this statement, while parameters are copied into the
    // coroutine and last until the dialog call ends.
    runDetached(
        [](QPointer<StrategyDetailPage> page, QString goal, QString strategyId, QString name) -> QCoro::Task<void> {
            auto opening = showRestrategizeDialog(page.data(), goal, strategyId, name);
            co_await std::move(opening);
            if (page)
                page->m_restrategizing = false;
        }(guard, m_strategy->goalIds.first(), m_strategy->id, m_strategy->name),
        this, kTag);
}

// ---- text ----

QString StrategyDetailPage::formatAge(const QDateTime &time, const QDateTime &now)
{
    // Each division drops the remainder, so ages round down: 100,000 seconds are 1,666 minutes, 27
    // hours and 1 day, giving "1d ago". A time in the future gives a negative number and reads
    // "Just now". From seven full days on the date is shown instead, day first and without leading
    // zeros.
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7)
        return QString::number(days) + QStringLiteral("d ago");
    const QDate day = time.date();
    return QString::number(day.day()) + QLatin1Char('/') + QString::number(day.month()) + QLatin1Char('/') +
           QString::number(day.year());
}

QJsonObject StrategyDetailPage::serialize(const Strategy &strategy)
{
    // The id, name and status are present even if the name is empty; the fields below are left out
    // when they hold nothing, so a reader must allow for their absence. A narrative of spaces
    // alone counts as nothing, but one that is kept goes in untrimmed.
    QJsonObject json{{QStringLiteral("id"), strategy.id},
                     {QStringLiteral("name"), strategy.name},
                     {QStringLiteral("status"), strategyStatusName(strategy.status)}};
    if (!strategy.narrative.trimmed().isEmpty())
        json.insert(QStringLiteral("narrative"), strategy.narrative);
    if (!strategy.goalIds.isEmpty())
        json.insert(QStringLiteral("goalIds"), QJsonArray::fromStringList(strategy.goalIds));
    if (!strategy.subjectIds.isEmpty())
        json.insert(QStringLiteral("subjectIds"), QJsonArray::fromStringList(strategy.subjectIds));
    return json;
}

} // namespace solmek
