/*
 * Shows the loaded briefs as a virtual list of cards under day labels, and keeps the mapping from
 * shown rows to loaded rows that the list needs. The model fetches a page and signals a reset or
 * an append; regroup() then rebuilds or extends the order, and buildRow() reads that order when
 * the frame wants a row widget. The handlers depend on the order in which they are connected, with
 * the frame built between them. Scrolling near the end asks for the next page, while F5 and a pull
 * on the empty view both go through the frame's refresh.
 */
#include "features/reports/digests_list_page.h"

#include "features/reports/digest_card.h"
#include "features/reports/digest_style.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/digest_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"

#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace solmek {

namespace {

using S = DigestStyle;

QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("digestsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

// More pages exist while the page asked for is below the total: a reply that echoes another
// page number does not move that. `firstFailed` learns whether page 1 failed.
ListModel<Digest>::Fetch digestsFetch(std::function<void(bool)> firstFailed)
{
    // The coroutine reads firstFailed from the closure after it resumes, so whoever holds this
    // function must keep it until the task has ended.
    return [firstFailed](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<Digest>> {
        const int page = query.page;
        auto call = DigestRepository::getDigests(owner, page);
        const DigestListResponse answer = co_await std::move(call);
        // Page 1 reports success as well as failure, so a good reload clears the flag that a
        // failed one set. A later page that fails leaves the flag alone.
        if (page == 1)
            firstFailed(answer.failed);
        ListPage<Digest> out;
        out.items = answer.digests;
        // With 3 pages in total, page 2 gives 2 < 3 and more to come, page 3 gives 3 < 3 and the
        // end. A total of 0 ends the list at once.
        out.hasMore = page < answer.pagination.totalPages;
        co_return out;
    };
}

// Colours are read at paint time, so a switch of mode repaints them right.
ElidedText *textLabel(const QString &text, const TextStyle &style, ElidedText::ColorToken color)
{
    return new ElidedText(text, style, color, 1);
}

class BigGlyph : public QWidget {
public:
    explicit BigGlyph(char32_t glyph) : m_glyph(glyph) { setFixedSize(S::emptyListIcon, S::emptyListIcon); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, S::emptyListIcon, DigestStyle::forWidget(this).mutedInk);
    }

private:
    char32_t m_glyph;
};

// A placeholder block of the history while page 1 loads, the cards' gap below it.
class SkeletonBlock : public QWidget {
public:
    // The widget is 100 + 8 = 108 px high and paints only the top 100, so the column that stacks
    // these blocks can keep a spacing of 0.
    SkeletonBlock() { setFixedHeight(S::listSkeletonBlock + S::cardGap); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(DigestStyle::forWidget(this).shimmer);
        p.drawRoundedRect(QRectF(0, 0, width(), S::listSkeletonBlock), AppTheme::radiusPicker, AppTheme::radiusPicker);
    }
};

// The empty history. After a failed first page it takes a pull as the list does (wheel turns
// upwards adding up to the frame's pull distance), so the person can ask again.
class EmptyHistory : public QWidget {
public:
    EmptyHistory(std::function<bool()> canPull, std::function<void()> pull)
        : m_canPull(std::move(canPull)), m_pull(std::move(pull))
    {
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        const int up = event->angleDelta().y();
        // A turn downwards, a purely sideways turn (y is 0) or a history that may not be pulled
        // drops what was gathered, so only an unbroken run of upward turns counts. The ignored
        // event is left for the parent widget.
        if (!m_canPull() || up <= 0) {
            m_pulled = 0;
            event->ignore();
            return;
        }
        event->accept();
        m_pulled += up;
        if (m_pulled >= ListPageFrame::pullDistance) {
            // Cleared before the call, so the next refresh needs a full pull again and no member
            // is touched after m_pull() returns, in case the refresh takes this view down.
            m_pulled = 0;
            m_pull();
        }
    }

private:
    std::function<bool()> m_canPull;
    std::function<void()> m_pull;
    int m_pulled = 0;
};

} // namespace

DigestsListPage::DigestsListPage(QWidget *parent) : DigestsListPage(PollClock::system(), parent) {}

// The scaffold's inputs come from a lambda that uses nothing of this object, because the base is
// built before m_clock and the other members exist.
DigestsListPage::DigestsListPage(PollClock &clock, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Your Digests");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("digests"), QStringLiteral("Digests"),
                  QStringLiteral("The morning / midday / evening summary of what's happening in your world. Email + "
                                 "in-app."),
                  QStringLiteral("What are your"),
                  QStringLiteral("this morning's digest: \"Your opponent's manifesto leaked \u2014 here are the three "
                                 "commitments to watch.\""));
              inputs.showBack = true;
              // The frame's viewport does the scrolling, and its scroll bar is the one watched for
              // loading more.
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent),
      m_clock(clock)
{
    setObjectName(QStringLiteral("digestsListPage"));
    // A fetch can outlast the page, so its callback holds the page weakly.
    QPointer<DigestsListPage> self(this);
    m_model = new ListModel<Digest>(digestsFetch([self](bool failed) {
                                        if (self)
                                            self->m_firstPageFailed = failed;
                                    }),
                                    this);
    m_model->setPageSize(DigestRepository::historyPageSize);
    // A pull shows the placeholders until page 1 is back.
    m_model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
    // Before the frame's own handlers: the rows it builds read the new order.
    connect(m_model, &ListModelBase::rowsReset, this, [this] {
        // Passing 0 throws the old grouping away. That also settles a reordering noted by an
        // earlier append, hence the flag is cleared.
        regroup(0);
        m_reorderedByPage = false;
    });
    // A false from regroup() means that rows already shown may have changed places or labels. The
    // flag carries this to the second rowsAppended handler below.
    connect(m_model, &ListModelBase::rowsAppended, this,
            [this](int first, int) { m_reorderedByPage = !regroup(first); });
    // Built between the two rowsAppended connections on purpose: Qt runs directly connected slots
    // in the order of connection, so the frame handles an append after m_order has grown and
    // before the handler below resets the viewport.
    m_frame = buildFrame();
    static_cast<QVBoxLayout *>(inputs().body->layout())->addWidget(m_frame, 1);
    // A later page with a brief of an earlier day moves rows that were built already.
    connect(m_model, &ListModelBase::rowsAppended, this, [this] {
        if (!m_reorderedByPage)
            return;
        m_reorderedByPage = false;
        m_frame->viewport()->resetRows(m_model->count());
    });
    // Near the end of the list (200 px) the next page is asked for.
    QScrollBar *bar = m_frame->viewport()->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        // A maximum of 0 means there is nothing to scroll. With a maximum of 1000, values from 800
        // on ask for more; with one below 200, every value does. Each change past the mark calls
        // loadMore(), which therefore has to bear repeated calls.
        if (bar->maximum() > 0 && value >= bar->maximum() - S::loadMoreDistance)
            m_model->loadMore();
    });
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { refreshDigests(); });
    // Started last, with the handlers and the frame in place, so that no signal of the first load
    // is missed.
    m_model->reload();
}

