/*
 * Shows one list in three states, as a loading skeleton, an error card or the real rows, and lets
 * a pull at the top reload it in each of them. SetupListPage keeps its inputs as its state; a
 * setter changes one field and then calls rebuildBody(), which replaces the list and the pull area
 * around it. The controls are the exception: their slot is made once and just moved in and out of
 * the layout, so what the user typed or chose there survives. PullToRefreshArea turns wheel events
 * into one run of the refresh coroutine and shows a ring until that run ends.
 */
#include "shell/setup_list_page.h"

#include "kit/elegant_card.h"
#include "kit/elegant_list_controls.h"
#include "kit/page_intro_card.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "kit/themed_pixmap.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/scaffold_style.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace solmek {

namespace {
constexpr int kCardPadding = 16;
constexpr int kErrorGlyph = 18;
constexpr int kErrorGap = 8;
constexpr int kTitleBarHeight = 16;
constexpr int kTitleBarFirst = 200;
constexpr int kTitleBarOther = 150;
constexpr int kLineBarHeight = 12;
constexpr int kBarGap = 12;
constexpr qreal kBarRadius = 4;
constexpr int kIndicatorTop = 8;

// The two bars of a loading card; they do not move.
class SkeletonBars : public QWidget {
public:
    SkeletonBars(int titleWidth, QWidget *parent) : QWidget(parent), m_titleWidth(titleWidth)
    {
        // Adds up to 16 + 12 + 12 = 40 px, the same parts that paintEvent() lays out from the top.
        setFixedHeight(kTitleBarHeight + kBarGap + kLineBarHeight);
        setAccessibleName(QStringLiteral("Loading"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ScaffoldStyle style = ScaffoldStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.skeletonTitleBar);
        // The title bar is cut to the widget's width, so on a card with 120 px of room the 200 px
        // bar is drawn 120 px wide.
        p.drawRoundedRect(QRectF(0, 0, std::min(m_titleWidth, width()), kTitleBarHeight), kBarRadius, kBarRadius);
        p.setBrush(style.skeletonLineBar);
        p.drawRoundedRect(QRectF(0, kTitleBarHeight + kBarGap, width(), kLineBarHeight), kBarRadius, kBarRadius);
    }

private:
    int m_titleWidth;
};

// Puts the gap inside a wrapper's bottom margin, since the list's builder returns one widget per
// index and the space has to be part of it.
QWidget *spaced(QWidget *row, int below)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, below);
    layout->addWidget(row);
    return holder;
}

QWidget *bodyHost()
{
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("setupListBody"));
    // The SetupListPage constructor casts this layout to QVBoxLayout without a check, so its type
    // must stay the same.
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return host;
}

AppScaffold::Inputs scaffoldInputs(const SetupListPage::Inputs &list, QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = list.title;
    inputs.body = body;
    inputs.introCard =
        new PageIntroCard(list.introId, list.introTitle, list.introDescription, list.introKicker, list.introExample);
    inputs.showBack = true;
    // The scaffold must not scroll the body, because the body contains a list that scrolls by
    // itself.
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}
} // namespace

// ---- PullToRefreshArea ---------------------------------------------------------------------

PullToRefreshArea::PullToRefreshArea(QAbstractScrollArea *content, std::function<QCoro::Task<void>()> onRefresh,
                                     QWidget *parent)
    : QWidget(parent), m_content(content), m_onRefresh(std::move(onRefresh))
{
    setObjectName(QStringLiteral("pullToRefreshArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the list to the layout makes this area its parent, so the list is deleted together
    // with the area.
    layout->addWidget(content);
    // Wheel events for a scroll area arrive at its viewport, so the filter goes there and not on
    // the scroll area itself.
    content->viewport()->installEventFilter(this);
    // The ring is a plain child outside the layout, so it floats over the list without pushing it
    // down; resizeEvent() places it.
    m_indicator = new CircularLoader(this);
    m_indicator->setStrokeWidth(indicatorStroke);
    m_indicator->setAccessibleName(QStringLiteral("Refreshing"));
    m_indicator->hide();
}

bool PullToRefreshArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int dy = wheel->angleDelta().y();
        QScrollBar *bar = m_content->verticalScrollBar();
        // Counts upward turns while the list is at its top, which includes a list too short to
        // scroll. A usual wheel notch is 120, so three in a row reach 360 and start a refresh. A
        // turn downwards, a sideways one or one made away from the top sets the sum back to 0, so
        // separate small pulls don't add up.
        if (dy > 0 && bar->value() <= bar->minimum()) {
            m_pulled += dy;
            if (m_pulled >= pullDistance) {
                m_pulled = 0;
                refresh();
            }
        } else {
            m_pulled = 0;
        }
    }
    // The event is observed and not consumed, so normal scrolling goes on.
    return QWidget::eventFilter(watched, event);
}

