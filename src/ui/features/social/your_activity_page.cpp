/*
 * Lists the connected social accounts as a grid of cards and opens an account's activity route
 * when its card is pressed. A ListModel loads the accounts: rowsReset rebuilds the cards, and
 * changed runs sync(), which picks one of four stacked views and refreshes the subtitle and the
 * filter menu. The platform filter works on rows already loaded, through refilter(). Retry and a
 * wheel pull both end in reloadShowingSkeleton(). One event filter serves the wheel pull and the
 * resizes that change the column counts.
 */
#include "features/social/your_activity_page.h"

#include "features/social/account_card.h"
#include "features/social/your_activity_style.h"
#include "kit/asset_icon.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_list_controls.h"
#include "kit/elided_text.h"
#include "kit/list_page_frame.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "kit/svg_asset.h"
#include "kit/wheel_pull.h"
#include "platform/router/url_router.h"
#include "services/records/sm_account_service.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace solmek {

namespace {

const QString kCategory = QStringLiteral("SOCIAL");

// Runs before the base class is constructed, so it cannot use the page. The body is made here
// without a parent, and the constructor fetches it again through inputs().
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Your Activity");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("yourActivityBody"));
    inputs.introCard = new PageIntroCard(
        QStringLiteral("your-activity"), QStringLiteral("Your activity"),
        QStringLiteral("Posts you and I have published, with engagement so far. Tap any row to see the full thread."),
        std::nullopt,
        QStringLiteral("the tweet I drafted Monday morning got 340 likes / 27 replies — most replies are negative on "
                       "healthcare."));
    inputs.showBack = true;
    // The content view brings its own QScrollArea, so the scaffold is not asked to scroll the
    // body.
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// The query is not read: whatever the service returns goes into one page, whose other fields keep
// their defaults. The owner is handed on to the request.
QCoro::Task<ListPage<SMAccount>> fetchAccounts(ListQuery, QObject *owner)
{
    auto request = SMAccountService::getAccounts(owner, kCategory);
    QList<SMAccount> accounts = co_await std::move(request);
    ListPage<SMAccount> page;
    page.items = std::move(accounts);
    co_return page;
}

// Adds only the upper stretch. The caller appends its widgets and then an equal stretch, which
// centres them. The layout must stay a QVBoxLayout, because both callers cast it to one.
QWidget *centredColumn(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    return view;
}

// A placeholder card: a round block and two bars, in the tertiary background.
QWidget *skeletonCard()
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(
        new ShimmerLoader(qreal(YourActivityStyle::tileSize), YourActivityStyle::tileSize, 0, ShimmerShape::circle), 0,
        Qt::AlignVCenter);
    auto *bars = new QVBoxLayout;
    bars->setSpacing(AppTheme::space6);
    // Equal stretches above and below centre the two bars against the round block.
    bars->addStretch(1);
    bars->addWidget(new ShimmerLoader(qreal(YourActivityStyle::skeletonLongBar),
                                      YourActivityStyle::skeletonLongBarHeight, YourActivityStyle::skeletonBarRadius));
    bars->addWidget(new ShimmerLoader(qreal(YourActivityStyle::skeletonShortBar),
                                      YourActivityStyle::skeletonShortBarHeight, YourActivityStyle::skeletonBarRadius));
    bars->addStretch(1);
    row->addLayout(bars, 1);
    const int pad = YourActivityStyle::skeletonCardPad;
    auto *card = new CleanContainer(inner, QMargins(pad, pad, pad, pad), YourActivityStyle::cardRadius);
    card->setFixedHeight(YourActivityStyle::skeletonHeight);
    return card;
}

} // namespace

