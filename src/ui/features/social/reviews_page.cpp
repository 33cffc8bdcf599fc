/*
 * Shows a filterable, cursor-paged list of reviews and opens one when its row is tapped. A filter
 * or subject change updates its member and then calls reload on the model, which asks fetchPage
 * for pages; fetchPage reads the filters from the members, so they must be set before the reload.
 * The model's changed signal then updates the context view and the reload button. Loading waits
 * for the first show, when the scope can be found. Callbacks that may outlive the page hold a
 * QPointer to it and check that before use.
 */
#include "features/social/reviews_page.h"

#include "app/core_services.h"
#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/social/review_filter_chip.h"
#include "features/social/review_row.h"
#include "features/social/review_text.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_popup_menu.h"
#include "kit/glyph_button.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "kit/virtual_row_viewport.h"
#include "models/review_provider.h"
#include "platform/router/url_router.h"
#include "services/records/reviews_service.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/role_based_navigation.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/review_provider_glyph.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kSource = QStringLiteral("reviews.list");
constexpr int kSide = 24;

// Texts of the empty list for one state filter. The state string has to equal the filter's value
// exactly, since syncEmpty looks the entry up by it.
struct EmptyTexts {
    const char *state;
    const char *title;
    const char *message; // null: none
};

// The first entry is also the fallback for a state that has no entry, so its place matters.
const EmptyTexts kEmpty[] = {
    {"drafted", "No drafts waiting on you", "I'll line one up here the moment a review needs your sign-off."},
    {"replied", "No replies sent yet", "Once you approve a reply, it shows up here."},
    {"new", "No new reviews", "Quiet on the review front — I'll surface the next one as soon as it lands."},
    {"all", "No reviews this week", nullptr},
};

// Gives one review as JSON for the context view. Optional parts are left out rather than sent
// empty: a title of blanks gets no "title" key, while a title that has text goes in untrimmed. The
// body is not included.
QJsonObject describe(const Review &r)
{
    QJsonObject json{{QStringLiteral("id"), r.reviewId},
                     {QStringLiteral("provider"), r.provider},
                     {QStringLiteral("rating"), r.rating},
                     {QStringLiteral("state"), r.state()}};
    if (r.title && !r.title->trimmed().isEmpty())
        json.insert(QStringLiteral("title"), *r.title);
    if (r.authorName)
        json.insert(QStringLiteral("author"), *r.authorName);
    if (!r.subjectName.isEmpty())
        json.insert(QStringLiteral("subject"), r.subjectName);
    return json;
}

// A free function, because its result is an argument to the base constructor, which runs before
// the page's own members exist. The body widget made here is filled later by the page's
// constructor.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Reviews");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("reviewsBody"));
    inputs.introCard = new PageIntroCard(
        QStringLiteral("reviews"), QStringLiteral("Saying"),
        QStringLiteral("Every review that landed on your Google listing, App Store page, or Play Store page — and the "
                       "replies I have drafted for you."),
        QStringLiteral("What are people"),
        QStringLiteral("a 2-star review on your Whitefield Branch mentioning slow service this Sunday."));
    inputs.showBack = true;
    inputs.scrollable = false;
    return inputs;
}

ElegantPopupItem menuItem(const QVariant &value, const QString &label, char32_t glyph, bool selected,
                          const QString &svg = {})
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = glyph;
    item.svgAsset = svg;
    item.selected = selected;
    return item;
}

} // namespace

