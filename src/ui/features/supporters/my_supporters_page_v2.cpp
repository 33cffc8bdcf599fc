/*
 * Shows a user's supporters as a paged list of cards under a header of counts, a search field and
 * filter pills. Choosing a level or a tag sets a filter that the model's fetch sends to the
 * server, while typing narrows the loaded rows through a row filter. A first-page load also renews
 * the metadata behind the counts and the tags behind the pills; the model's change signal then
 * brings the header and the empty texts in line. Tapping a card opens a sheet whose successful tag
 * changes end in a reload. The page can vanish during a wait, so its coroutines hold guarded
 * pointers.
 */
#include "features/supporters/my_supporters_page_v2.h"

#include "app/core_services.h"
#include "features/supporters/supporter_card.h"
#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporter_sheet.h"
#include "features/supporters/supporters_style.h"
#include "kit/centered_on_desktop.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/readable_width_layout.h"
#include "kit/text_color.h"
#include "kit/virtual_row_viewport.h"
#include "services/records/supporter_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

using supporter::EnrichedSupporter;
using supporter::SupportLevel;

namespace {

const QString kTag = QStringLiteral("MySupportersPageV2");
// The fetch reads the filters back under the same two keys with which setLevel and toggleTag store
// them.
const QString kLevelKey = QStringLiteral("supportLevel");
const QString kTagsKey = QStringLiteral("tags");
// Shared by the header, the rows and the skeleton, so that their edges line up.
constexpr int kMaxWidth = 1280;
constexpr int kGutter = 96;

// A glyph of the icon font in a colour token, for a view that names it in words beside it.
class GlyphMark : public QWidget {
public:
    // Keeps the colour token rather than a colour and asks it at paint time, so a repaint after a
    // theme change picks up the new colour.
    GlyphMark(char32_t glyph, int size, ElidedText::ColorToken token, QWidget *parent = nullptr)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_token(token)
    {
        setFixedSize(size, size);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_token(this));
    }

private:
    char32_t m_glyph;
    int m_size;
    ElidedText::ColorToken m_token;
};

// The counts, the search and the filters, as wide as the cards under them.
class HeaderHolder : public QWidget {
public:
    explicit HeaderHolder(QWidget *parent) : QWidget(parent) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Centres the content within the readable width. With a pad of 16, a width of 1000 and a
        // readable width of 700, inner is 968, w is 700 and side is 16 + 134 = 150. Without a
        // readable width w equals inner and side is just the pad. A holder narrower than its two
        // pads gives an inner of 0 instead of a negative width.
        const int pad = AppTheme::space16;
        const int inner = std::max(0, width() - 2 * pad);
        const int w = std::min(inner, readableContentWidth(this, width(), kMaxWidth, kGutter).value_or(inner));
        const int side = pad + (inner - w) / 2;
        // New margins make the layout run again, so they are set only when the side differs.
        if (layout() && layout()->contentsMargins().left() != side)
            layout()->setContentsMargins(side, AppTheme::space16, side, AppTheme::space4);
    }
};

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("supportersBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// Evaluated for the base class constructor, before the page's own members exist, which is why the
// body is made here and filled by the page's constructor.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("My Supporters");
    inputs.body = makeBody();
    inputs.introCard = new PageIntroCard(
        QStringLiteral("my-supporters"), QStringLiteral("Supporters"),
        QStringLiteral("People who've publicly said they back you and let me post on their behalf when you broadcast."),
        QStringLiteral("Who are your"), QStringLiteral("the 47 supporters who let you co-post their rally photos."));
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// One row of the level menu; no value means no level filter.
struct LevelChoice {
    std::optional<SupportLevel> value;
    const char *label;
};

const LevelChoice kLevels[] = {
    {std::nullopt, "All levels"},
    {SupportLevel::sensitive, "Sensitive"},
    {SupportLevel::regular, "Regular"},
    {SupportLevel::full, "Full"},
};

// A value that is missing or not a number counts as 0, and a fraction is cut off: 3.9 gives 3.
int countOf(const QJsonValue &value) { return value.isDouble() ? int(value.toDouble()) : 0; }

} // namespace

