/*
 * Runs the feed list. A ListModel fetches pages through ContentService, a ListPageFrame shows them
 * as rows, and a ContextualListView around the frame receives the loaded items for the screen
 * snapshot. The chosen tab and day are kept in m_tab and m_day; a change to either updates the
 * texts first and then sets the model's filter, which starts a new load. Scrolling checks at once
 * whether more is needed, while model changes, resizes and range changes queue one shared check.
 * The date picker and the opening of an item run as detached coroutines.
 */
#include "features/updates/updates_page.h"

#include "app/core_services.h"
#include "features/chat/api.h"
#include "features/updates/update_detail_page.h"
#include "features/updates/update_platforms.h"
#include "features/updates/updates_day_picker.h"
#include "features/updates/updates_style.h"
#include "kit/asset_icon.h"
#include "kit/clean_update_list_item.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/progress_indicator.h"
#include "kit/virtual_row_viewport.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("UpdatesPage");
const QString kLog = QStringLiteral("[UpdatesPage] ");
const QString kSource = QStringLiteral("updates.list");
// The names of the two filters. The fetcher reads them and selectTab and setDay write them, so
// both sides have to use these constants.
const QString kTypeKey = QStringLiteral("type");
const QString kDayKey = QStringLiteral("date");
const QString kAllIcon = QStringLiteral("assets/icons/updates.svg");

QColor accentToken(const QWidget *) { return AppTheme::accent(); }
// Takes the widget because the secondary colour is looked up for it; the alpha is changed on a
// copy.
QColor fadedSecondary(const QWidget *w)
{
    QColor c = AppTheme::txtSecondary(w);
    c.setAlphaF(UpdatesStyle::emptyIconAlpha);
    return c;
}

AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Latest updates");
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("updatesBody"));
    // The constructor casts the body's layout to QVBoxLayout without a check, so this has to
    // remain one.
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    inputs.body = body;
    inputs.introCard = new PageIntroCard(
        QStringLiteral("updates"), QStringLiteral("Latest Updates"),
        QStringLiteral("A running newsfeed of everything moving in your world — what I picked up overnight, what's "
                       "breaking, what your team did."),
        std::nullopt, QStringLiteral("\"Your opponent held a press conference at 4pm; here's what they said.\""));
    inputs.showBack = true;
    // The list scrolls in its own viewport, and loading more depends on that viewport's scroll
    // bar; the scaffold must not scroll around it.
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// One item as the assistant sees it. Source and relevance are left out when missing, so a key that
// is present has a value. The platform is the item's own platform(), while the rows show
// shownPlatform().
QJsonObject describe(const SocialUpdate &u)
{
    QJsonObject o{{QStringLiteral("id"), u.id},
                  {QStringLiteral("title"), u.title},
                  {QStringLiteral("platform"), u.platform()},
                  {QStringLiteral("date"), u.formattedDate()}};
    if (u.source && !u.source->isEmpty())
        o.insert(QStringLiteral("source"), *u.source);
    if (u.relevanceScore)
        o.insert(QStringLiteral("relevance"), *u.relevanceScore);
    return o;
}

// The pill of the picked day: the accent, faint, behind the day and its clear control.
class DayPill : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::accent();
        fill.setAlphaF(UpdatesStyle::pillFillAlpha);
        QColor border = AppTheme::accent();
        border.setAlphaF(UpdatesStyle::pillBorderAlpha);
        p.setPen(border);
        p.setBrush(fill);
        // The half pixel inset puts the one pixel wide outline on whole pixels, so it comes out
        // sharp and is not cut at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), UpdatesStyle::pillRadius,
                          UpdatesStyle::pillRadius);
    }
};

// A calendar action with the accent dot at its top right while a day is picked.
class DotGlyphButton : public GlyphButton {
public:
    // The dot is fixed when the button is made. It changes only because syncDay builds the actions
    // anew.
    DotGlyphButton(char32_t glyph, const QString &name, bool dot) : GlyphButton(glyph, name), m_dot(dot) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The button paints itself first, so the dot lies on top of the glyph.
        GlyphButton::paintEvent(event);
        if (!m_dot)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        // Keeps 2 clear of the top and right edges: on a button 40 wide, a dot of 8 starts at 40 -
        // 8 - 2 = 30 and ends at 38.
        p.drawEllipse(QRectF(width() - UpdatesStyle::dot - 2, 2, UpdatesStyle::dot, UpdatesStyle::dot));
    }

