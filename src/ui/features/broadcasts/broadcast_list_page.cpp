/*
 * Builds the paged list page behind two broadcast lists, with a kind picking the texts, the
 * request, the card type and the layout. The model fetches pages through a coroutine from
 * fetchFor(), and the frame asks buildCard() for a card when it needs a row. Each model change
 * runs showState(), which shows either the frame or the separate error view. Pull, F5 and "Try
 * Again" start page 1 again, while setStatus() changes the model's filter. A tapped card goes
 * through open(), which pushes the route for its id.
 */
#include "features/broadcasts/broadcast_list_page.h"

#include "features/broadcasts/broadcast_cards.h"
#include "features/broadcasts/broadcast_visuals.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_empty_state.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

// The key under which setStatus() stores the status in the model and the fetch reads it back; both
// sides must use the same one. The requests list never passes the value on.
const QString kStatusFilter = QStringLiteral("status");

// The fixed texts of one kind. The tables below fill it by position, and neighbouring fields share
// a type, so a field added or moved here must be moved in both tables: a swap of two texts still
// compiles. `failed` must not be null, since it also becomes the text of a std::runtime_error.
struct KindTexts {
    const char *title;
    const char *introId;
    const char *introTitle;
    const char *introLeadIn; // null: none
    const char *introText;
    const char *introExample;
    const char *failed;
    char32_t emptyGlyph;
    const char *emptyTitle;
    const char *emptyText;
};

// Both tables are static, so the returned reference and its pointers stay valid after the call,
// also inside a fetch that finishes much later.
const KindTexts &textsOf(BroadcastListPage::Kind kind)
{
    static const KindTexts activity{
        "My Broadcasts",
        "broadcast.activity",
        "Broadcasts I sent",
        nullptr,
        "Broadcasts I've initiated on your behalf. Each one fans out to multiple supporters, platforms, channels.",
        "the rally invite I sent to 47 supporters last Friday.",
        "Failed to load broadcasts",
        Glyph::megaphone,
        "No broadcast history yet",
        "Your broadcast history will appear here"};
    static const KindTexts requests{
        "Broadcast Requests",
        "broadcast.notifications",
        "Leaders",
        "Requests from",
        "Other leaders are asking you to post or share something on their behalf. Approve, reject, or refine.",
        "your party head asking you to retweet a policy statement, or a candidate asking you to share their rally "
        "invite.",
        "Failed to load pending actions",
        Glyph::bell,
        "No pending actions",
        "Pending broadcast requests will appear here"};
    return kind == BroadcastListPage::Kind::activity ? activity : requests;
}

// Runs before the base class exists, so it can use nothing of the page. The body gets its column
// here, and the constructor casts body->layout() back to QVBoxLayout; another layout type here
// would break that cast and the one in setControls().
AppScaffold::Inputs inputsFor(BroadcastListPage::Kind kind)
{
    const KindTexts &t = textsOf(kind);
    AppScaffold::Inputs inputs;
    inputs.title = QString::fromUtf8(t.title);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("broadcastListBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    inputs.body = body;
    inputs.introCard =
        new PageIntroCard(QString::fromUtf8(t.introId), QString::fromUtf8(t.introTitle), QString::fromUtf8(t.introText),
                          t.introLeadIn ? std::optional<QString>(QString::fromUtf8(t.introLeadIn)) : std::nullopt,
                          QString::fromUtf8(t.introExample));
    inputs.showBack = true;
    // The list frame scrolls by itself, so the scaffold must not put the body into a scroll area
    // of its own.
    inputs.scrollable = false;
    // The activity list spans the page and centres its own rows.
    inputs.fullBleed = kind == BroadcastListPage::Kind::activity;
    return inputs;
}

// A row: the card with the gap under it. Made in the list's view, where the row will stand:
// a row made apart and moved into the window walks the window's focus chain each time.
template <typename Card, typename... Args>
QWidget *spacedCard(QWidget *view, Args &&...args)
{
    auto *holder = new QWidget(view);
    auto *column = new QVBoxLayout(holder);
    // The gap is part of the row, so the list needs no spacing of its own. The card is a child of
    // the holder, and for this reason sagaCards() and requestCards() search inside the row widget.
    column->setContentsMargins(0, 0, 0, BroadcastsStyle::cardGap);
    column->addWidget(new Card(std::forward<Args>(args)..., holder));
    return holder;
}

} // namespace