// ---- SupporterCountCard ----

SupporterCountCard::SupporterCountCard(const QString &label, const QColor &tone, QWidget *parent)
    : QWidget(parent), m_label(label), m_tone(tone)
{
    setObjectName(QStringLiteral("supporterCount"));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(SupportersStyle::countHeight);
}

void SupporterCountCard::setValue(int value)
{
    // The number is painted and not held in a label, so the accessible name has to be renewed with
    // it, for example "Total: 12".
    m_value = value;
    setAccessibleName(m_label + QStringLiteral(": ") + QString::number(value));
    update();
}

// The width is just a starting size: the row's equal stretch factors and the expanding policy
// widen the cards.
QSize SupporterCountCard::sizeHint() const { return {SupportersStyle::countHeight, SupportersStyle::countHeight}; }

void SupporterCountCard::paintEvent(QPaintEvent *)
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(box, SupportersStyle::countRadius, SupportersStyle::countRadius);
    // The split between number and label lies space8 below the middle. With a box 64 high and
    // space8 taken as 8, the number gets 40 and the label the remaining 24.
    const qreal half = box.height() / 2;
    p.setFont(style.countValue.font());
    p.setPen(AppTheme::toneText(m_tone, this));
    p.drawText(QRectF(box.left(), box.top(), box.width(), half + AppTheme::space8), Qt::AlignHCenter | Qt::AlignBottom,
               QString::number(m_value));
    p.setFont(style.countLabel.font());
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(box.left(), half + AppTheme::space8, box.width(), half - AppTheme::space8),
               Qt::AlignHCenter | Qt::AlignTop, m_label);
}

// ---- the page ----

MySupportersPageV2::MySupportersPageV2(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_services(services)
{
    setObjectName(QStringLiteral("mySupportersPage"));
    m_body = AppScaffold::inputs().body;
    // The cast holds because makeBody gives the body a QVBoxLayout; adding the frame with a
    // stretch factor below needs that type.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());

    // The model comes before the frame, which is built on it, and its page size, key and filter
    // are in place before the first load.
    m_model = new ListModel<EnrichedSupporter>(supportersFetch(), this);
    m_model->setPageSize(pageSize);
    m_model->setRowKey([](const EnrichedSupporter &row) { return row.id; });
    // An empty query passes each row without building its search text.
    m_model->setRowFilter(
        [this](const EnrichedSupporter &row) { return m_query.isEmpty() || searchTextOf(row).contains(m_query); });

    column->addWidget(buildHeader());
    m_frame = buildFrame();
    column->addWidget(m_frame, 1);
    // Lets eventFilter see when the viewport changes size, as a taller one may need more rows to
    // fill it.
    m_frame->viewport()->installEventFilter(this);

    // Connected once the header and the frame exist, since the handlers use both.
    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });
    connect(m_frame, &ListPageFrame::viewChanged, this, [this] { syncHeader(); });
    // Gives the header a first state before the load below has reported anything.
    syncPills();
    syncCounts();
    syncHeader();
    m_model->reload();
}

MySupportersPageV2::~MySupportersPageV2() = default;