private:
    bool m_dot;
};

} // namespace

UpdatesPage::UpdatesPage(CoreServices &services, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent),
      m_services(services),
      m_content(services.http()),
      m_today([] { return QDate::currentDate(); })
{
    setObjectName(QStringLiteral("updatesPage"));
    m_body = AppScaffold::inputs().body;
    // Relies on scaffoldInputs having given the body a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());

    // The fetcher below reads both pointers before its co_await. A lambda's captures live in the
    // closure and not in the coroutine's frame, so reading them after the wait would depend on the
    // closure still being there.
    ContentService *content = &m_content;
    bool *failForTesting = &m_failForTesting;
    m_model = new ListModel<SocialUpdate>(
        [content, failForTesting](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<SocialUpdate>> {
            // Fails by exception, unlike a fetch that returns nothing, which is taken as the end
            // of the feed further down.
            if (*failForTesting)
                throw std::runtime_error("failing on purpose");
            const QString type = query.filter(kTypeKey).toString();
            // setDay clears this filter with an invalid QVariant, whose text is empty, so "no day"
            // reaches fetchContent as an empty string.
            const QString day = query.filter(kDayKey).toString();
            const int page = query.page - 1; // the feed counts pages from 0
            const bool first = page == 0;
            qDebug().noquote() << kLog + QStringLiteral("Requesting ") + type + QStringLiteral(" page ") +
                                      QString::number(page) + (first ? QStringLiteral(" (first)") : QString());
            auto fetch = content->fetchContent(owner, type, day, first, page);
            const std::optional<QList<SocialUpdate>> got = co_await std::move(fetch);
            ListPage<SocialUpdate> out;
            if (!got || got->isEmpty()) {
                // A failed page reads as the end of the feed: what is shown stays.
                qDebug().noquote() << kLog + QStringLiteral("End reached");
                co_return out;
            }
            qDebug().noquote() << kLog + QStringLiteral("Received ") + QString::number(got->size()) +
                                      QStringLiteral(", first ") + got->first().id + QStringLiteral(" ") +
                                      got->first().title;
            out.items = *got;
            // A full page is taken as a sign of more, a short one as the end. With pages of 20, 20
            // items give true and 19 give false; a feed of exactly 40 costs one further request,
            // which comes back empty and ends it.
            out.hasMore = got->size() >= ContentService::pageSize;
            co_return out;
        },
        this);
    // Must be the same size that the fetcher compares against, or hasMore would be judged by the
    // wrong count.
    m_model->setPageSize(ContentService::pageSize);
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // Rows are identified by the item's id, not by their position.
    m_model->setRowKey([](const SocialUpdate &u) { return u.id; });

    column->addWidget(buildDayBar());
    // The frame comes before the context, which wraps it, and before the connections, which use
    // its scroll bar.
    m_frame = buildFrame();
    ContextualListInputs<SocialUpdate> inputs;
    inputs.source = kSource;
    inputs.moduleId = kSource;
    inputs.title = QStringLiteral("Latest updates");
    inputs.itemToJson = &describe;
    inputs.envelopeKey = QStringLiteral("updates");
    // Reads m_tab when the summary is asked for, so the text follows the current tab without being
    // set again.
    inputs.summaryBuilder = [this](const QList<SocialUpdate> &items) -> std::optional<QString> {
        return summary(updatesTabs[size_t(m_tab)].labelText(), int(items.size()));
    };
    inputs.emptySummary = QStringLiteral("No updates in this window.");
    m_context = new ContextualListView<SocialUpdate>(std::move(inputs), m_frame, m_body);
    m_context->setObjectName(QStringLiteral("updatesContext"));
    column->addWidget(m_context, 1);

    QScrollBar *bar = m_frame->viewport()->verticalScrollBar();
    // Scrolling checks straight away. A range change arrives while the list is being laid out, so
    // it only queues the check.
    connect(bar, &QScrollBar::valueChanged, this, [this] { loadMoreIfNearEnd(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { scheduleFill(); });
    connect(m_model, &ListModelBase::changed, this, [this] { onModelChanged(); });

    setChrome(QStringLiteral("Latest updates"), buildActions());
    // Needs the day bar and its text to exist, so it comes after the building. With no day picked
    // it hides the bar.
    syncDay();
    // The first page: the model's filter for the first tab is set last, which starts it.
    m_model->setFilter(kTypeKey, updatesTabs[0].type());
}

UpdatesPage::~UpdatesPage() = default;

// Only a count of one takes the singular: 1 gives "1 News update", 0 gives "0 News updates".
QString UpdatesPage::summary(const QString &tab, int count)
{
    if (count == 1)
        return QStringLiteral("1 ") + tab + QStringLiteral(" update");
    return QString::number(count) + QLatin1Char(' ') + tab + QStringLiteral(" updates");
}

// The day-first form is for reading only; setDay sends the feed the ISO form.
QString UpdatesPage::dateFilterText() const
{
    return m_day ? m_day->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("All Dates");
}

ScreenSnapshot UpdatesPage::snapshot() const { return m_context->buildSnapshot(); }

void UpdatesPage::showUpdatesForTesting(const QList<SocialUpdate> &rows, bool hasMore)
{
    m_model->showRowsForTesting(rows, hasMore);
}

void UpdatesPage::showFailureForTesting()
{
    // Stays set until Retry clears it, so a pull to refresh in between fails as well.
    m_failForTesting = true;
    m_model->reload();
}

// ---- building ----

PageActions UpdatesPage::buildActions()
{
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    QPointer<UpdatesPage> guard(this);
    // Text and dot are captured by value: the button shows the filter as it was when the actions
    // were built. Each change of day therefore has to build them again, which syncDay does.
    const QString dayText = dateFilterText();
    const bool dot = m_day.has_value();
    actions->append([guard, dayText, dot]() -> QWidget * {
        auto *button = new DotGlyphButton(Glyph::calendar, QStringLiteral("Filter by date: ") + dayText, dot);
        button->setObjectName(QStringLiteral("updatesCalendarAction"));
        button->setGlyphSize(UpdatesStyle::actionIcon);
        button->setToolTip(dayText);
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            if (guard)
                guard->showDatePicker();
        });
        return button;
    });
    actions->append([guard]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::filter, QStringLiteral("Filter by platform"));
        button->setObjectName(QStringLiteral("updatesPlatformAction"));
        button->setGlyphSize(UpdatesStyle::actionIcon);
        button->setToolTip(QStringLiteral("Filter by platform"));
        // Remembers the button this builder made last, which openPlatformFilter uses as the anchor
        // of its menu.
        if (guard)
            guard->m_filterButton = button;
        QObject::connect(button, &QAbstractButton::clicked, button, [guard] {
            if (guard)
                guard->openPlatformFilter();
        });
        return button;
    });
    return actions;
}