ReviewsPage::ReviewsPage(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services)
{
    setObjectName(QStringLiteral("reviewsPage"));
    QWidget *body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_model = new ListModel<Review>(
        [this, guard = QPointer<ReviewsPage>(this)](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Review>> {
            // The guard is checked first because fetchPage is called through this. After the await
            // only locals are used, so the page may be gone by then.
            if (!guard)
                co_return ListPage<Review>{};
            auto task = fetchPage(std::move(query), owner);
            ListPage<Review> page = co_await std::move(task);
            co_return page;
        },
        this);
    m_model->setPageSize(ReviewsService::pageSize);

    column->addWidget(buildFilterRow());

    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Reviews");
    texts.loading = QStringLiteral("Loading reviews");
    // Matches the "drafted" entry of kEmpty, the state the page starts with; syncEmpty replaces it
    // when the filter changes.
    texts.empty = QStringLiteral("No drafts waiting on you");
    ListPageFrame::Options options;
    options.padding = QMargins(kSide, AppTheme::space8, kSide, AppTheme::space24);
    options.pullToRefresh = false;
    options.loadMoreDistance = loadMoreWithin;
    options.fillView = true;
    options.placeholderRow = [] { return new ShimmerListItem(3); };
    options.placeholderRows = 3;
    options.loadingRow = [] {
        auto *holder = new QWidget;
        auto *c = new QVBoxLayout(holder);
        c->setContentsMargins(0, 0, 0, AppTheme::space8);
        c->addWidget(new ShimmerListItem(3));
        holder->setAccessibleName(QStringLiteral("Loading more"));
        return holder;
    };
    // This may run while the frame is still being constructed, when m_frame is null, so
    // buildEmptyView and syncEmpty must not rely on it.
    options.emptyView = [this] { return buildEmptyView(); };
    m_frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, body);
    m_frame->setObjectName(QStringLiteral("reviewsContent"));
    m_frame->viewport()->setObjectName(QStringLiteral("reviewsList"));

    ContextualListInputs<Review> context;
    context.source = kSource;
    context.moduleId = kSource;
    context.title = QStringLiteral("Reviews");
    context.itemToJson = &describe;
    context.envelopeKey = QStringLiteral("reviews");
    context.summaryBuilder = &review_text::summary;
    context.emptySummary = QStringLiteral("No reviews to show.");
    m_context = new ContextualListView<Review>(context, m_frame, body);
    column->addWidget(m_context, 1);

    // Rows are handed to the context view only once a load has settled. While a first or further
    // page is on its way, the view keeps the items it was last given; the reload button follows
    // each change.
    connect(m_model, &ListModelBase::changed, this, [this] {
        const ListModelBase::State state = m_model->state();
        if (state != ListModelBase::State::loadingFirstPage && state != ListModelBase::State::loadingMore)
            m_context->setItems(m_model->loadedRows());
        syncReload();
    });
    // The chips were built without labels, so this first call gives them their texts. syncReload
    // then sets the title and actions even though nothing has loaded yet.
    syncChips();
    syncReload();
}

ReviewsPage::~ReviewsPage() = default;

// Defined here because QPointer casts from QObject and needs the full GlyphButton type, which the
// header only declares. Gives null before the button is built and after it is destroyed.
GlyphButton *ReviewsPage::reloadButton() const { return m_reload; }

// ---- loading ----

QCoro::Task<ListPage<Review>> ReviewsPage::fetchPage(ListQuery query, QObject *owner)
{
    // Taken before the first suspension, since the page can be destroyed while the request runs.
    QPointer<ReviewsPage> guard(this);
    const int page = query.page;
    // Page 1 starts a new chain: the epoch moves on and the old cursors go. An answer still on its
    // way holds the old epoch and fails the check after the await.
    if (page == 1) {
        ++m_epoch;
        m_cursors.clear();
        m_seenCursors.clear();
    }
    // A local copy to compare with m_epoch after the await, when another first page may have
    // raised it.
    const quint64 epoch = m_epoch;
    ReviewsQuery ask;
    ask.state = m_state;
    ask.provider = m_provider;
    ask.rating = m_rating;
    ask.subjectId = m_subjectId;
    // A later page can be asked for only with the cursor that the page before it stored. Without
    // one, an empty page comes back and the service is not called.
    if (page > 1) {
        const auto cursor = m_cursors.constFind(page);
        if (cursor == m_cursors.constEnd())
            co_return ListPage<Review>{};
        ask.cursor = *cursor;
        // Marked as seen when it is sent, not when it is received, so the check below catches a
        // server that hands the same cursor back.
        m_seenCursors.insert(*cursor);
    }
    auto request = m_services.reviews().listReviews(owner, std::move(ask));
    const ReviewsListResult answer = co_await std::move(request);
    ListPage<Review> out;
    out.items = answer.items;
    // A newer first page has begun: this answer is dropped by the model and writes no cursor.
    if (!guard || epoch != m_epoch)
        co_return out;
    // Say page 1 answers with cursor "a": it is stored under 2 and more is reported. Page 2 sends
    // "a"; if the answer names "a" again, nothing is stored under 3 and paging ends instead of
    // looping.
    if (answer.nextCursor && !m_seenCursors.contains(*answer.nextCursor)) {
        m_cursors.insert(page + 1, *answer.nextCursor);
        out.hasMore = true;
    }
    co_return out;
}

