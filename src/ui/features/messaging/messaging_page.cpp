/*
 * Builds the inbox page and keeps what it displays in step with the accounts, the threads and the
 * filters. A stack holds the accounts skeleton, the error view and the scrolled list; inside the
 * list's column one of four state widgets is visible at a time. shown() works out the state from
 * the loading flags, the list and the selection, and updateView() applies it. Row signals only
 * mark the tiles as out of date; a queued syncTiles() then gives each row its tile again, in list
 * order, which the account filter relies on when it pairs them by position.
 */
#include "features/messaging/messaging_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"
#include "features/chat/api.h"
#include "features/messaging/messaging_conversation_tile.h"
#include "features/messaging/messaging_inbox_style.h"
#include "features/messaging/messaging_page_parts.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_list_controls.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "kit/themed_pixmap.h"
#include "models/chat_record_json.h"
#include "platform/router/url_router.h"
#include "shell/setup_list_page.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"
#include "view_models/messaging_inbox_list.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

using namespace messaging_page_parts;

namespace {

using Style = MessagingInboxStyle;

// The inbox's secondary text colour, read in the mode in force.
QColor secondaryInk(const QWidget *w) { return MessagingInboxStyle::forWidget(w).secondary; }

// Every label made here takes secondaryInk, passed as a function of the widget rather than as a
// fixed colour. Text is centred unless the caller realigns it.
QLabel *textLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    setTextColor(label, &secondaryInk);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Shows or hides many tiles with their box out of sight, so the box is laid out once.
class TilesBatch {
public:
    // isVisible() is false also when only an ancestor is hidden. The box is then left alone, so
    // the destructor cannot show one that another state keeps hidden.
    explicit TilesBatch(QWidget *box) : m_box(box), m_visible(box->isVisible())
    {
        if (m_visible)
            m_box->hide();
    }
    ~TilesBatch()
    {
        if (m_visible)
            m_box->show();
    }
    // A copy would show the box again at the end of its own life, possibly in the middle of the
    // batch.
    TilesBatch(const TilesBatch &) = delete;
    TilesBatch &operator=(const TilesBatch &) = delete;

private:
    QWidget *m_box;
    bool m_visible;
};

AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs in;
    in.title = QStringLiteral("Messaging");
    // Handed over empty, because the base class is constructed before the page's members; the
    // constructor fetches it back from the inputs and fills it.
    in.body = new QWidget;
    in.introCard = new PageIntroCard(QStringLiteral("messaging"), QStringLiteral("Messages"),
                                     QStringLiteral("DMs, WhatsApp, email — everything one-to-one in "
                                                    "one place."),
                                     QStringLiteral("Where are your"),
                                     QStringLiteral("the 14 messages waiting for a reply from your "
                                                    "supporter base."));
    in.showBack = true;
    // The list brings its own scroll area, so the scaffold is told not to scroll the body.
    in.scrollable = false;
    in.fullBleed = true;
    in.maxContentWidth = AppScaffold::unlimitedWidth;
    return in;
}

// What the page tells the assistant of the threads it shows.
ContextualListInputs<SocialConversation> snapshotInputs()
{
    ContextualListInputs<SocialConversation> snapshot;
    snapshot.source = QStringLiteral("messaging.list");
    snapshot.moduleId = QStringLiteral("messaging.list");
    snapshot.title = QStringLiteral("Messages");
    snapshot.envelopeKey = QStringLiteral("conversations");
    snapshot.emptySummary = QStringLiteral("No conversations to show.");
    snapshot.itemToJson = [](const SocialConversation &c) {
        QJsonObject json{{QStringLiteral("id"), c.id},
                         {QStringLiteral("platform"), c.platform},
                         {QStringLiteral("unread"), c.unreadCount}};
        // A thread without participants gets no "with" key at all, not an empty array.
        if (!c.participants.isEmpty()) {
            QJsonArray names;
            for (const SocialParticipant &p : c.participants)
                names.append(p.name);
            json.insert(QStringLiteral("with"), names);
        }
        // A missing or blank snippet is left out; any other goes in untrimmed.
        if (c.snippet && !c.snippet->trimmed().isEmpty())
            json.insert(QStringLiteral("lastMessage"), *c.snippet);
        return json;
    };
    snapshot.summaryBuilder = [](const QList<SocialConversation> &items) -> std::optional<QString> {
        // Threads with 2, 0 and 1 unread messages give "3 conversations, 3 unread"; with nothing
        // unread the second part is dropped.
        int unread = 0;
        for (const SocialConversation &c : items)
            unread += c.unreadCount;
        QString text = QString::number(items.size()) + QStringLiteral(" conversations");
        if (unread > 0)
            text += QStringLiteral(", ") + QString::number(unread) + QStringLiteral(" unread");
        return text;
    };
    return snapshot;
}

} // namespace