// The bar is built once and then only shown or hidden. Its text stays empty until syncDay fills
// it, so that has to run before the page is seen.
QWidget *UpdatesPage::buildDayBar()
{
    m_dayBar = new QWidget(m_body);
    m_dayBar->setObjectName(QStringLiteral("updatesDayBar"));
    auto *outer = new QHBoxLayout(m_dayBar);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    auto *pill = new DayPill(m_dayBar);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    row->addWidget(
        new AssetIcon(QStringLiteral("assets/icons/calendar.svg"), UpdatesStyle::pillIcon, &accentToken, pill));
    m_dayText = new ElidedText({}, UpdatesStyle::pillText(), &accentToken, 1, pill);
    m_dayText->setObjectName(QStringLiteral("updatesDayText"));
    row->addWidget(m_dayText, 1, Qt::AlignVCenter);
    m_clearDay = new GlyphButton(Glyph::x, QStringLiteral("Clear date filter"), pill);
    m_clearDay->setObjectName(QStringLiteral("updatesClearDay"));
    m_clearDay->setGlyphSize(UpdatesStyle::pillIcon);
    m_clearDay->setColorToken(&accentToken);
    QPointer<UpdatesPage> guard(this);
    connect(m_clearDay, &QAbstractButton::clicked, this, [guard] {
        if (guard)
            guard->setDay(std::nullopt);
    });
    row->addWidget(m_clearDay);
    outer->addWidget(pill, 1);
    return m_dayBar;
}