// Makes the model's fetch. Further pages bring rows alone; page 1 also brings the tags and
// replaces m_metadata and m_allTags. The lambda is a coroutine that reads its captures after a
// wait, and these live in the function object and not in the coroutine, so that object must be
// kept until the fetch has finished.
ListModel<EnrichedSupporter>::Fetch MySupportersPageV2::supportersFetch()
{
    SupporterRepository *repository = &m_services.supporters();
    QPointer<MySupportersPageV2> page(this);
    return [repository, page](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<EnrichedSupporter>> {
        // A filter that is not set goes to the repository as an empty optional.
        std::optional<SupportLevel> level;
        if (const QVariant v = query.filter(kLevelKey); v.isValid())
            level = supporter::supportLevelFromApiValue(v.toString());
        std::optional<QStringList> tags;
        if (const QStringList chosen = query.filter(kTagsKey).toStringList(); !chosen.isEmpty())
            tags = chosen;
        auto pageCall = repository->getSupporters(owner, PaginationParams{query.page, query.limit}, level, tags);
        if (query.page != 1) {
            PaginatedResponse<EnrichedSupporter> got = co_await std::move(pageCall);
            ListPage<EnrichedSupporter> out = ListPage<EnrichedSupporter>::fromPaginated(std::move(got));
            co_return out;
        }
        // A first page comes with the tags; only the newest first page may set what they show
        // (the model drops the rows of any older one).
        const quint64 mine = page ? ++page->m_fullLoads : 0;
        // Both calls are made before either is awaited, so the tags do not wait for the rows. If
        // one of them throws, the stored metadata and tags stay as they were.
        auto tagsCall = repository->getAllTags(owner);
        PaginatedResponse<EnrichedSupporter> got = co_await std::move(pageCall);
        const QStringList allTags = co_await std::move(tagsCall);
        // Two overlapping first-page loads get, say, the numbers 1 and 2. When load 1 ends late it
        // finds the counter at 2 and stores nothing.
        if (page && mine == page->m_fullLoads) {
            // Copied here because `got` is moved from further down.
            page->m_metadata = got.metadata;
            page->m_allTags = allTags;
            // A reload can bring a changed name or e-mail under the same id, so the cached search
            // texts are dropped.
            page->m_searchText.clear();
        }
        ListPage<EnrichedSupporter> out = ListPage<EnrichedSupporter>::fromPaginated(std::move(got));
        co_return out;
    };
}

// ---- building ----

QWidget *MySupportersPageV2::buildHeader()
{
    m_header = new HeaderHolder(m_body);
    m_header->setObjectName(QStringLiteral("supportersHeader"));
    auto *column = new QVBoxLayout(m_header);
    // Starting margins; HeaderHolder adjusts the sides when it is resized.
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space4);
    column->setSpacing(AppTheme::space12);
    QWidget *inner = m_header;

    m_countsRow = new QWidget(inner);
    auto *counts = new QHBoxLayout(m_countsRow);
    counts->setContentsMargins(0, 0, 0, 0);
    counts->setSpacing(AppTheme::space12);
    // syncCounts relies on this order: it fills the cards by position and treats the last one as
    // "Full".
    const struct {
        const char *label;
        QColor tone;
    } kinds[] = {
        {"Total", SupportersStyle::accent()},
        {"Sensitive", SupportersStyle::levelColor(SupportLevel::sensitive)},
        {"Regular", SupportersStyle::levelColor(SupportLevel::regular)},
        {"Full", SupportersStyle::levelColor(SupportLevel::full)},
    };
    for (const auto &kind : kinds) {
        auto *card = new SupporterCountCard(QString::fromLatin1(kind.label), kind.tone, m_countsRow);
        counts->addWidget(card, 1);
        m_countCards.append(card);
    }
    column->addWidget(m_countsRow);

    m_search = new PageSearchField(QStringLiteral("Search supporters..."), {}, std::nullopt, inner);
    m_search->setObjectName(QStringLiteral("supportersSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search supporters"));
    connect(m_search, &PageSearchField::textChanged, this, [this](const QString &text) { onSearch(text); });
    // Focus changes of the field reach eventFilter, which has the top bar action put up or taken
    // down.
    m_search->lineEdit()->installEventFilter(this);
    column->addWidget(m_search);

    // Starts without pills; syncPills supplies them.
    m_controls = new ElegantListControls(ElegantListControlsConfig{});
    m_controls->setObjectName(QStringLiteral("supportersControls"));
    column->addWidget(m_controls);
    return m_header;
}