// The order of the steps matters: the stack must exist before the contextual view wraps it, and
// the list view must have made the controls and state widgets before refreshFilters() and
// updateView() touch them. m_accountsLoading starts as true, so the first updateView() selects the
// accounts skeleton.
MessagingPage::MessagingPage(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_list(new MessagingInboxList(this))
{
    setObjectName(QStringLiteral("messagingPage"));
    QWidget *body = AppScaffold::inputs().body;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    m_pages = new QStackedWidget;
    m_contextual = new ContextualListView<SocialConversation>(snapshotInputs(), m_pages, body);
    bodyLayout->addWidget(m_contextual);

    m_accountsSkeleton = buildSkeleton(m_pages);
    m_pages->addWidget(m_accountsSkeleton);
    m_errorView = buildErrorView();
    m_pages->addWidget(m_errorView);
    // What is added is the pull-to-refresh wrapper, the widget updateView() later selects as
    // m_refresh.
    m_pages->addWidget(buildListView());

    connect(m_list, &MessagingInboxList::rowsInserted, this, &MessagingPage::onRowsInserted);
    connect(m_list, &MessagingInboxList::rowsRemoved, this, &MessagingPage::onRowsRemoved);
    // A draft decided in a thread changes its row (the reply is its last message, nothing is
    // unread): the cached answers are stale, so the threads are read again.
    services.feeds().pendingActions.onUpserted(this, [this](const QJsonObject &action) {
        // Actions that belong to no thread leave the cached answers in place.
        if (!action.contains(QLatin1String("threadId")))
            return;
        m_cache.clear();
        // While the accounts are loading or have failed no threads are asked for, but the cache
        // has been emptied all the same.
        if (!m_accountsLoading && !m_accountsError)
            loadConversationsForPlatform();
    });

    refreshFilters();
    updateView();
    // A QCoro task runs at once up to its first suspension, so the load starts last, when the
    // widgets it may update exist.
    runDetached(loadAccounts(false), this, kTag);
}

MessagingPage::~MessagingPage() = default;

// Puts every conversation state into one column at once; updateView() later chooses among them by
// visibility alone. The return value is the refresh wrapper around the scroll area.
QWidget *MessagingPage::buildListView()
{
    // The list: its line, the filters, then one of the conversation states.
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("messagingList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport; otherwise it would keep its own size.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    const QMargins padding = SetupListPage::listPadding();
    column->setContentsMargins(padding);
    column->setSpacing(AppTheme::space12);
    const Style style = Style::forWidget(this);
    auto *intro = textLabel(QStringLiteral("Direct messages across your connected accounts"), style.intro, content);
    intro->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(intro);
    ElegantListControlsConfig config;
    m_controls = new ElegantListControls(config, content);
    m_controls->setObjectName(QStringLiteral("messagingControls"));
    column->addWidget(m_controls);
    m_conversationsSkeleton = buildSkeleton(content);
    column->addWidget(m_conversationsSkeleton);
    // Left without text, since the line depends on the chosen networks; updateView() writes it
    // when this state comes up.
    m_comingSoon = buildStateView(QString());
    // The empty view's label has the same object name, so the search has to start from this box.
    m_comingSoonText = m_comingSoon->findChild<QLabel *>(QStringLiteral("messagingStateText"));
    column->addWidget(m_comingSoon);
    m_emptyView = buildStateView(QStringLiteral("No conversations yet"));
    column->addWidget(m_emptyView);
    m_tilesBox = new QWidget(content);
    m_tilesBox->setObjectName(QStringLiteral("messagingTiles"));
    m_tilesLayout = new QVBoxLayout(m_tilesBox);
    m_tilesLayout->setContentsMargins(0, 0, 0, 0);
    m_tilesLayout->setSpacing(0);
    column->addWidget(m_tilesBox);
    // Takes the spare height, so a short list stays at the top.
    column->addStretch(1);
    m_scroll->setWidget(content);
    QPointer<MessagingPage> self(this);
    m_refresh = new PullToRefreshArea(m_scroll, [self]() -> QCoro::Task<void> {
        // The wrapper may call this after the page is gone, hence the guarded pointer.
        if (!self)
            co_return;
        auto reload = self->loadAccounts(true);
        // Awaiting the accounts reload keeps the refresh task open until that reload returns.
        co_await std::move(reload);
    });
    return m_refresh;
}

// A clock set from outside replaces the wall clock, which makes the ages on the tiles
// reproducible.
QDateTime MessagingPage::now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }

// ---- the view ----

MessagingPage::Shown MessagingPage::shown() const
{
    // The tests stand in order of priority: the account states win over everything else, because
    // the filters and threads below them depend on the accounts.
    if (m_accountsLoading)
        return Shown::accountsLoading;
    if (m_accountsError)
        return Shown::accountsError;
    // Only an empty list gives way to the skeleton; rows already there are not replaced by it
    // during a reload.
    if (m_conversationsLoading && m_list->isEmpty())
        return Shown::conversationsLoading;
    if (isUnsupportedSelected())
        return Shown::comingSoon;
    // With no account chosen, one row is enough. Otherwise the scan stops at the first row of a
    // chosen account: for rows "facebook:1" and "instagram:2" with only the second chosen, that is
    // i = 1.
    bool anyShown = m_selectedAccounts.isEmpty() && !m_list->isEmpty();
    for (int i = 0; !anyShown && i < m_list->size(); ++i)
        anyShown = m_selectedAccounts.contains(m_list->at(i).accountKey);
    // While fetches are still out, having no matching row is not final, so the blank tiles box is
    // preferred to the "No conversations yet" view.
    if (anyShown || m_pendingFetches > 0)
        return Shown::conversations;
    return Shown::empty;
}

// For the two account states this is a page of the stack; for the others it is a widget inside the
// list's column.
QWidget *MessagingPage::stateView() const
{
    switch (shown()) {
    case Shown::accountsLoading: return m_accountsSkeleton;
    case Shown::accountsError: return m_errorView;
    case Shown::conversationsLoading: return m_conversationsSkeleton;
    case Shown::comingSoon: return m_comingSoon;
    case Shown::conversations: return m_tilesBox;
    case Shown::empty: return m_emptyView;
    }
    return nullptr;
}

QList<MessagingConversationTile *> MessagingPage::tiles() const
{
    // What the list holds now, also before the queued sync ran.
    const_cast<MessagingPage *>(this)->syncTiles();
    QList<MessagingConversationTile *> out;
    // In the other states the box itself is hidden, so no tile counts as shown, even if rows
    // exist.
    if (shown() != Shown::conversations)
        return out;
    for (MessagingConversationTile *tile : m_tiles) {
        // isHidden() reads the tile's own flag, which the account filter sets; isVisible() would
        // be false for every tile while the page is off screen.
        if (!tile->isHidden())
            out.append(tile);
    }
    return out;
}

// Has to be called after a change to anything shown() reads. It picks the page of the stack first,
// then the one visible state widget of the column.
void MessagingPage::updateView()
{
    const Shown now = shown();
    if (now == Shown::accountsLoading)
        m_pages->setCurrentWidget(m_accountsSkeleton);
    else if (now == Shown::accountsError)
        m_pages->setCurrentWidget(m_errorView);
    else
        m_pages->setCurrentWidget(m_refresh);
    // Also filled when there is no error; the error view is not the current page then.
    if (m_errorText)
        m_errorText->setText(m_accountsError.value_or(QStringLiteral("Something went wrong")));
    m_conversationsSkeleton->setVisible(now == Shown::conversationsLoading);
    m_comingSoon->setVisible(now == Shown::comingSoon);
    if (now == Shown::comingSoon && m_comingSoonText)
        m_comingSoonText->setText(comingSoonText());
    m_tilesBox->setVisible(now == Shown::conversations);
    m_emptyView->setVisible(now == Shown::empty);
    // Answers come in bursts (every cached account at once): the snapshot is built once after.
    if (!m_snapshotQueued) {
        m_snapshotQueued = true;
        // The threads are filtered when the timer fires, so the snapshot reflects the last change
        // of the burst. With the page as context object, the call is dropped if the page is
        // destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the items are handed over, so a change that follows can queue the
            // next snapshot.
            m_snapshotQueued = false;
            m_contextual->setItems(filteredConversations());
        });
    }
}