// The body column ends up with the frame and the error view one after the other, both stretched;
// showState() hides one of them, so the other gets the whole space.
BroadcastListPage::BroadcastListPage(Kind kind, QWidget *parent) : AppScaffold(inputsFor(kind), parent), m_kind(kind)
{
    m_body = AppScaffold::inputs().body;
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    const KindTexts &t = textsOf(kind);

    // fetchFor() reads m_kind, which the initializer list has already set at this point.
    m_model = new ListModel<QJsonObject>(fetchFor(), this);
    m_model->setPageSize(BroadcastService::pageSize);
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);

    ListPageFrame::Texts texts;
    texts.list = QString::fromUtf8(t.title);
    texts.loading = QStringLiteral("Loading ") + QString::fromUtf8(t.title).toLower();
    texts.empty = QString::fromUtf8(t.emptyTitle);
    texts.error = QString::fromUtf8(t.failed);
    texts.retry = QStringLiteral("Try Again");
    ListPageFrame::Options options;
    const int pad = AppTheme::space16;
    options.padding = QMargins(pad, pad, pad, kind == Kind::activity ? BroadcastsStyle::listBottomSpace : pad);
    // Only the activity body is full bleed, so only its rows need a width limit and side space
    // from the frame; the requests body leaves both options at their defaults.
    if (kind == Kind::activity) {
        options.maxRowWidth = int(AppScaffold::defaultMaxContentWidth);
        options.sidePadding = V2CenteredBody::sideSpace;
    }
    // The padding is copied into the function because `options` is gone once the constructor
    // returns. Using the list's own padding and card gap puts the placeholders where the cards
    // will stand.
    options.skeleton = [padding = options.padding]() -> QWidget * {
        auto *view = new QWidget;
        view->setObjectName(QStringLiteral("broadcastListSkeleton"));
        auto *rows = new QVBoxLayout(view);
        rows->setContentsMargins(padding);
        rows->setSpacing(BroadcastsStyle::cardGap);
        for (int i = 0; i < BroadcastsStyle::skeletonCards; ++i)
            rows->addWidget(broadcastSkeletonCard(view));
        rows->addStretch(1);
        return view;
    };
    options.emptyView = [glyph = t.emptyGlyph, title = QString::fromUtf8(t.emptyTitle),
                         text = QString::fromUtf8(t.emptyText)]() -> QWidget * {
        return new ElegantEmptyState(glyph, title, text);
    };
    m_frame = new ListPageFrame(
        m_model, [this](int index) { return buildCard(index); }, texts, options, m_body);
    m_frame->setObjectName(QStringLiteral("broadcastListFrame"));
    m_frame->viewport()->setObjectName(QStringLiteral("broadcastList"));
    column->addWidget(m_frame, 1);

    // A failed first page shows this view; "Try Again" starts from page 1. A failed further page
    // keeps the list, which ends in the frame's "Retry" for that page.
    m_errorView = new QWidget(m_body);
    m_errorView->setObjectName(QStringLiteral("broadcastListError"));
    m_errorView->setAccessibleName(QString::fromUtf8(t.failed));
    auto *errorColumn = new QVBoxLayout(m_errorView);
    errorColumn->setSpacing(AppTheme::space12);
    // One part of the free height goes above the message and two parts below, so it stands
    // somewhat higher than the middle: of 300 px left over, 100 are above and 200 below.
    errorColumn->addStretch(1);
    const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
    QColor alert = style.critical;
    alert.setAlphaF(BroadcastsStyle::stateGlyphAlpha);
    auto *icon = new PaintedGlyph(Glyph::circleAlert, BroadcastsStyle::stateGlyph, alert, m_errorView);
    errorColumn->addWidget(icon, 0, Qt::AlignHCenter);
    auto *message = new QLabel(QString::fromUtf8(t.failed), m_errorView);
    message->setObjectName(QStringLiteral("broadcastListErrorText"));
    message->setFont(style.stateText.font());
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    errorColumn->addWidget(message);
    m_tryAgain = new TextActionButton(
        QStringLiteral("Try Again"), [this] { refresh(); }, m_errorView);
    m_tryAgain->setObjectName(QStringLiteral("broadcastListTryAgain"));
    errorColumn->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    errorColumn->addStretch(2);
    column->addWidget(m_errorView, 1);

    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    // F5 works only while the focus is on this page or inside it, so it does not reload the list
    // from elsewhere in the window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { refresh(); });
    connect(m_model, &ListModelBase::changed, this, [this] { showState(); });
    // Settles which of the two views is visible before the first request starts; until then
    // neither has been hidden. The connection above comes before reload(), so no change of state
    // is missed.
    showState();
    m_model->reload();
}

// Inserted at index 0, the controls stand above both the frame and the error view and stay usable
// when the first page has failed. A second call would put its widget above the first one.
void BroadcastListPage::setControls(QWidget *controls)
{
    static_cast<QVBoxLayout *>(m_body->layout())->insertWidget(0, controls);
}

void BroadcastListPage::setStatus(const QString &status)
{
    // The same status again makes no request. Since m_status starts as allStatuses, setting that
    // value on a new page does nothing either.
    if (status == m_status)
        return;
    // "All" is stored as an invalid QVariant, not as text; fetchFor() checks isValid() and turns
    // it back into allStatuses.
    m_status = status;
    // Page 1 of the new status; an answer still out for the former one is dropped by the model.
    m_model->setFilter(kStatusFilter, status == BroadcastService::allStatuses ? QVariant() : QVariant(status));
}

void BroadcastListPage::refresh() { m_model->reload(); }