// m_frame is assigned after this returns, so a builder that runs while the frame is being made has
// to allow for a null m_frame, as syncEmpty does.
ListPageFrame *MySupportersPageV2::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Supporters");
    texts.loading = QStringLiteral("Loading supporters");
    texts.empty = QStringLiteral("No supporters yet");
    texts.error = QStringLiteral("Failed to load supporters");
    texts.retry = QStringLiteral("Try Again");
    ListPageFrame::Options options;
    options.padding = QMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, SupportersStyle::endGap);
    options.maxRowWidth = kMaxWidth;
    options.sidePadding = kGutter;
    options.loadMoreDistance = SupportersStyle::loadMoreDistance;
    options.quietFurtherFailure = true;
    options.onPull = [this] { m_model->reload(); };
    options.skeleton = [this] { return buildSkeleton(); };
    options.emptyView = [this] { return buildEmptyView(); };
    // The frame's message is dropped, as the view shows a fixed text of its own.
    options.errorView = [this](const QString &, std::function<void()> retry) {
        return buildErrorView(std::move(retry));
    };
    // A search only narrows or widens the loaded rows: the cards that stay are kept.
    options.rowKey = [this](int index) { return m_model->rowAt(index).id; };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, m_body);
    frame->setObjectName(QStringLiteral("supportersContent"));
    frame->viewport()->setObjectName(QStringLiteral("supportersList"));
    return frame;
}

QWidget *MySupportersPageV2::buildRow(int index)
{
    auto *card = new SupporterCard(m_model->rowAt(index));
    QPointer<MySupportersPageV2> guard(this);
    // The row is read from the card at the tap and copied into the coroutine's parameter, since
    // the coroutine outlasts this handler.
    connect(card, &QAbstractButton::clicked, this, [guard, card] {
        if (guard)
            runDetached(guard->openSupporter(card->row()), guard.data(), kTag);
    });
    auto *holder = new QWidget;
    auto *c = new QVBoxLayout(holder);
    // The bottom margin is the gap to the next card, so the gap counts as part of the row's
    // height.
    c->setContentsMargins(0, 0, 0, SupportersStyle::cardGap);
    c->addWidget(card);
    return holder;
}