void PullToRefreshArea::refresh()
{
    if (m_refreshing || !m_onRefresh)
        return;
    // The flag and the ring are set before the coroutine starts, because a QCoro task runs at once
    // up to its first suspension. An action that finishes without suspending clears both inside
    // run(); setting them afterwards would leave the ring on for good.
    m_refreshing = true;
    m_indicator->show();
    m_indicator->raise();
    runDetached(run(), this, QStringLiteral("PullToRefreshArea"));
}

QCoro::Task<void> PullToRefreshArea::run()
{
    // The refresh may rebuild the page and so destroy this area while it is awaited; no member may
    // be touched after the co_await until the guard has been checked.
    QPointer<PullToRefreshArea> guard(this);
    // A coroutine made from a lambda uses the captures stored in the function object. This copy
    // lives in the coroutine's own frame, so the captures last until the action ends even if the
    // area and its m_onRefresh are gone.
    std::function<QCoro::Task<void>()> action = m_onRefresh;
    co_await action();
    if (!guard)
        co_return;
    m_refreshing = false;
    m_indicator->hide();
}

void PullToRefreshArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize size = m_indicator->sizeHint();
    // Centres the ring by hand: a 40 px ring in a 400 px area starts at x = 180, 8 px from the
    // top.
    m_indicator->setGeometry((width() - size.width()) / 2, kIndicatorTop, size.width(), size.height());
}

// ---- SetupListPage -------------------------------------------------------------------------

SetupListPage::SetupListPage(Inputs inputs, QWidget *parent)
    : AppScaffold(scaffoldInputs(inputs, bodyHost()), parent), m_list(std::move(inputs))
{
    setObjectName(QStringLiteral("setupListPage"));
    // The body host was created in the initialiser list and handed straight to the scaffold, so
    // its pointer is read back from the scaffold's inputs.
    m_bodyHost = AppScaffold::inputs().body;
    m_bodyLayout = static_cast<QVBoxLayout *>(m_bodyHost->layout());
    // The slot starts hidden and outside the body layout; rebuildBody() decides when it goes in.
    // Without controls it stays null, and the code that uses it has to check for that.
    if (m_list.controls) {
        m_controlsSlot = new QWidget(m_bodyHost);
        m_controlsSlot->setObjectName(QStringLiteral("setupListControls"));
        auto *slot = new QVBoxLayout(m_controlsSlot);
        slot->addWidget(m_list.controls);
        m_controlsSlot->hide();
    }
    rebuildBody();
}

SetupListPage::Shown SetupListPage::shown() const
{
    // Loading wins over an error, and an error over the list, so an error set while loading
    // appears once loading ends. An error with empty text still counts as an error.
    if (m_list.isLoading)
        return Shown::skeleton;
    return m_list.error ? Shown::error : Shown::list;
}

bool SetupListPage::controlsShown() const
{
    return m_list.controls && m_list.showControls && !m_list.isLoading && !m_list.error;
}

void SetupListPage::setLoading(bool loading)
{
    // Replaces the list and the pull area even if the value is unchanged, so pointers from
    // shownList(), refreshArea() and errorCard() must be fetched again after a call.
    m_list.isLoading = loading;
    rebuildBody();
}

void SetupListPage::setError(const std::optional<QString> &error)
{
    m_list.error = error;
    rebuildBody();
}

void SetupListPage::setItemCount(int count)
{
    m_list.itemCount = count;
    // While the real list is showing, the count goes straight to it and the widget is kept. In the
    // other states the stored count is used when the list is next built.
    if (shown() == Shown::list && m_shownList) {
        m_shownList->setItemCount(count);
        return;
    }
    rebuildBody();
}

void SetupListPage::setShowControls(bool show)
{
    m_list.showControls = show;
    rebuildBody();
}

void SetupListPage::rebuildBody()
{
    if (m_controlsSlot) {
        // Taken out first so that it can be added again above the new area; removeWidget() neither
        // deletes nor reparents it.
        m_bodyLayout->removeWidget(m_controlsSlot);
        m_controlsSlot->hide();
    }
    // A pull's own refresh may be what rebuilds the body: the old area goes once it returns.
    if (m_refreshArea) {
        m_bodyLayout->removeWidget(m_refreshArea);
        // Hidden at once, because the old area stays a child of the host until deleteLater() takes
        // effect and would otherwise show beneath the new one.
        m_refreshArea->hide();
        m_refreshArea->deleteLater();
    }
    m_refreshArea = nullptr;
    m_shownList = nullptr;
    m_errorCard = nullptr;

    switch (shown()) {
    case Shown::skeleton: m_shownList = buildSkeleton(); break;
    case Shown::error: m_shownList = buildError(); break;
    case Shown::list:
        m_shownList = new CenteredListView(m_list.itemCount, m_list.itemBuilder, listPadding());
        m_shownList->setObjectName(QStringLiteral("setupList"));
        break;
    }
    m_refreshArea = new PullToRefreshArea(m_shownList, m_list.onRefresh, m_bodyHost);

    // The order of adding is the order on screen: controls first, then the area, whose stretch of
    // 1 gives it the remaining height.
    if (controlsShown()) {
        placeControls();
        m_bodyLayout->addWidget(m_controlsSlot);
        m_controlsSlot->show();
    }
    m_bodyLayout->addWidget(m_refreshArea, 1);
    m_refreshArea->show();
}