// The frame calls this through options.emptyView. The widgets are kept in members so that
// syncEmptyView can change their texts when the tab or the day changes.
QWidget *UpdatesPage::buildEmptyView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("updatesEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(0);
    column->addStretch(1);
    m_emptyIcon = new AssetIcon(kAllIcon, UpdatesStyle::emptyIcon, &fadedSecondary, view);
    column->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space16);
    m_emptyTitle = new ElidedText({}, UpdatesStyle::emptyTitle(), AppTheme::txtPrimary, 0, view);
    m_emptyTitle->setObjectName(QStringLiteral("updatesEmptyTitle"));
    m_emptyTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyTitle);
    column->addSpacing(AppTheme::space8);
    m_emptyLine = new ElidedText({}, UpdatesStyle::emptyLine(), AppTheme::txtSecondary, 0, view);
    m_emptyLine->setObjectName(QStringLiteral("updatesEmptyLine"));
    m_emptyLine->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_emptyLine);
    column->addSpacing(AppTheme::space16);
    QPointer<UpdatesPage> guard(this);
    m_clearDate = new PrimaryButton(QStringLiteral("Clear Date Filter"), [guard] {
        if (guard)
            guard->setDay(std::nullopt);
    });
    m_clearDate->setObjectName(QStringLiteral("updatesClearDateFilter"));
    column->addWidget(m_clearDate, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // The tab or day may have changed before this view was built, so it takes its texts from the
    // current state. The call must come last: syncEmptyView tests only m_emptyTitle but also uses
    // the icon, the line and the button.
    syncEmptyView();
    return view;
}

QWidget *UpdatesPage::buildErrorView(std::function<void()> retry)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("updatesErrorView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(
        new AssetIcon(QStringLiteral("assets/icons/help.svg"), UpdatesStyle::emptyIcon, &fadedSecondary, view), 0,
        Qt::AlignHCenter);
    column->addSpacing(AppTheme::space16);
    auto *text = new ElidedText(QStringLiteral("Failed to load updates"), UpdatesStyle::emptyLine(),
                                AppTheme::txtPrimary, 0, view);
    text->setObjectName(QStringLiteral("updatesErrorText"));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(AppTheme::space16);
    QPointer<UpdatesPage> guard(this);
    auto *button = new PrimaryButton(QStringLiteral("Retry"), [guard, retry] {
        if (!guard)
            return;
        // Cleared before the reload, or the fetcher would throw again at once.
        guard->m_failForTesting = false;
        guard->m_model->reload();
    });
    Q_UNUSED(retry);
    button->setObjectName(QStringLiteral("updatesRetry"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// Gathers the texts and view builders for the frame. It needs m_model and m_body, so the
// constructor calls it after the model is made.
ListPageFrame *UpdatesPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Latest updates");
    texts.loading = QStringLiteral("Loading updates");
    texts.empty = QStringLiteral("No updates available");
    texts.error = QStringLiteral("Failed to load updates");
    ListPageFrame::Options options;
    options.padding = QMargins(0, AppTheme::space12, 0, AppTheme::space12);
    options.maxRowWidth = UpdatesStyle::listMaxWidth;
    // The page asks for more within 200 px of the end; the frame only at the very end.
    options.loadMoreThreshold = 1.0;
    // A first load shows a centred ring in place of skeleton rows.
    options.skeleton = []() -> QWidget * {
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
        column->addStretch(1);
        auto *ring = new CircularLoader(holder);
        ring->setAccessibleName(QStringLiteral("Loading updates"));
        column->addWidget(ring, 0, Qt::AlignHCenter);
        column->addStretch(1);
        return holder;
    };
    options.emptyView = [this]() -> QWidget * { return buildEmptyView(); };
    options.errorView = [this](const QString &, std::function<void()> retry) -> QWidget * {
        return buildErrorView(std::move(retry));
    };
    // A pull reloads with the filters as they are; tab and day stay.
    options.onPull = [this] { m_model->reload(); };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, m_body);
    frame->setObjectName(QStringLiteral("updatesContent"));
    frame->viewport()->setObjectName(QStringLiteral("updatesList"));
    return frame;
}

QWidget *UpdatesPage::buildRow(int index)
{
    const SocialUpdate &u = m_model->rowAt(index);
    CleanUpdateListItem::Inputs inputs;
    inputs.title = u.title;
    inputs.content = u.story;
    inputs.platform = shownPlatform(u);
    inputs.date = u.formattedDate();
    inputs.imageUrl = u.imageUrl;
    inputs.author = u.source;
    inputs.relevanceScore = u.relevanceScore;
    inputs.relevanceReason = u.relevanceReason;
    QPointer<UpdatesPage> guard(this);
    // Captures a copy of the item, not the model's row, so a tap opens what the row showed even if
    // the model has since been reloaded.
    inputs.onTap = [guard, u] {
        if (guard)
            guard->openUpdate(u);
    };
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    // The gap between rows is the bottom margin of each holder, so it counts towards the row's
    // measured height.
    row->setContentsMargins(UpdatesStyle::rowSide, 0, UpdatesStyle::rowSide, UpdatesStyle::rowGap);
    auto *item = new CleanUpdateListItem(std::move(inputs), holder);
    item->setMaximumWidth(UpdatesStyle::rowMaxWidth);
    // Centred by stretches, not by alignment, so the row is measured at the width it gets.
    row->addStretch(1);
    // The item gets the larger share until it reaches its maximum width. What is left then goes to
    // the two stretches of 1, equally on both sides.
    row->addWidget(item, UpdatesStyle::rowStretch);
    row->addStretch(1);
    return holder;
}