// Starts the first load. Later shows return early, so hiding the page and showing it again keeps
// the list as it is.
void ReviewsPage::showEvent(QShowEvent *event)
{
    AppScaffold::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // The scope is known once the page stands in the window.
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
        m_scope = &root->scopeContext();
        // Read before the reload below, so that the first request already carries the subject.
        // Without a root scope it stays empty and the request names no subject.
        m_subjectId = m_scope->currentSubjectId();
        connect(m_scope, &ScopeContextViewModel::changed, this, [this] { followScope(); });
    }
    m_model->reload();
}

void ReviewsPage::followScope()
{
    if (!m_scope)
        return;
    // The scope can report changes that leave the subject as it was; comparing first avoids
    // throwing away the loaded pages for those.
    const std::optional<QString> subject = m_scope->currentSubjectId();
    if (subject == m_subjectId)
        return;
    m_subjectId = subject;
    m_model->reload();
}

void ReviewsPage::showReviewsForTesting(const QList<Review> &reviews, bool hasMore)
{
    // Marks the page as started, so a later showEvent neither loads over these rows nor connects
    // to the scope.
    m_started = true;
    m_model->showRowsForTesting(reviews, hasMore);
}

// ---- filters ----

QWidget *ReviewsPage::buildFilterRow()
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("reviewsFilterRow"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    // Labels stay empty until syncChips runs at the end of the constructor.
    m_stateChip = new ReviewFilterChip(QString(), strip);
    m_stateChip->setObjectName(QStringLiteral("reviewsStateChip"));
    m_providerChip = new ReviewFilterChip(QString(), strip);
    m_providerChip->setObjectName(QStringLiteral("reviewsProviderChip"));
    m_ratingChip = new ReviewFilterChip(QString(), strip);
    m_ratingChip->setObjectName(QStringLiteral("reviewsRatingChip"));
    connect(m_stateChip, &QAbstractButton::clicked, this, [this] { openStateMenu(); });
    connect(m_providerChip, &QAbstractButton::clicked, this, [this] { openProviderMenu(); });
    connect(m_ratingChip, &QAbstractButton::clicked, this, [this] { openRatingMenu(); });
    row->addWidget(m_stateChip);
    row->addWidget(m_providerChip);
    row->addWidget(m_ratingChip);
    row->addStretch(1);
    // Scrolls sideways when the window is too narrow for the three.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reviewsFilterScroll"));
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, because QScrollArea turns autoFillBackground on for the widget it
    // is given.
    strip->setAutoFillBackground(false);
    // The chip still has no label here, but its hinted height comes from the font and the chevron
    // alone, so the value already holds.
    scroll->setFixedHeight(m_stateChip->sizeHint().height() + 2 * AppTheme::space4);
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(kSide, AppTheme::space12, kSide, AppTheme::space4);
    margins->addWidget(scroll);
    return holder;
}

// Brings the three chips in line with the filter members; call it after changing any of them.
void ReviewsPage::syncChips()
{
    m_stateChip->setLabel(ReviewStateFilter::labelOf(m_state));
    // One state is chosen at all times, so this chip is always filled. The other two are filled
    // only while their filter has a value.
    m_stateChip->setActive(true);
    QString provider = QStringLiteral("All providers");
    if (m_provider) {
        const std::optional<ReviewProvider> known = ReviewProvider::listed(*m_provider);
        // A provider that is not in the known list shows its raw value instead of a label.
        provider = known ? known->listLabel : *m_provider;
    }
    m_providerChip->setLabel(provider);
    m_providerChip->setActive(m_provider.has_value());
    m_ratingChip->setLabel(m_rating ? QString::number(*m_rating) + QStringLiteral("-star")
                                    : QStringLiteral("Any rating"));
    m_ratingChip->setActive(m_rating.has_value());
}