// Changes only the visibility of tiles; none is made or refilled unless a sync is pending.
void MessagingPage::applyTileFilter()
{
    // The loop below takes row i for tile i, so a pending sync must run first. Its own batch has
    // ended by the time the next one begins.
    syncTiles();
    const TilesBatch batch(m_tilesBox);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const bool keep = m_selectedAccounts.isEmpty() || m_selectedAccounts.contains(m_list->at(i).accountKey);
        m_tiles.at(i)->setHidden(!keep);
    }
}

// The range is ignored because the sync goes through the whole list, which also covers rows
// inserted between others.
void MessagingPage::onRowsInserted(int, int) { queueTileSync(); }

void MessagingPage::onRowsRemoved(int, int) { queueTileSync(); }

void MessagingPage::queueTileSync()
{
    // The answers of a reload often come in one burst (every cached account at once): the tiles
    // follow the list once after it instead of once per answer.
    if (m_tilesDirty)
        return;
    // Set before the timer starts, so further row signals return above until syncTiles() clears
    // it.
    m_tilesDirty = true;
    QPointer<MessagingPage> self(this);
    // If tiles() or applyTileFilter() has synced in the meantime, this late call finds the flag
    // cleared and does nothing.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->syncTiles();
    });
}

// Moves all tiles to the spare pile, then takes or makes one per row in list order. Going from 5
// rows to 3 leaves 2 spares; going on to 6 rows reuses all 5 tiles and makes one.
void MessagingPage::syncTiles()
{
    if (!m_tilesDirty)
        return;
    m_tilesDirty = false;
    const TilesBatch batch(m_tilesBox);
    // Tiles are kept for the next rows: making and styling one costs more than filling one.
    for (MessagingConversationTile *tile : std::as_const(m_tiles)) {
        m_tilesLayout->removeWidget(tile);
        // Leaving the layout does not change the parent: unless hidden, the tile would still be
        // drawn at its old place in the box.
        tile->hide();
        m_spareTiles.append(tile);
    }
    m_tiles.clear();
    for (int row = 0; row < m_list->size(); ++row) {
        MessagingConversationTile *tile = buildTile(row);
        m_tiles.append(tile);
        m_tilesLayout->addWidget(tile);
        // Set in both directions, since a reused tile comes hidden from the pile and must be shown
        // again if its account passes the filter.
        tile->setHidden(!m_selectedAccounts.isEmpty() && !m_selectedAccounts.contains(m_list->at(row).accountKey));
    }
}