BroadcastListPage::Shown BroadcastListPage::shown() const
{
    switch (m_model->state()) {
    case ListModelBase::State::loadingFirstPage: return Shown::loading;
    case ListModelBase::State::empty: return Shown::empty;
    // An error replaces the list only when there is nothing to keep or page 1 failed. If page 3
    // fails with 40 rows loaded, the list stays; if a refresh fails on page 1, the error view
    // shows whatever the count is.
    case ListModelBase::State::error:
        if (m_model->failedPage() > 1 && m_model->count() > 0)
            return Shown::list;
        return Shown::error;
    case ListModelBase::State::loaded:
    case ListModelBase::State::loadingMore: break;
    }
    return Shown::list;
}

void BroadcastListPage::showState()
{
    const bool failed = shown() == Shown::error;
    m_frame->setVisible(!failed);
    m_errorView->setVisible(failed);
}

ListModel<QJsonObject>::Fetch BroadcastListPage::fetchFor()
{
    // The kind is copied so that the function holds no pointer to the page.
    const Kind kind = m_kind;
    return [kind](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<QJsonObject>> {
        const QVariant status = query.filter(kStatusFilter);
        BroadcastService service;
        BroadcastPage page;
        try {
            if (kind == Kind::activity) {
                auto call = service.activity(owner, query.page,
                                             status.isValid() ? status.toString() : BroadcastService::allStatuses);
                page = co_await std::move(call);
            } else {
                auto call = service.requests(owner, query.page);
                page = co_await std::move(call);
            }
        } catch (const std::exception &e) {
            // The real cause goes to the debug log only. What is thrown on to the model is the
            // fixed text of the kind, so no raw service message travels further.
            qDebug().noquote() << (kind == Kind::activity ? QStringLiteral("[BroadcastActivity]")
                                                          : QStringLiteral("[BroadcastNotifications]"))
                               << "page" << query.page << "failed:" << e.what();
            throw std::runtime_error(textsOf(kind).failed);
        }
        ListPage<QJsonObject> out;
        out.items = std::move(page.items);
        // Pages count from 1: page 2 of 3 has more, page 3 of 3 has not, and an empty result with
        // 0 pages ends after page 1.
        out.hasMore = query.page < page.totalPages;
        co_return out;
    };
}

// Makes the widget for one row. The time is read for each card, so an age is counted from the
// moment the card is built. The tap handler holds the page by QPointer and does nothing once the
// page is gone.
QWidget *BroadcastListPage::buildCard(int index)
{
    const QJsonObject row = m_model->rowAt(index);
    const QDateTime now = QDateTime::currentDateTime();
    QPointer<BroadcastListPage> self(this);
    if (m_kind == Kind::activity) {
        const QString id = broadcastText(row.value(QLatin1String("sagaId")));
        std::function<void()> onOpen;
        // Without an id onOpen stays an empty std::function, which tells the card that there is
        // nothing to open.
        if (!id.isEmpty()) {
            onOpen = [self, id] {
                if (self)
                    self->open(QStringLiteral("/broadcast/saga/"), id);
            };
        }
        return spacedCard<BroadcastSagaCard>(m_frame->viewport()->viewport(), row, std::move(onOpen), now);
    }
    const QString id = broadcastText(row.value(QLatin1String("id")));
    std::function<void()> onOpen;
    if (!id.isEmpty()) {
        onOpen = [self, id] {
            if (self)
                self->open(QStringLiteral("/pending-action/"), id);
        };
    }
    return spacedCard<BroadcastRequestCard>(m_frame->viewport()->viewport(), row, std::move(onOpen), now);
}

// Joins prefix and id into a route, for example "/broadcast/saga/" and "42" into
// "/broadcast/saga/42". Without a router above the page the tap has no effect.
void BroadcastListPage::open(const QString &prefix, const QString &id)
{
    // The id stands as one encoded segment; one that cannot ("." or "..") opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(id);
    UrlRouter *router = UrlRouter::of(this);
    if (!segment || !router)
        return;
    router->push(prefix + *segment);
}

QList<BroadcastSagaCard *> BroadcastListPage::sagaCards() const
{
    QList<BroadcastSagaCard *> out;
    // Both checks are needed: showState() hides the whole frame on an error, whichever inner view
    // the frame last showed. On the requests page the search finds no card of this type and the
    // result is empty.
    if (m_frame->shownView() != ListPageFrame::View::list || m_frame->isHidden())
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        if (auto *card = list->rowWidget(index)->findChild<BroadcastSagaCard *>())
            out.append(card);
    }
    return out;
}

QList<BroadcastRequestCard *> BroadcastListPage::requestCards() const
{
    QList<BroadcastRequestCard *> out;
    if (m_frame->shownView() != ListPageFrame::View::list || m_frame->isHidden())
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    for (int index : list->builtRows()) {
        if (auto *card = list->rowWidget(index)->findChild<BroadcastRequestCard *>())
            out.append(card);
    }
    return out;
}

} // namespace solmek