// ---- state ----

void UpdatesPage::onModelChanged()
{
    const ListModelBase::State state = m_model->state();
    // An empty result counts as well: it passes on an empty list, so the context drops the earlier
    // items.
    if (state == ListModelBase::State::loaded || state == ListModelBase::State::empty) {
        qDebug().noquote() << kLog + QStringLiteral("Showing ") + QString::number(m_model->count()) +
                                  (m_model->hasMore() ? QStringLiteral(", more to come")
                                                      : QStringLiteral(", at the end"));
        m_context->setItems(m_model->loadedRows());
    } else if (state == ListModelBase::State::loadingFirstPage) {
        // While the first page of a new load is on its way, the context must not go on describing
        // the previous tab or day. The states not named here leave its items as they are.
        m_context->setItems({});
    }
    // Queued whatever the state; loadMoreIfNearEnd decides whether the model may be asked.
    scheduleFill();
}

void UpdatesPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    scheduleFill();
}

// After a page lands or the window grows: a list that does not fill its view asks for more
// (it cannot be scrolled to ask).
void UpdatesPage::scheduleFill()
{
    // One page landing can set off several signals in a row; the flag folds them into a single
    // check.
    if (m_fillQueued)
        return;
    m_fillQueued = true;
    QPointer<UpdatesPage> guard(this);
    // The zero timer runs the check once control is back in the event loop, outside the layout or
    // model call that asked for it.
    QTimer::singleShot(0, this, [guard] {
        if (!guard)
            return;
        // Cleared before the check, so that changes set off by loadMore can queue the next one.
        // Cleared afterwards, such a request would be lost and filling would stop after one page.
        guard->m_fillQueued = false;
        guard->loadMoreIfNearEnd();
    });
}

void UpdatesPage::loadMoreIfNearEnd()
{
    // Nothing is asked for while the model is in another state, such as loading its first page, or
    // once the feed has ended.
    if (m_model->state() != ListModelBase::State::loaded || !m_model->hasMore())
        return;
    // The scroll bar says something about the rows only while the list itself is showing.
    if (m_frame->shownView() != ListPageFrame::View::list || !m_frame->isVisible())
        return;
    const QScrollBar *bar = m_frame->viewport()->verticalScrollBar();
    // With a limit of 200, a bar at 800 of 1000 has 200 left and loads; at 790 it has 210 and
    // waits. A list shorter than its view has maximum and value 0, so it keeps asking page after
    // page until it fills the view or the feed ends.
    if (bar->maximum() - bar->value() <= UpdatesStyle::loadMoreWithin)
        m_model->loadMore();
}

// Brings the day bar, the title bar actions and the empty view in line with m_day. It loads
// nothing; that is left to setDay.
void UpdatesPage::syncDay()
{
    m_dayBar->setVisible(m_day.has_value());
    m_dayText->setText(dateFilterText());
    m_dayBar->setAccessibleName(dateFilterText());
    setChrome(QStringLiteral("Latest updates"), buildActions());
    syncEmptyView();
}