// Fills a tile for the row but neither lays it out nor records it; syncTiles() does both.
MessagingConversationTile *MessagingPage::buildTile(int row)
{
    const SocialConversation &c = m_list->at(row).conversation;
    MessagingConversationTile::Inputs in;
    in.name = c.displayName();
    in.accountLabel = resolveAccountLabel(c);
    // A missing or unreadable time leaves the text empty, which the tile takes as no time.
    if (c.updatedTime) {
        if (const std::optional<QDateTime> at = chat_json::parseIsoDateTime(*c.updatedTime))
            in.time = formatRelativeTime(*at, now());
    }
    in.snippet = c.snippet.value_or(QStringLiteral("No messages yet"));
    in.unreadCount = c.unreadCount;
    const QString platform = c.platform.toUpper();
    in.iconAsset = platformAsset(platform);
    in.iconGlyph = platformGlyph(platform);
    // With exactly one network chosen the icon would tell no threads apart; with none or several
    // chosen it does.
    in.showIcon = m_selectedPlatforms.size() != 1;
    if (!m_spareTiles.isEmpty()) {
        // The click connection made with the tile still serves, because it looks up the row by
        // position and holds no thread.
        MessagingConversationTile *tile = m_spareTiles.takeLast();
        tile->setInputs(std::move(in));
        return tile;
    }
    auto *tile = new MessagingConversationTile(std::move(in), m_tilesBox);
    tile->setObjectName(QStringLiteral("messagingTile"));
    connect(tile, &QAbstractButton::clicked, this, [this, tile] {
        // Looked up at the moment of the click, as a reused tile changes rows. A tile lying in the
        // spare pile gives -1 and opens nothing.
        const qsizetype index = m_tiles.indexOf(tile);
        if (index >= 0)
            openConversation(m_list->at(int(index)).conversation);
    });
    return tile;
}