void ReviewsPage::openStateMenu()
{
    QList<ElegantPopupItem> items;
    for (const ReviewStateFilter &s : ReviewStateFilter::all())
        items.append(menuItem(s.value, s.label, Glyph::funnel, s.value == m_state));
    ElegantPopupOptions options;
    options.menuWidth = 200;
    // The menu's callback can run after the page is gone, so it holds a guarded pointer rather
    // than this. An invalid value leaves the filter unchanged.
    QPointer<ReviewsPage> guard(this);
    showElegantPopup(m_stateChip, items, std::function<void(const QVariant &)>([guard](const QVariant &v) {
                         if (guard && v.isValid())
                             guard->setState(v.toString());
                     }),
                     options);
}

void ReviewsPage::openProviderMenu()
{
    QList<ElegantPopupItem> items;
    items.append(menuItem(QString(), QStringLiteral("All providers"), Glyph::funnel, !m_provider));
    for (const ReviewProvider &p : ReviewProvider::known()) {
        // Google's entry carries an SVG mark and no glyph; the other providers get the star glyph
        // and no SVG.
        const bool google = p.value == QLatin1String("google_business_profile");
        items.append(menuItem(p.value, p.listLabel, google ? 0 : Glyph::star, m_provider == p.value,
                              google ? ReviewProviderGlyph::googleAsset : QString()));
    }
    ElegantPopupOptions options;
    options.menuWidth = 260;
    QPointer<ReviewsPage> guard(this);
    showElegantPopup(m_providerChip, items, std::function<void(const QVariant &)>([guard](const QVariant &v) {
                         if (!guard || !v.isValid())
                             return;
                         const QString value = v.toString();
                         // The "All providers" entry carries an empty string, which is turned into
                         // no filter here. It is still a valid QVariant, so it passes the check
                         // above.
                         guard->setProvider(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
                     }),
                     options);
}

void ReviewsPage::openRatingMenu()
{
    QList<ElegantPopupItem> items;
    // The value 0 stands for no rating filter, as the entries with stars run from 5 down to 1.
    // Picking "4-star" sets 4; picking "Any rating" clears the optional.
    items.append(menuItem(0, QStringLiteral("Any rating"), Glyph::star, !m_rating));
    for (int stars = 5; stars >= 1; --stars)
        items.append(menuItem(stars, QString::number(stars) + QStringLiteral("-star"), Glyph::star, m_rating == stars));
    ElegantPopupOptions options;
    options.menuWidth = 180;
    QPointer<ReviewsPage> guard(this);
    showElegantPopup(m_ratingChip, items, std::function<void(const QVariant &)>([guard](const QVariant &v) {
                         if (!guard || !v.isValid())
                             return;
                         const int stars = v.toInt();
                         guard->setRating(stars > 0 ? std::optional<int>(stars) : std::nullopt);
                     }),
                     options);
}

// Choosing the current state again does nothing, so it costs no request. Otherwise the member
// changes first, since the three calls after it all depend on it.
void ReviewsPage::setState(const QString &state)
{
    if (state == m_state)
        return;
    m_state = state;
    syncChips();
    // Only the state selects the empty texts, so setProvider and setRating have no such call.
    syncEmpty();
    m_model->reload();
}

void ReviewsPage::setProvider(const std::optional<QString> &provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    syncChips();
    m_model->reload();
}

void ReviewsPage::setRating(std::optional<int> rating)
{
    if (rating == m_rating)
        return;
    m_rating = rating;
    syncChips();
    m_model->reload();
}

// ---- rows and states ----

QWidget *ReviewsPage::buildRow(int index)
{
    // The tap handler keeps its own copy of the review rather than the index, so it opens the
    // review the row shows even if the model's rows have changed since.
    const Review review = m_model->rowAt(index);
    QPointer<ReviewsPage> guard(this);
    auto *row = new ReviewRow(review, [guard, review] {
        if (guard)
            guard->openReview(review);
    });
    // The holder adds the gap below the card, so that the gap is part of the row but outside the
    // area that takes the tap.
    auto *holder = new QWidget;
    auto *c = new QVBoxLayout(holder);
    c->setContentsMargins(0, 0, 0, AppTheme::space8);
    c->addWidget(row);
    return holder;
}

QList<ReviewRow *> ReviewsPage::rows() const { return m_frame->builtRowsOf<ReviewRow>(); }

QWidget *ReviewsPage::buildEmptyView()
{
    m_emptyHolder = new QWidget;
    m_emptyHolder->setObjectName(QStringLiteral("reviewsEmpty"));
    auto *column = new QVBoxLayout(m_emptyHolder);
    column->setContentsMargins(kSide, AppTheme::space24, kSide, AppTheme::space24);
    // The two stretches share the free height 1 to 2, which places the message a third of the way
    // down. syncEmpty inserts it at index 1, between them.
    column->addStretch(1);
    column->addStretch(2);
    syncEmpty();
    return m_emptyHolder;
}

// Replaces the empty message with one for the current state. Does nothing until buildEmptyView has
// made the holder; that function calls it again, so a state chosen earlier is still picked up.
void ReviewsPage::syncEmpty()
{
    if (!m_emptyHolder)
        return;
    const EmptyTexts *texts = &kEmpty[0];
    for (const EmptyTexts &t : kEmpty) {
        if (m_state == QLatin1String(t.state))
            texts = &t;
    }
    // The cast holds because buildEmptyView installs a QVBoxLayout before it calls this.
    auto *column = static_cast<QVBoxLayout *>(m_emptyHolder->layout());
    if (m_empty) {
        column->removeWidget(m_empty);
        // Taken out of the layout at once but deleted from the event loop, so the index of the new
        // message is right straight away.
        m_empty->deleteLater();
    }
    // The table holds UTF-8 with dashes outside ASCII, hence fromUtf8. A null message becomes an
    // empty optional, as for "all".
    m_empty = new ElegantEmptyState(
        Glyph::star, QString::fromUtf8(texts->title),
        texts->message ? std::optional<QString>(QString::fromUtf8(texts->message)) : std::nullopt, m_emptyHolder);
    m_empty->setObjectName(QStringLiteral("reviewsEmptyState"));
    column->insertWidget(1, m_empty);
    // Built inside the frame's constructor the first time.
    if (m_frame)
        m_frame->setEmptyText(QString::fromUtf8(texts->title));
}

void ReviewsPage::syncReload()
{
    const bool loading = m_model->state() == ListModelBase::State::loadingFirstPage;
    // The title and actions are set on the first call only. Later calls just disable the button
    // during a first-page load; loading further pages leaves it enabled.
    if (m_chromeSet) {
        if (m_reload)
            m_reload->setEnabled(!loading);
        return;
    }
    m_chromeSet = true;
    QPointer<ReviewsPage> guard(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([guard]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::refreshCw, QStringLiteral("Reload"));
        button->setObjectName(QStringLiteral("reviewsReload"));
        button->setToolTip(QStringLiteral("Reload"));
        // The button is the connection's context object, so the connection ends with the button,
        // while the guard covers a page that goes first.
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            if (guard)
                guard->m_model->reload();
        });
        if (guard) {
            // The builder keeps the newest button for later calls. The button also takes its
            // enabled state from the model now, as it may be built in the middle of a load.
            guard->m_reload = button;
            button->setEnabled(guard->m_model->state() != ListModelBase::State::loadingFirstPage);
        }
        return button;
    });
    setChrome(QStringLiteral("Reviews"), actions);
}

ScreenSnapshot ReviewsPage::snapshot() const { return m_context->buildSnapshot(); }

void ReviewsPage::openReview(const Review &review)
{
    // Both parts go into the path as single segments. If either cannot be turned into one, the tap
    // does nothing rather than open a broken route.
    const std::optional<QString> provider = entityIdPathSegment(review.provider);
    const std::optional<QString> id = entityIdPathSegment(review.reviewId);
    if (!provider || !id)
        return;
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/reviews/") + *provider + QLatin1Char('/') + *id);
}

} // namespace solmek