// The views are built before any signal is connected, because sync() and rebuildCards() use the
// stack, subtitle, controls and grid without checking them. reload() comes last, so its result
// meets connected slots.
YourActivityPage::YourActivityPage(QWidget *parent) : AppScaffold(scaffoldInputs(), parent)
{
    setObjectName(QStringLiteral("yourActivityPage"));
    m_model = new ListModel<SMAccount>(ListModel<SMAccount>::Fetch(&fetchAccounts), this);
    // A pull or "Retry" shows the skeleton until the list is back.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // No selection lets every account through. The platform is upper-cased to match the keys, so
    // "Facebook" passes when "FACEBOOK" is selected. The filter reads m_selected each time it
    // runs, so a change takes effect at the next refilter().
    m_model->setRowFilter([this](const SMAccount &account) {
        return m_selected.isEmpty() || m_selected.contains(account.platform.toUpper());
    });

    QWidget *body = inputs().body;
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);
    buildSkeleton(body);
    buildContent(body);
    buildEmptyView(body);
    buildErrorView(body);

    connect(m_model, &ListModelBase::rowsReset, this, &YourActivityPage::rebuildCards);
    connect(m_model, &ListModelBase::changed, this, &YourActivityPage::sync);
    sync();
    m_model->reload();
}

YourActivityPage::~YourActivityPage() = default;

// Gives the filter menu its choices and their base order. An account on another platform has no
// choice of its own and shows only while nothing is selected.
const QStringList &YourActivityPage::platformKeys()
{
    static const QStringList keys{QStringLiteral("FACEBOOK"), QStringLiteral("INSTAGRAM"), QStringLiteral("LINKEDIN"),
                                  QStringLiteral("YOUTUBE"), QStringLiteral("TWITTER")};
    return keys;
}

std::optional<QString> YourActivityPage::routeFor(const SMAccount &account)
{
    // Both parts stand as encoded segments: an id holding "/" or "?" opens no other route.
    const std::optional<QString> platform = entityIdPathSegment(account.platform.toLower());
    // The account's own id stands in when there is no platform user id. Platform "Facebook" with
    // user id "123" gives "/your-activity/facebook/123".
    const std::optional<QString> id = entityIdPathSegment(account.platformUserId.value_or(account.id));
    // If either part cannot be made into a segment there is no route, and open() then does
    // nothing.
    if (!platform || !id)
        return std::nullopt;
    return QStringLiteral("/your-activity/") + *platform + QLatin1Char('/') + *id;
}

// ---- building ----

void YourActivityPage::buildSkeleton(QWidget *body)
{
    m_skeleton = new QWidget(body);
    m_skeleton->setObjectName(QStringLiteral("yourActivitySkeleton"));
    m_skeleton->setAccessibleName(QStringLiteral("Loading accounts"));
    auto *column = new QVBoxLayout(m_skeleton);
    const int pad = YourActivityStyle::skeletonPad;
    column->setContentsMargins(pad, pad, pad, pad);
    m_skeletonGrid = new QGridLayout;
    m_skeletonGrid->setSpacing(YourActivityStyle::skeletonGap);
    // The grid joins the column before it gets any cards, so placeSkeleton() makes them children
    // of m_skeleton.
    column->addLayout(m_skeletonGrid);
    column->addStretch(1);
    // The cards are made once; later column changes only move them.
    for (int i = 0; i < YourActivityStyle::skeletonCards; ++i)
        m_skeletonCards.append(skeletonCard());
    m_skeleton->installEventFilter(this);
    placeSkeleton();
    m_stack->addWidget(m_skeleton);
}