QWidget *MySupportersPageV2::buildEmptyView()
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("supportersEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    // One part of the spare height goes above the content and two below, so it sits higher than
    // the middle.
    column->addStretch(1);
    column->addWidget(new GlyphMark(Glyph::users, SupportersStyle::emptyIcon, AppTheme::txtTertiary, view), 0,
                      Qt::AlignHCenter);
    // Title and line start blank because their wording depends on the search. syncEmpty fills them
    // before the view is returned and again when the search changes.
    m_emptyTitle = new ElidedText({}, style.emptyTitle, AppTheme::txtPrimary, 0, view);
    m_emptyTitle->setObjectName(QStringLiteral("supportersEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyTitle);
    m_emptyLine = new ElidedText({}, style.emptyLine, AppTheme::txtSecondary, 0, view);
    m_emptyLine->setObjectName(QStringLiteral("supportersEmptyLine"));
    m_emptyLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyLine);
    column->addStretch(2);
    syncEmpty();
    return view;
}

QWidget *MySupportersPageV2::buildErrorView(std::function<void()> retry)
{
    const SupportersStyle style = SupportersStyle::forWidget(this);
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("supportersErrorView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    // schemeError is called without a widget, so a small lambda gives it the form of a colour
    // token.
    column->addWidget(new GlyphMark(
                          Glyph::circleAlert, SupportersStyle::emptyIcon,
                          [](const QWidget *) { return AppTheme::schemeError(); }, view),
                      0, Qt::AlignHCenter);
    auto *text =
        new ElidedText(QStringLiteral("Failed to load supporters"), style.emptyTitle, AppTheme::txtPrimary, 0, view);
    text->setObjectName(QStringLiteral("supportersErrorText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    // `retry` is moved into the button, which becomes its owner and runs it on a tap.
    auto *button = new PrimaryButton(QStringLiteral("Try Again"), std::move(retry), view);
    button->setObjectName(QStringLiteral("supportersRetry"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return view;
}

QWidget *MySupportersPageV2::buildSkeleton()
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("supportersSkeleton"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(SupportersStyle::cardGap);
    // A width of 0 leaves the bar as wide as its layout makes it. A round bar must have a real
    // width, because the ellipse of the mask is cut from w and h.
    const auto bar = [this](int w, int h, bool round) {
        auto *b = new QWidget;
        b->setAutoFillBackground(!round);
        setPaletteColor(b, QPalette::Window, &AppTheme::shimmerBg);
        b->setFixedHeight(h);
        if (w > 0)
            b->setFixedWidth(w);
        if (round) {
            b->setAutoFillBackground(true);
            b->setMask(QRegion(0, 0, w, h, QRegion::Ellipse));
        }
        return b;
    };
    // Each placeholder follows the shape of a card: a round picture, two lines and two chips.
    for (int i = 0; i < SupportersStyle::skeletonCards; ++i) {
        auto *card = new QWidget;
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(SupportersStyle::cardPadding, SupportersStyle::cardPadding,
                                SupportersStyle::cardPadding, SupportersStyle::cardPadding);
        row->setSpacing(AppTheme::space12);
        row->addWidget(bar(SupportersStyle::avatar, SupportersStyle::avatar, true), 0, Qt::AlignTop);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(AppTheme::space8);
        lines->addWidget(bar(0, SupportersStyle::skeletonBar, false));
        lines->addWidget(bar(0, SupportersStyle::skeletonBar, false));
        auto *chips = new QHBoxLayout;
        chips->setSpacing(SupportersStyle::chipGap);
        chips->addWidget(bar(SupportersStyle::countHeight, SupportersStyle::skeletonBar, false));
        chips->addWidget(bar(SupportersStyle::countHeight, SupportersStyle::skeletonBar, false));
        chips->addStretch(1);
        lines->addLayout(chips);
        row->addLayout(lines, 1);
        column->addWidget(card);
    }
    column->addStretch(1);
    return new CenteredOnDesktop(list, kMaxWidth, kGutter);
}

// ---- state ----

bool MySupportersPageV2::headerShown() const { return !m_header->isHidden(); }

QList<SupporterCountCard *> MySupportersPageV2::countCards() const
{
    // isHidden tells whether a card itself was hidden, whatever its parents do, so the answer does
    // not depend on the page being on screen.
    QList<SupporterCountCard *> out;
    for (SupporterCountCard *card : m_countCards) {
        if (!card->isHidden())
            out.append(card);
    }
    return out;
}

QString MySupportersPageV2::levelPillLabel() const
{
    return m_level ? SupporterParts::levelLabel(*m_level) : QStringLiteral("All levels");
}

QString MySupportersPageV2::tagPillLabel() const { return tagLabel(m_tags); }

// No choice reads "All tags", a single choice shows the tag itself, and three choices read "3
// tags".
QString MySupportersPageV2::tagLabel(const QStringList &chosen)
{
    if (chosen.isEmpty())
        return QStringLiteral("All tags");
    if (chosen.size() == 1)
        return chosen.first();
    return QString::number(chosen.size()) + QStringLiteral(" tags");
}

SupporterSheet *MySupportersPageV2::sheet() const { return m_sheet.data(); }

QList<SupporterCard *> MySupportersPageV2::cards() const { return m_frame->builtRowsOf<SupporterCard>(); }

// Takes the figures from the "byLevel" object of the metadata. Without metadata, or when "byLevel"
// is not an object, the number of loaded rows is the total and the levels keep their defaults.
MySupportersPageV2::Counts MySupportersPageV2::countsFrom(const std::optional<QJsonObject> &metadata, int loaded)
{
    Counts out;
    const QJsonValue byLevel = metadata ? metadata->value(QLatin1String("byLevel")) : QJsonValue();
    if (!byLevel.isObject()) {
        out.total = loaded;
        return out;
    }
    const QJsonObject levels = byLevel.toObject();
    // The total also takes in levels that have no card of their own: SENSITIVE 1, REGULAR 5, FULL
    // 2 and some other key with 3 give 11.
    for (auto it = levels.begin(); it != levels.end(); ++it)
        out.total += countOf(it.value());
    out.sensitive = countOf(levels.value(QLatin1String("SENSITIVE")));
    out.regular = countOf(levels.value(QLatin1String("REGULAR")));
    out.full = countOf(levels.value(QLatin1String("FULL")));
    return out;
}

void MySupportersPageV2::showSupportersForTesting(const QList<EnrichedSupporter> &rows, bool hasMore)
{
    // The given rows may reuse ids with other names, so the cached search texts go first.
    m_searchText.clear();
    m_model->showRowsForTesting(rows, hasMore);
}

// Builds a row's lower-case search text once and keeps it by id, since the row filter asks for it
// again as the query changes. The result refers into the cache, so use it before the cache is
// changed.
const QString &MySupportersPageV2::searchTextOf(const EnrichedSupporter &row) const
{
    // The line break between name and e-mail stops a match across the two: with a name ending in
    // "n" and an e-mail starting with "b", the query "nb" does not match at that seam.
    auto it = m_searchText.find(row.id);
    if (it == m_searchText.end())
        it = m_searchText.insert(row.id, row.supporter.name.toLower() + u'\n' + row.supporter.email.toLower());
    return *it;
}

// Counts and pills are renewed just for the loaded and empty states, so while a reload runs or
// after it fails they keep the last figures. The empty texts and the header follow each change.
void MySupportersPageV2::onModelChanged()
{
    const ListModelBase::State state = m_model->state();
    if (state == ListModelBase::State::loaded || state == ListModelBase::State::empty) {
        // From here on syncHeader leaves the header in view over the skeleton of a reload.
        m_anyShown = true;
        syncCounts();
        syncPills();
        askForMoreSoon();
    }
    syncEmpty();
    syncHeader();
}

void MySupportersPageV2::syncCounts()
{
    m_counts = countsFrom(m_metadata, int(m_model->loadedRows().size()));
    const int values[] = {m_counts.total, m_counts.sensitive, m_counts.regular, m_counts.full};
    // Position ties a value to its card, so `values` needs an entry for each card and must follow
    // the order in buildHeader.
    for (int i = 0; i < m_countCards.size(); ++i)
        m_countCards[i]->setValue(values[i]);
    // "Full" is hidden at zero, while the other three cards stay in view even at 0.
    m_countCards.last()->setVisible(m_counts.full > 0);
}

void MySupportersPageV2::syncEmpty()
{
    // The empty view may not have been built yet; buildEmptyView calls this again when it is.
    if (!m_emptyTitle)
        return;
    const bool searching = !m_search->text().isEmpty();
    m_emptyTitle->setText(searching ? QStringLiteral("No supporters found") : QStringLiteral("No supporters yet"));
    m_emptyLine->setText(searching ? QStringLiteral("Try adjusting your search")
                                   : QStringLiteral("Share your Solmek Card to recruit supporters"));
    // Keeps the frame's own empty text the same as the title on screen.
    if (m_frame)
        m_frame->setEmptyText(m_emptyTitle->text());
}

// Goes by what the frame shows and not by the model's state, which is why it also runs on
// viewChanged.
void MySupportersPageV2::syncHeader()
{
    // Before anything was shown the skeleton is the whole body; a failed load shows only its
    // error; a reload keeps the filters in view over the skeleton.
    const ListPageFrame::View view = m_frame->shownView();
    const bool shown = view == ListPageFrame::View::list || view == ListPageFrame::View::empty ||
                       (view == ListPageFrame::View::skeleton && m_anyShown);
    m_header->setVisible(shown);
}

void MySupportersPageV2::askForMoreSoon()
{
    // The rows' heights settle once laid out; a list that does not fill its view asks then.
    if (m_moreAsked)
        return;
    // One pending request is enough: further calls before the timer fires are folded into it.
    m_moreAsked = true;
    QPointer<MySupportersPageV2> guard(this);
    QTimer::singleShot(0, this, [guard] {
        if (!guard)
            return;
        // Cleared before asking, so that a change brought on by the next load can ask again.
        guard->m_moreAsked = false;
        guard->m_frame->loadMoreIfNearEnd();
    });
}

// Watches the viewport for new sizes and the search field for focus. Neither event is swallowed
// here; the base class gets both and decides the result.
bool MySupportersPageV2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_frame->viewport() && event->type() == QEvent::Resize)
        askForMoreSoon();
    if (watched == m_search->lineEdit() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        syncSearchAction(event->type() == QEvent::FocusIn);
    return AppScaffold::eventFilter(watched, event);
}

// ---- search and filters ----

void MySupportersPageV2::syncSearchAction(bool focused)
{
    // While the search has focus the top bar carries one action that gives it up.
    if (focused == m_searchFocused)
        return;
    m_searchFocused = focused;
    PageActions actions;
    if (focused) {
        QPointer<MySupportersPageV2> guard(this);
        // The top bar is given a builder and not a button, so a new button is made at each call.
        // The builder reaches the page through the guard.
        auto list = std::make_shared<QList<PageActionBuilder>>();
        list->append([guard] {
            auto *button = new GlyphButton(Glyph::keyboardOff, QStringLiteral("Hide keyboard"));
            button->setObjectName(QStringLiteral("supportersHideKeyboard"));
            button->setToolTip(QStringLiteral("Hide keyboard"));
            // Giving up the focus sends a FocusOut through eventFilter, which comes back to
            // syncSearchAction and takes this action away.
            QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
                if (guard)
                    guard->m_search->lineEdit()->clearFocus();
            });
            return button;
        });
        actions = list;
    }
    // When the focus is gone `actions` is still empty, which clears the action. The title is
    // passed along because setChrome takes both together.
    setChrome(QStringLiteral("My Supporters"), actions);
}

// Typing sets no filter for the server; it changes the query and has the model filter its rows
// again. A change of case alone leaves the lower-case query equal and ends early.
void MySupportersPageV2::onSearch(const QString &text)
{
    const QString query = text.toLower();
    if (query == m_query)
        return;
    // Set before refilter, because the row filter reads m_query. The empty texts are renewed in
    // between, so they already fit when the last row drops out.
    m_query = query;
    syncEmpty();
    m_model->refilter();
}

// Choosing the level that is already set changes nothing and asks the model for nothing.
void MySupportersPageV2::setLevel(std::optional<SupportLevel> level)
{
    if (level == m_level)
        return;
    m_level = level;
    syncPills();
    // An invalid QVariant stands for "no level"; the fetch then leaves the level out.
    m_model->setFilter(kLevelKey, m_level ? QVariant(toWire(*m_level)) : QVariant());
}

void MySupportersPageV2::toggleTag(const QString &tag)
{
    // From [a], toggling b gives [a, b] and the label "2 tags"; toggling a after that gives [b]
    // and the label "b".
    if (m_tags.contains(tag))
        m_tags.removeAll(tag);
    else
        m_tags.append(tag);
    syncPills();
    // A new list of tags always differs from the last one: each choice loads afresh.
    m_model->setFilter(kTagsKey, m_tags.isEmpty() ? QVariant() : QVariant(m_tags));
}

// Rebuilds the menus from m_level, m_tags and m_allTags, so it has to run after one of these
// changes, or the labels and check marks go stale.
void MySupportersPageV2::syncPills()
{
    QList<ListControlsDropdown> pills;
    QPointer<MySupportersPageV2> guard(this);
    ListControlsDropdown level;
    level.label = levelPillLabel();
    level.onSelected = [guard](const QVariant &value) {
        // An invalid value carries no choice and is ignored. A valid but empty one is the "All
        // levels" row, which clears the filter.
        if (!guard || !value.isValid())
            return;
        const QString wire = value.toString();
        guard->setLevel(wire.isEmpty() ? std::nullopt : std::optional(supporter::supportLevelFromApiValue(wire)));
    };
    for (const LevelChoice &choice : kLevels) {
        ElegantPopupItem item;
        item.value = choice.value ? toWire(*choice.value) : QString();
        item.label = QString::fromLatin1(choice.label);
        item.selected = choice.value == m_level;
        level.items.append(item);
    }
    pills.append(level);
    // The tag pill is left out while no tags are known.
    if (!m_allTags.isEmpty()) {
        ListControlsDropdown tags;
        tags.label = tagPillLabel();
        tags.multiSelect = true;
        tags.onSelected = [guard](const QVariant &value) {
            if (guard && value.isValid() && !value.toString().isEmpty())
                guard->toggleTag(value.toString());
        };
        for (const QString &tag : m_allTags) {
            ElegantPopupItem item;
            item.value = tag;
            item.label = tag;
            item.selected = m_tags.contains(tag);
            tags.items.append(item);
        }
        pills.append(tags);
    }
    m_controls->setFilters(pills);
}

// ---- the sheet ----

QCoro::Task<void> MySupportersPageV2::openSupporter(EnrichedSupporter row)
{
    // One sheet at a time: m_sheet stays set while the sheet's body exists, so a second tap in
    // that time is ignored.
    if (m_sheet)
        co_return;
    QPointer<MySupportersPageV2> guard(this);
    auto *body = new SupporterSheet(row);
    // Held weakly, because the sheet can be closed and deleted while a tag request is still
    // running.
    QPointer<SupporterSheet> sheet(body);
    m_sheet = body;
    // Both handlers carry a copy of the row as it was when the sheet opened.
    connect(body, &SupporterSheet::addRequested, this, [guard, sheet, row] {
        if (guard)
            runDetached(guard->addTag(sheet, row), guard.data(), kTag);
    });
    connect(body, &SupporterSheet::removeRequested, this, [guard, sheet, row](const QString &tag) {
        if (guard)
            runDetached(guard->removeTag(sheet, row, tag), guard.data(), kTag);
    });
    ElegantSheetOptions options;
    options.scrollable = true;
    auto showing = showElegantSheetValue(this, body, options);
    co_await std::move(showing);
}

// Asks for a tag, sends it for this one supporter, then closes the sheet and reloads. The page can
// be destroyed during either wait, so the guard is tested after each before a member is used.
QCoro::Task<void> MySupportersPageV2::addTag(QPointer<SupporterSheet> sheet, EnrichedSupporter row)
{
    QPointer<MySupportersPageV2> guard(this);
    auto asking = askTagName(this, m_allTags, row.tags);
    const std::optional<QString> tag = co_await std::move(asking);
    // No tag means that none was given, and nothing is sent.
    if (!guard || !tag)
        co_return;
    try {
        auto call = m_services.supporters().addTags({row.supporterId}, {*tag});
        co_await std::move(call);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Failed to add tag: ") + QString::fromUtf8(error.what());
        // A thrown failure ends here after the debug line: the sheet stays open and the list is
        // not reloaded.
        co_return;
    }
    // Whatever the server answered, the list is read again.
    if (guard)
        afterTagChange(sheet);
}

// The sheet already names the tag, so no question comes first and the request is the one wait.
// Failures end as in addTag.
QCoro::Task<void> MySupportersPageV2::removeTag(QPointer<SupporterSheet> sheet, EnrichedSupporter row, QString tag)
{
    QPointer<MySupportersPageV2> guard(this);
    try {
        auto call = m_services.supporters().removeTags({row.supporterId}, {tag});
        co_await std::move(call);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Failed to remove tag: ") + QString::fromUtf8(error.what());
        co_return;
    }
    if (guard)
        afterTagChange(sheet);
}

// The open sheet was filled from the row before the change, so it is closed and not updated. It
// may be gone already if it was closed during the request. The reload fetches page 1 and the tag
// list with it, which brings a newly made tag into the pill.
void MySupportersPageV2::afterTagChange(const QPointer<SupporterSheet> &sheet)
{
    if (sheet)
        ElegantModalSheet::pop(sheet);
    m_model->reload();
}

} // namespace solmek