DigestsListPage::~DigestsListPage() = default;

void DigestsListPage::refreshDigests() { m_frame->refresh(); }

// Files each brief under its day and appends it to the shown order for as long as it belongs to
// the last group. Loaded days Today, Today, Yesterday, Today give the groups [0, 1, 3] and [2], so
// the order becomes 0, 1, 3, 2 and the last brief has moved up.
bool DigestsListPage::regroup(int first)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()).date();
    const QList<Digest> &rows = m_model->rows();
    // A new day since the labels were made relabels every brief; so does a first page.
    if (first <= 0 || today != m_labelledOn || first != m_order.size()) {
        // Adding only the new briefs is right just when every earlier row is already placed, that
        // is when `first` equals the length of m_order. Otherwise rows would be missing or
        // doubled, so grouping starts over.
        first = 0;
        m_days.clear();
        m_dayIndex.clear();
        m_dayMembers.clear();
        m_order.clear();
        m_labels.clear();
    }
    m_labelledOn = today;
    // Once false it stays false for this pass: the groups go on filling, but m_order is left short
    // and is laid out again below.
    bool atEnd = true;
    for (int i = first; i < rows.size(); ++i) {
        const QString day = rows.at(i).formattedDate(today);
        auto found = m_dayIndex.constFind(day);
        int group = 0;
        if (found == m_dayIndex.constEnd()) {
            // A day not met before opens a group at the end, so the groups stand in the order of
            // first appearance and are not sorted by date.
            group = int(m_days.size());
            m_dayIndex.insert(day, group);
            m_days.append(day);
            m_dayMembers.append(QList<int>());
        } else {
            group = found.value();
            // A brief of an earlier day joins its group above the end.
            atEnd = atEnd && group == m_days.size() - 1;
        }
        m_dayMembers[group].append(i);
        if (atEnd) {
            m_order.append(i);
            m_labels.append(day);
        }
    }
    // A rebuild from 0 gives false even when every brief fell into place, because rows built
    // earlier may carry old labels, for instance when midnight has turned "Today" into
    // "Yesterday".
    if (atEnd)
        return first > 0;
    m_order.clear();
    m_labels.clear();
    for (int g = 0; g < m_days.size(); ++g) {
        for (int index : std::as_const(m_dayMembers.at(g))) {
            m_order.append(index);
            m_labels.append(m_days.at(g));
        }
    }
    return false;
}

QStringList DigestsListPage::groupLabels() const { return m_days; }

