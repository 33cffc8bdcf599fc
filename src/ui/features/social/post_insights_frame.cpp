/*
 * Holds the insights sheet in a scroll area and places it by two numbers: m_progress, how far it
 * has slid in, and m_extent, the bottom sheet's share of the window height. The entrance and exit
 * animations write m_progress through setSlideProgress, which lays the panel out again and
 * repaints the barrier. In sheet mode the event filter turns presses and moves on the panel and
 * the viewport into dragBy calls, which change m_extent or scroll the content. Dismissals end in
 * close, which runs the exit before calling finish.
 */
#include "features/social/post_insights_frame.h"

#include "features/social/post_insights_sheet.h"
#include "features/social/post_insights_style.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"
#include "utils/widget_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

using S = PostInsightsStyle;

// A drag shorter than this is a tap.
constexpr int kDragSlop = 4;

// The panel's box on the page background: square for the right-hand panel, the top corners
// rounded with a grab bar for the bottom sheet.
class FramePanel : public QWidget {
public:
    FramePanel(PostInsightsFrame::Mode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
    {
        setObjectName(QStringLiteral("postInsightsPanel"));
        // The rounded sheet leaves its top corners unpainted, so without this a system background
        // could fill them instead of letting the barrier show.
        setAttribute(Qt::WA_NoSystemBackground);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        if (m_mode == PostInsightsFrame::Mode::panel) {
            p.fillRect(r, AppTheme::bg(this));
            return;
        }
        p.fillPath(ShadowPainter::roundedPath(r, S::sheetRadius, S::sheetRadius, 0, 0), AppTheme::bg(this));
        const QRectF bar((r.width() - S::grabWidth) / 2, S::grabTop, S::grabWidth, S::grabHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::bdrMedium(this), 0.5));
        p.drawRoundedRect(bar, S::grabHeight / 2.0, S::grabHeight / 2.0);
    }

private:
    PostInsightsFrame::Mode m_mode;
};

} // namespace