void UpdatesPage::syncEmptyView()
{
    // There is nothing to update before the empty view is built, and buildEmptyView calls this
    // itself when it is.
    if (!m_emptyTitle)
        return;
    const UpdatesTab &tab = updatesTabs[size_t(m_tab)];
    const QString label = tab.labelText();
    // A picked day takes precedence over the tab, because clearing it is the remedy offered by the
    // button below.
    if (m_day) {
        m_emptyTitle->setText(QStringLiteral("No updates for ") + dateFilterText());
        m_emptyLine->setText(QStringLiteral("Try selecting a different date or clear the date filter"));
    } else if (m_tab == 0) {
        m_emptyTitle->setText(QStringLiteral("No updates available"));
        m_emptyLine->setText(QStringLiteral("Your latest updates will appear here when available"));
    } else {
        m_emptyTitle->setText(QStringLiteral("No ") + label + QStringLiteral(" updates available"));
        m_emptyLine->setText(label + QStringLiteral(" updates will appear here when available"));
    }
    // The tab's lowered label serves as the platform name: "News" becomes "news", which
    // platformIcon looks up as "newspaper". The first tab is no platform and takes the feed's own
    // icon.
    m_emptyIcon->setAsset(m_tab == 0 ? kAllIcon : platformIcon(label.toLower(), kAllIcon));
    m_clearDate->setVisible(m_day.has_value());
    // m_frame is assigned only when buildFrame returns, so a call made while the frame is still
    // being constructed must do without it.
    if (m_frame)
        m_frame->setEmptyText(m_emptyTitle->text());
}

void UpdatesPage::selectTab(int index)
{
    // Choosing the current tab does nothing, so it does not reload. The range test has to come
    // before the index is used on the array.
    if (index == m_tab || index < 0 || index >= int(updatesTabs.size()))
        return;
    m_tab = index;
    syncEmptyView();
    // A new filter is a new generation: pages still on their way for the old tab are dropped.
    m_model->setFilter(kTypeKey, updatesTabs[size_t(index)].type());
}

void UpdatesPage::setDay(std::optional<QDate> day)
{
    // Compared before m_day is overwritten; afterwards the two would always be equal. Clearing
    // when no day is set also counts as the same and reloads.
    const bool same = day == m_day;
    m_day = day;
    syncDay();
    if (same)
        m_model->reload(); // "OK" on the same day loads it afresh
    else
        m_model->setFilter(kDayKey, m_day ? QVariant(m_day->toString(Qt::ISODate)) : QVariant());
}

void UpdatesPage::openPlatformFilter()
{
    // Falls back on the page itself when there is no filter button to hang the menu on.
    QWidget *anchor = m_filterButton ? static_cast<QWidget *>(m_filterButton.data()) : this;
    QList<ElegantPopupItem> items;
    for (int i = 0; i < int(updatesTabs.size()); ++i) {
        ElegantPopupItem item;
        // The tab's index travels as the item's value and comes back to the handler, which passes
        // it to selectTab.
        item.value = i;
        item.label = updatesTabs[size_t(i)].labelText();
        item.svgAsset = updatesTabs[size_t(i)].iconAsset();
        item.selected = i == m_tab;
        items.append(item);
    }
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    QPointer<UpdatesPage> guard(this);
    showElegantPopup(
        anchor, items,
        [guard](const QVariant &value) {
            // A result that carries no value leaves the tab as it is.
            if (guard && value.isValid())
                guard->selectTab(value.toInt());
        },
        options);
}

void UpdatesPage::showDatePicker()
{
    QPointer<UpdatesPage> guard(this);
    // The lambda captures nothing and takes its data as parameters. Parameters are copied into the
    // coroutine's frame, whereas captures would vanish with the closure when this function
    // returns, while the picker is still open.
    auto body = [](QPointer<UpdatesPage> self, std::optional<QDate> selected, QDate today) -> QCoro::Task<void> {
        auto picking = UpdatesDayPickerDialog::pick(self.data(), selected, today);
        const std::optional<QDate> day = co_await std::move(picking);
        // The page may have been closed during the wait. No day means the picker was left without
        // a choice, and the current filter stays; clearing it is done elsewhere.
        if (!self || !day)
            co_return;
        self->setDay(*day);
    };
    // Today is asked for at each opening, so a page left open past midnight offers the new day.
    runDetached(body(guard, m_day, m_today()), this, kTag);
}

void UpdatesPage::openUpdate(const SocialUpdate &update)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    CoreServices *services = &m_services;
    // As with the date picker, everything arrives by parameter. The item is taken by value because
    // the reference belongs to the caller and need not last until the page is built.
    auto body = [](UrlRouter *router, CoreServices *services, SocialUpdate update) -> QCoro::Task<void> {
        auto pushing = router->pushPage(QStringLiteral("/updates"),
                                        [services, update] { return new UpdateDetailPage(*services, update); });
        co_await std::move(pushing);
    };
    // Tied to the router rather than to this page, unlike the date picker, since the router is
    // what carries out the push.
    runDetached(body(router, services, update), router, kTag);
}

} // namespace solmek