QList<DigestCard *> DigestsListPage::cards() const
{
    QList<DigestCard *> out;
    // Under the placeholders or the empty view the answer is empty, whatever the viewport still
    // holds.
    if (m_frame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *list = m_frame->viewport();
    QList<int> built = list->builtRows();
    // The order shown is promised to callers and is not taken for granted from builtRows(), so the
    // shown indices are sorted here.
    std::sort(built.begin(), built.end());
    for (int index : built) {
        if (QWidget *row = list->rowWidget(index)) {
            if (auto *card = row->findChild<DigestCard *>())
                out.append(card);
        }
    }
    return out;
}

QWidget *DigestsListPage::buildRow(int shownIndex)
{
    const DigestStyle style = DigestStyle::forWidget(this);
    // With the order 0, 1, 3, 2, shown row 2 is loaded brief 3. Past the end of m_order an index
    // stands for itself.
    const int index = m_order.value(shownIndex, shownIndex);
    const Digest &digest = m_model->rowAt(index);
    const QString day = m_labels.value(shownIndex);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("digestRow"));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, S::cardGap);
    column->setSpacing(0);
    // Whether a row carries a label depends on the row above it, so rows that change places must
    // be built again and not just moved.
    const bool firstOfDay = shownIndex == 0 || m_labels.value(shownIndex - 1) != day;
    if (firstOfDay) {
        if (shownIndex > 0)
            column->addSpacing(S::groupGap);
        ElidedText *label = textLabel(day, style.groupLabel, AppTheme::txtSecondary);
        label->setObjectName(QStringLiteral("digestDay"));
        label->setAccessibleName(day);
        column->addWidget(label);
        column->addSpacing(S::groupLabelGap);
    }
    auto *card = new DigestCard(digest, day, row);
    // The click handler keeps its own copy of the id, since `digest` is a reference and may not be
    // valid once this call is over.
    const QString id = digest.id;
    QPointer<DigestsListPage> guard(this);
    connect(card, &QAbstractButton::clicked, row, [guard, id] {
        if (guard)
            guard->openDigest(id);
    });
    column->addWidget(card);
    return row;
}

ListPageFrame *DigestsListPage::buildFrame()
{
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Your Digests");
    texts.loading = QStringLiteral("Loading digests");
    texts.empty = QStringLiteral("No digests yet");
    ListPageFrame::Options options;
    options.padding = QMargins(S::pagePad, S::pagePad, S::pagePad, S::pagePad);
    options.maxRowWidth = S::maxContentWidth;
    options.sidePadding = S::pagePad;
    // The page asks for the next page itself, 200 px before the end.
    options.loadMoreThreshold = 1.0;
    options.skeleton = [] {
        auto *column = new QWidget;
        column->setObjectName(QStringLiteral("digestsSkeleton"));
        auto *rows = new QVBoxLayout(column);
        rows->setContentsMargins(S::pagePad, S::pagePad, S::pagePad, S::pagePad);
        rows->setSpacing(0);
        for (int i = 0; i < S::listSkeletonBlocks; ++i)
            rows->addWidget(new SkeletonBlock);
        rows->addStretch(1);
        return column;
    };
    options.emptyView = [this] {
        const DigestStyle style = DigestStyle::forWidget();
        QPointer<DigestsListPage> self(this);
        // Asked anew at each wheel turn: a history that loaded well but is empty gives false and
        // lets the wheel pass.
        auto *view = new EmptyHistory([self] { return self && self->m_firstPageFailed; },
                                      [self] {
                                          if (self)
                                              self->refreshDigests();
                                      });
        view->setObjectName(QStringLiteral("digestsEmpty"));
        auto *column = new QVBoxLayout(view);
        column->setContentsMargins(S::pagePad, S::pagePad, S::pagePad, S::pagePad);
        column->setSpacing(S::emptyLineGap);
        // The free height is split 1 to 2 between top and bottom, so the block sits above the
        // middle.
        column->addStretch(1);
        column->addWidget(new BigGlyph(Glyph::newspaper), 0, Qt::AlignHCenter);
        // The column already puts its own 8 px between glyph and title; this adds the other 8 to
        // make 16.
        column->addSpacing(S::emptyIconGap - S::emptyLineGap);
        column->addWidget(textLabel(QStringLiteral("No digests yet"), style.emptyTitle, AppTheme::txtPrimary), 0,
                          Qt::AlignHCenter);
        column->addWidget(
            textLabel(QStringLiteral("Your daily briefs will appear here"), style.emptyLine, AppTheme::txtSecondary), 0,
            Qt::AlignHCenter);
        column->addStretch(2);
        return view;
    };
    auto *frame = new ListPageFrame(
        m_model, [this](int index) { return buildRow(index); }, texts, options, inputs().body);
    frame->setObjectName(QStringLiteral("digestsContent"));
    frame->viewport()->setObjectName(QStringLiteral("digestsList"));
    return frame;
}

void DigestsListPage::openDigest(const QString &id)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        return;
    // Without a router for this page the click does nothing.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/digest/") + *segment);
}

} // namespace solmek