void YourActivityPage::buildContent(QWidget *body)
{
    const YourActivityStyle style = YourActivityStyle::forWidget(this);
    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("yourActivityScroll"));
    m_scroll->setAccessibleName(QStringLiteral("Connected accounts"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves the viewport unpainted, so the page's background shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("yourActivityContent"));
    auto *column = new QVBoxLayout(m_content);
    const int side = YourActivityStyle::gridSide;
    // No side margins here: each row sets its own.
    column->setContentsMargins(0, YourActivityStyle::gridTop, 0, 0);
    column->setSpacing(0);

    // Starts empty; sync() writes the text.
    m_subtitle = new ElidedText({}, style.subtitle, &AppTheme::txtTertiary, 1, m_content);
    m_subtitle->setObjectName(QStringLiteral("yourActivitySubtitle"));
    auto *subtitleRow = new QHBoxLayout;
    subtitleRow->setContentsMargins(side, 0, side, AppTheme::space8);
    subtitleRow->addWidget(m_subtitle);
    column->addLayout(subtitleRow);

    ElegantListControlsConfig config;
    m_controls = new ElegantListControls(config, m_content);
    m_controls->setObjectName(QStringLiteral("yourActivityControls"));
    auto *controlsRow = new QHBoxLayout;
    controlsRow->setContentsMargins(side, 0, side, 0);
    controlsRow->addWidget(m_controls);
    column->addLayout(controlsRow);
    column->addSpacing(YourActivityStyle::controlsGap);

    m_gridHost = new QWidget(m_content);
    m_gridHost->setObjectName(QStringLiteral("yourActivityGrid"));
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(YourActivityStyle::columnGap);
    m_grid->setVerticalSpacing(YourActivityStyle::rowGap);
    // Keeps a few rows at the top instead of spreading them over a taller host.
    m_grid->setAlignment(Qt::AlignTop);
    // Resizes of the grid host decide how many columns the cards get.
    m_gridHost->installEventFilter(this);
    auto *gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(side, 0, side, 0);
    gridRow->addWidget(m_gridHost);
    column->addLayout(gridRow);
    column->addSpacing(YourActivityStyle::endGap);
    column->addStretch(1);

    m_scroll->setWidget(m_content);
    // Wheel travel up past the top is the pull that reloads.
    m_scroll->viewport()->installEventFilter(this);
    m_stack->addWidget(m_scroll);
}

void YourActivityPage::buildEmptyView(QWidget *body)
{
    const YourActivityStyle style = YourActivityStyle::forWidget(this);
    m_empty = centredColumn(body);
    m_empty->setObjectName(QStringLiteral("yourActivityEmpty"));
    // Valid because centredColumn() installs a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_empty->layout());
    column->addWidget(new AssetIcon(QStringLiteral("assets/icons/activity.svg"), YourActivityStyle::emptyIcon,
                                    &AppTheme::txtTertiary, m_empty),
                      0, Qt::AlignHCenter);
    auto *text =
        new ElidedText(QStringLiteral("No connected accounts"), style.stateText, &AppTheme::txtPrimary, 2, m_empty);
    text->setObjectName(QStringLiteral("yourActivityEmptyText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // Balances the stretch that centredColumn() put first, which centres the icon and text.
    column->addStretch(1);
    m_stack->addWidget(m_empty);
}

void YourActivityPage::buildErrorView(QWidget *body)
{
    const YourActivityStyle style = YourActivityStyle::forWidget(this);
    m_error = centredColumn(body);
    m_error->setObjectName(QStringLiteral("yourActivityError"));
    auto *column = static_cast<QVBoxLayout *>(m_error->layout());
    auto *glyph = new PaintedGlyph(Glyph::cloudOff, YourActivityStyle::errorGlyph, &AppTheme::txtTertiary, m_error);
    // The glyph is also the connection's context, so the connection ends with it and the captured
    // pointer is not used after that.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, glyph,
            [glyph] { glyph->setColor(AppTheme::txtTertiary(glyph)); });
    column->addWidget(glyph, 0, Qt::AlignHCenter);
    auto *text =
        new ElidedText(QStringLiteral("Failed to load accounts"), style.stateText, &AppTheme::txtPrimary, 2, m_error);
    text->setObjectName(QStringLiteral("yourActivityErrorText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // Turns null when the page is destroyed, so a late press does nothing.
    QPointer<YourActivityPage> guard(this);
    m_retry = new TextActionButton(
        QStringLiteral("Retry"),
        [guard] {
            if (guard)
                guard->reloadShowingSkeleton();
        },
        m_error);
    m_retry->setObjectName(QStringLiteral("yourActivityRetry"));
    m_retry->setGlyph(Glyph::refreshCw);
    m_retry->setContentTone(AppTheme::accent());
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_stack->addWidget(m_error);
}

// ---- state ----

YourActivityPage::Shown YourActivityPage::shown() const
{
    // Only the first load and an error are settled by state. The other three fall through to the
    // count of loaded rows below.
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return Shown::skeleton;
    case ListModelBase::State::error: return Shown::error;
    case ListModelBase::State::loaded:
    case ListModelBase::State::empty:
    case ListModelBase::State::loadingMore: break;
    }
    // A filter that matches nothing shows an empty grid, not the empty view.
    return m_model->loadedRows().isEmpty() ? Shown::empty : Shown::content;
}

QStringList YourActivityPage::platformOptions() const
{
    // Built from the loaded rows, not the filtered ones, so choosing a platform does not reorder
    // the menu.
    QSet<QString> present;
    for (const SMAccount &account : m_model->loadedRows())
        present.insert(account.platform.toUpper());
    QStringList with;
    QStringList without;
    // Platforms with an account come first, and both halves keep the order of platformKeys().
    // Accounts on TWITTER and INSTAGRAM give INSTAGRAM, TWITTER, FACEBOOK, LINKEDIN, YOUTUBE.
    for (const QString &key : platformKeys())
        (present.contains(key) ? with : without).append(key);
    return with + without;
}

// Names the platform when one is selected and counts them otherwise, so three selected keys read
// "3 platforms".
QString YourActivityPage::platformFilterLabel() const
{
    if (m_selected.isEmpty())
        return QStringLiteral("All platforms");
    if (m_selected.size() == 1)
        return AccountCard::labelFor(*m_selected.cbegin());
    return QString::number(m_selected.size()) + QStringLiteral(" platforms");
}

QString YourActivityPage::subtitle() const
{
    const QString count = QString::number(m_model->count()) + QLatin1Char(' ');
    if (m_selected.isEmpty())
        return count + QStringLiteral("connected accounts");
    if (m_selected.size() == 1)
        return count + AccountCard::labelFor(*m_selected.cbegin()) + QStringLiteral(" accounts");
    return count + QStringLiteral("accounts");
}

// Several platforms can be on at once, and removing the last one brings all accounts back. The set
// must change before refilter(), since the row filter reads it.
void YourActivityPage::togglePlatform(const QString &key)
{
    if (m_selected.contains(key))
        m_selected.remove(key);
    else
        m_selected.insert(key);
    m_model->refilter();
}

// Does not switch the view itself: the showLoading refresh style set in the constructor moves the
// model to its loading state, and sync() follows.
void YourActivityPage::reloadShowingSkeleton()
{
    // One load at a time: a pull or press while one runs starts nothing.
    m_model->refresh();
}

void YourActivityPage::sync()
{
    // The content view is the default, so the switch replaces it only for the other three.
    QWidget *view = m_scroll;
    switch (shown()) {
    case Shown::skeleton: view = m_skeleton; break;
    case Shown::empty: view = m_empty; break;
    case Shown::error: view = m_error; break;
    case Shown::content: break;
    }
    m_stack->setCurrentWidget(view);
    m_subtitle->setText(subtitle());
    // The menu is filled anew at each change, because its order depends on the loaded rows and its
    // ticks on the selection.
    syncFilter();
    // Sent last, so a listener finds the view, subtitle and filter already up to date.
    Q_EMIT contentChanged();
}

void YourActivityPage::syncFilter()
{
    QList<ElegantPopupItem> items;
    for (const QString &key : platformOptions()) {
        ElegantPopupItem item;
        item.value = key;
        item.label = AccountCard::labelFor(key);
        // The menu row reads the drawing by its resource path.
        item.svgAsset = SvgAsset::resolve(AccountCard::iconFor(key));
        item.selected = m_selected.contains(key);
        items.append(item);
    }
    QPointer<YourActivityPage> guard(this);
    m_controls->setFilters({ListControlsDropdown::of<QString>(
        platformFilterLabel(), items,
        [guard](std::optional<QString> key) {
            // The callback may come without a key, which changes nothing.
            if (guard && key)
                guard->togglePlatform(*key);
        },
        std::nullopt, true)});
}

void YourActivityPage::rebuildCards()
{
    // Deleting a card also takes it out of the grid and its parent. The list is cleared straight
    // after, because placeCards() would otherwise touch deleted cards.
    for (AccountCard *card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    const QList<SMAccount> &rows = m_model->rows();
    QPointer<YourActivityPage> guard(this);
    for (const SMAccount &account : rows) {
        // The press handler keeps its own copy of the account, because the loop's reference points
        // into the model's rows, which a later load can replace.
        auto *card = new AccountCard(
            account,
            [guard, account] {
                if (guard)
                    guard->open(account);
            },
            m_gridHost);
        card->setFixedHeight(YourActivityStyle::rowHeight);
        m_cards.append(card);
    }
    placeCards();
}

void YourActivityPage::placeCards()
{
    // Takes the cards out of their old cells first; they stay alive as children of the grid host.
    for (AccountCard *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int i = 0; i < m_cards.size(); ++i) {
        // Fills row by row: with three columns the card at index 4 lands in row 1, column 1.
        // m_columns must be at least 1, as it is the divisor.
        m_grid->addWidget(m_cards[i], i / m_columns, i % m_columns);
        // A card made while the grid is already on screen starts hidden.
        m_cards[i]->show();
    }
    // Resets columns 0 to 2, so one that falls out of use after a narrowing keeps no share of the
    // width. A layout with more than three columns would need a longer loop here and in
    // placeSkeleton().
    for (int c = 0; c < 3; ++c) {
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);
        m_grid->setColumnMinimumWidth(c, 0);
    }
    Q_EMIT contentChanged();
}

// Works like placeCards() but with a column count of its own, since the skeleton is measured
// separately.
void YourActivityPage::placeSkeleton()
{
    for (QWidget *card : std::as_const(m_skeletonCards))
        m_skeletonGrid->removeWidget(card);
    for (int i = 0; i < m_skeletonCards.size(); ++i)
        m_skeletonGrid->addWidget(m_skeletonCards[i], i / m_skeletonColumns, i % m_skeletonColumns);
    for (int c = 0; c < 3; ++c)
        m_skeletonGrid->setColumnStretch(c, c < m_skeletonColumns ? 1 : 0);
}

void YourActivityPage::open(const SMAccount &account)
{
    const std::optional<QString> route = routeFor(account);
    if (!route)
        return;
    // Without a router above the page a press has no effect.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(*route);
}

bool YourActivityPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The skeleton is watched before buildContent() runs, so an event can arrive before there
        // is a grid host.
        if (m_gridHost && watched == m_gridHost) {
            const int columns = YourActivityStyle::columnsFor(m_gridHost->width());
            // Places the cards again only when the column count changes, so most steps of a window
            // drag cost nothing and placing cards does not keep triggering itself.
            if (columns != m_columns) {
                m_columns = columns;
                placeCards();
            }
        } else if (watched == m_skeleton) {
            const int pad = YourActivityStyle::skeletonPad;
            // The skeleton's width includes its own side margins, unlike the grid host's, so both
            // are taken off before counting columns.
            const int columns = YourActivityStyle::columnsFor(m_skeleton->width() - 2 * pad);
            if (columns != m_skeletonColumns) {
                m_skeletonColumns = columns;
                placeSkeleton();
            }
        }
    }
    // Wheel travel up past the top is the pull that reloads.
    if (m_pull.pulled(m_scroll, watched, event))
        reloadShowingSkeleton();
    // The event is passed on even after a resize or pull was handled, so the base class decides
    // whether it is consumed.
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