PostInsightsFrame::PostInsightsFrame(PostInsightsSheet *sheet, Mode mode, QWidget *parent)
    : OverlayEntry(parent),
      m_mode(mode),
      m_sheet(sheet),
      m_extent(S::sheetInitial),
      m_modal(std::make_unique<ModalPresenceScope>())
{
    setObjectName(QStringLiteral("postInsightsFrame"));
    setAccessibleName(QStringLiteral("Post Insights"));
    setBarrierColor(mode == Mode::panel ? S::panelBarrier() : S::sheetBarrier());

    m_panel = new FramePanel(mode, this);
    auto *column = new QVBoxLayout(m_panel);
    // The bottom sheet keeps 10 + 4 = 14 px free at the top, so that the scroll area doesn't cover
    // the grab bar.
    column->setContentsMargins(0, mode == Mode::sheet ? S::grabTop + S::grabHeight : 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new QScrollArea(m_panel);
    m_scroll->setObjectName(QStringLiteral("postInsightsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership here, so the sheet is destroyed together with the frame.
    m_scroll->setWidget(sheet);
    // setWidget turns background filling on; the panel's own fill shows through.
    sheet->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    setContent(m_panel);
    connect(sheet, &PostInsightsSheet::closeRequested, this, &PostInsightsFrame::close);
    if (mode == Mode::sheet) {
        m_panel->installEventFilter(this);
        m_scroll->viewport()->installEventFilter(this);
    }

    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(S::slideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setStartValue(0.0);
    m_slide->setEndValue(1.0);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setSlideProgress(v.toReal()); });
    m_slide->start();
}

// Defined here because the header only forward-declares ModalPresenceScope, and unique_ptr needs
// the complete type to delete it.
PostInsightsFrame::~PostInsightsFrame() = default;

PostInsightsFrame::Mode PostInsightsFrame::modeFor(const QWidget *context)
{
    return WidgetContext::isExpanded(context) ? Mode::panel : Mode::sheet;
}

void PostInsightsFrame::setSlideProgress(qreal progress)
{
    m_progress = progress;
    layoutContent();
    update(); // the barrier follows the slide
}

// A second call does nothing. m_closing also makes the event filter ignore further dragging, and
// the entrance is stopped so that two animations don't both write m_progress. With nothing slid in
// yet there is no way back to animate, so the frame finishes at once.
void PostInsightsFrame::close()
{
    if (m_closing || isFinished())
        return;
    m_closing = true;
    m_slide->stop();
    if (m_progress <= 0) {
        finish(std::nullopt);
        return;
    }
    // Leaves the way it came, from wherever the entrance got to: ease-in from here to the edge
    // is the entrance's ease-out played backwards.
    auto *leave = new QVariantAnimation(this);
    // The time shrinks with the distance left: closed at half way, the exit takes 250 * 0.5 = 125
    // ms. It is at least 1 ms.
    leave->setDuration(std::max(1, int(std::lround(S::slideMs * m_progress))));
    leave->setEasingCurve(QEasingCurve::InCubic);
    leave->setStartValue(m_progress);
    leave->setEndValue(0.0);
    connect(leave, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setSlideProgress(v.toReal()); });
    connect(leave, &QVariantAnimation::finished, this, [this] { finish(std::nullopt); });
    leave->start(QAbstractAnimation::DeleteWhenStopped);
}

void PostInsightsFrame::dismissFromBarrier()
{
    if (isBarrierDismissible())
        close();
}

void PostInsightsFrame::dismissFromEscape()
{
    if (isEscapeDismissible())
        close();
}

// The right-hand panel keeps its size and only moves: in a window 1000 px wide, x is 1000 at
// progress 0, 810 at 0.5 and 620 at 1. The bottom sheet in an 800 px high window at extent 0.6 is
// 480 px high, with its top at 800, 560 and 320.
void PostInsightsFrame::layoutContent()
{
    if (!m_panel)
        return;
    if (m_mode == Mode::panel) {
        const int w = std::min(S::panelWidth, width());
        const int x = width() - int(std::lround(w * m_progress));
        m_panel->setGeometry(x, 0, w, height());
        return;
    }
    const int h = int(std::lround(height() * m_extent));
    const int y = height() - int(std::lround(h * m_progress));
    m_panel->setGeometry(0, y, width(), h);
}

void PostInsightsFrame::paintBarrier(QPainter &painter)
{
    // Works on a copy, so the stored colour keeps its full alpha: 0.26 at half progress paints as
    // 0.13. The shadow is drawn here because the panel can't paint outside its own box.
    QColor c = barrierColor();
    c.setAlphaF(c.alphaF() * m_progress);
    painter.fillRect(rect(), c);
    if (m_mode == Mode::panel && m_panel) {
        // The panel stands raised over the page.
        BoxDecoration raised;
        raised.fill = AppTheme::bg(this);
        raised.shadows = AppTheme::shadowThemedMd(this);
        ShadowPainter::paint(painter, QRectF(m_panel->geometry()), raised, raised.shadows);
    }
}

// Pointer pixels become shares of the window height. In an 800 px window at extent 0.8, a drag of
// -80 asks for 0.1; 0.05 reaches the largest size and the other 0.05 scrolls the content by 40 px.
void PostInsightsFrame::dragBy(int dy)
{
    const qreal windowHeight = std::max(1, height());
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (dy < 0) {
        // Up: the sheet grows to its largest, then the content scrolls on.
        qreal grow = -dy / windowHeight;
        // Distance dragged past the least height is paid back first, so the sheet grows again only
        // once the pointer is back where shrinking stopped.
        if (m_overDrag > 0) {
            const qreal back = std::min(m_overDrag, grow);
            m_overDrag -= back;
            grow -= back;
        }
        const qreal room = S::sheetMax - m_extent;
        const qreal taken = std::clamp(grow, 0.0, room);
        m_extent += taken;
        const int rest = int(std::lround((grow - taken) * windowHeight));
        if (rest > 0)
            bar->setValue(bar->value() + rest);
    } else if (dy > 0) {
        // Down: the content scrolls back to its top, then the sheet shrinks to its least.
        int rest = dy;
        const int scrolled = std::min(bar->value() - bar->minimum(), rest);
        bar->setValue(bar->value() - scrolled);
        rest -= scrolled;
        const qreal shrink = rest / windowHeight;
        const qreal taken = std::clamp(shrink, 0.0, m_extent - S::sheetMin);
        m_extent -= taken;
        // At extent 0.31, a shrink of 0.025 takes 0.01 and leaves 0.015 here, for the release to
        // compare with the closing limit.
        m_overDrag += shrink - taken;
    }
    layoutContent();
}

bool PostInsightsFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (m_mode == Mode::sheet && (watched == m_panel || watched == m_scroll->viewport()) && !m_closing) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() == Qt::LeftButton) {
                // Global coordinates, because the panel's top edge moves during the drag and local
                // ones would shift with it.
                m_dragY = int(e->globalPosition().y());
                m_dragTravel = 0;
                m_overDrag = 0;
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragY >= 0) {
                const int y = int(static_cast<QMouseEvent *>(event)->globalPosition().y());
                const int dy = y - m_dragY;
                m_dragY = y;
                // Adds up distance in both directions. Moves before the slop is reached are
                // dropped, not applied later: steps of 2, 1 and 2 px drag the sheet by the last 2
                // only.
                m_dragTravel += std::abs(dy);
                if (m_dragTravel >= kDragSlop)
                    dragBy(dy);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragY >= 0) {
                m_dragY = -1;
                // In an 800 px window this needs more than 80 px past the least height; otherwise
                // the sheet stays at the size it was dragged to.
                if (m_overDrag > S::sheetCloseBeyond)
                    close();
                m_overDrag = 0;
                return true;
            }
            break;
        default: break;
        }
    }
    return OverlayEntry::eventFilter(watched, event);
}

} // namespace solmek