void MessagingPage::openConversation(const SocialConversation &conversation)
{
    const std::optional<QString> address = threadAddress(conversation);
    // An id that cannot form an address makes the click do nothing.
    if (!address)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(*address);
}

// Used twice: as a whole page while the accounts load, and inside the list while the first threads
// are awaited.
QWidget *MessagingPage::buildSkeleton(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("messagingSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(SetupListPage::listPadding());
    column->setSpacing(AppTheme::space8);
    for (int i = 0; i < Style::skeletonRows; ++i)
        column->addWidget(new ShimmerListItem(1, box));
    column->addStretch(1);
    return box;
}

// The box is made without a parent and gets one when the caller adds it to the column.
QWidget *MessagingPage::buildStateView(const QString &text)
{
    const Style style = Style::forWidget(this);
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(AppTheme::space16, AppTheme::space24, AppTheme::space16, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    auto *icon =
        new AssetIcon(QStringLiteral("assets/icons/messaging.svg"), Style::stateIcon, &AppTheme::txtTertiary, box);
    // The icon is built first because it names the asset to look for. If that does not resolve, it
    // is deleted before it enters any layout and a font glyph takes its place.
    if (SvgAsset::resolve(icon->asset()).isEmpty()) {
        delete icon;
        auto *glyph = new QLabel(box);
        // Colour and pixel ratio are read inside the callback, from the label itself, not fixed
        // when the view is built.
        setThemedPixmap(glyph, [glyph] {
            return LucideIcon::pixmap(Glyph::messageCircle, Style::stateIcon, Style::forWidget(glyph).stateIconColor,
                                      glyph->devicePixelRatioF());
        });
        glyph->setAlignment(Qt::AlignCenter);
        glyph->setAccessibleName(QStringLiteral("Messaging"));
        column->addWidget(glyph, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(icon, 0, Qt::AlignHCenter);
    }
    auto *label = textLabel(text, style.stateText, box);
    label->setObjectName(QStringLiteral("messagingStateText"));
    column->addWidget(label);
    return box;
}

QWidget *MessagingPage::buildErrorView()
{
    const Style style = Style::forWidget(this);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("messagingError"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(AppTheme::space12);
    // This stretch and the equal one at the end centre the block vertically.
    column->addStretch(1);
    auto *icon = new QLabel(box);
    setThemedPixmap(icon, [icon] {
        return LucideIcon::pixmap(Glyph::circleAlert, Style::stateIcon, Style::forWidget(icon).errorColor,
                                  icon->devicePixelRatioF());
    });
    icon->setAlignment(Qt::AlignCenter);
    icon->setAccessibleName(QStringLiteral("Error"));
    column->addWidget(icon);
    // A default only; updateView() replaces it with the account error.
    m_errorText = textLabel(QStringLiteral("Something went wrong"), style.stateText, box);
    m_errorText->setObjectName(QStringLiteral("messagingErrorText"));
    column->addWidget(m_errorText);
    QPointer<MessagingPage> self(this);
    m_retry = new TextActionButton(
        QStringLiteral("Retry"),
        [self] {
            // Takes the same path as pulling to refresh, except that nothing waits for the task.
            if (self)
                runDetached(self->loadAccounts(true), self, kTag);
        },
        box);
    m_retry->setObjectName(QStringLiteral("messagingRetry"));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace solmek