void SetupListPage::placeControls()
{
    if (!m_controlsSlot)
        return;
    // A wide window needs no side margins on the controls, a narrow one gets 16 px. This is worked
    // out again on each resize as well as each rebuild, since the window can cross that limit
    // without the body being rebuilt.
    const bool wide = WidgetContext::isExpanded(this);
    auto *slot = static_cast<QVBoxLayout *>(m_controlsSlot->layout());
    slot->setContentsMargins(wide ? QMargins(0, 20, 0, 12) : QMargins(16, 16, 16, 8));
}

void SetupListPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    placeControls();
}

CenteredListView *SetupListPage::buildSkeleton()
{
    const int count = m_list.skeletonCount;
    auto *list = new CenteredListView(
        count,
        [count](QWidget *, int index) -> QWidget * {
            auto *card = new ElegantCard(new SkeletonBars(index == 0 ? kTitleBarFirst : kTitleBarOther, nullptr),
                                         QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
            // The gap goes between cards and not after the last: with three cards, indexes 0 and 1
            // get 12 px below and index 2 gets none.
            return index + 1 < count ? spaced(card, skeletonGap) : card;
        },
        listPadding());
    list->setObjectName(QStringLiteral("setupListSkeleton"));
    list->setAccessibleName(QStringLiteral("Loading"));
    return list;
}

// The error is a list with a single row, so it fits the same pull area as the real list and can be
// pulled to try again.
CenteredListView *SetupListPage::buildError()
{
    const QString text = m_list.error.value_or(QString());
    QPointer<SetupListPage> self(this);
    auto *list = new CenteredListView(
        1,
        [self, text](QWidget *, int) -> QWidget * {
            auto *row = new QWidget;
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(kErrorGap);
            const ScaffoldStyle style = ScaffoldStyle::forWidget(self);
            auto *glyph = new QLabel(row);
            setThemedPixmap(glyph, [glyph] {
                return LucideIcon::pixmap(Glyph::alertTriangle, kErrorGlyph,
                                          ScaffoldStyle::forWidget(glyph).errorAccent, glyph->devicePixelRatioF());
            });
            glyph->setAccessibleName(QStringLiteral("Error"));
            layout->addWidget(glyph, 0, Qt::AlignTop);
            auto *label = new QLabel(text, row);
            label->setObjectName(QStringLiteral("setupListErrorText"));
            label->setWordWrap(true);
            label->setFont(style.errorText.font());
            setPaletteColor(label, QPalette::WindowText,
                            [](const QWidget *w) { return ScaffoldStyle::forWidget(w).errorTextColor; });
            layout->addWidget(label, 1);
            auto *card = new ElegantCard(row, QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
            card->setAccentColor(style.errorAccent);
            card->setObjectName(QStringLiteral("setupListErrorCard"));
            card->setAccessibleName(text);
            // The card is recorded when the list asks for its row, so errorCard() is null until
            // then. The guard covers a builder that outlives the page.
            if (self)
                self->m_errorCard = card;
            return card;
        },
        QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    list->setObjectName(QStringLiteral("setupListError"));
    return list;
}

ListPageFrame::Options SetupListPage::cardListOptions(int maxRowWidth, int sideRoom)
{
    ListPageFrame::Options options;
    options.padding = listPadding();
    options.maxRowWidth = maxRowWidth;
    // Adds the list's own left padding to the room beside the cards: a sideRoom of 24 gives 24 +
    // 16 = 40.
    options.sidePadding = sideRoom + options.padding.left();
    return options;
}

QLabel *SetupListPage::noMatchLine(const QString &objectName, QWidget *parent)
{
    auto *line = new QLabel(QStringLiteral("Nothing matches your search."), parent);
    line->setObjectName(objectName);
    line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    line->setContentsMargins(listPadding());
    // Starts hidden; the page that owns the search has to show it when nothing is found and hide
    // it again afterwards.
    line->hide();
    return line;
}

} // namespace solmek
