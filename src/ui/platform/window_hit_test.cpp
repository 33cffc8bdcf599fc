/*
 * Stateless geometry for a window without a system frame: at() sorts a point into a zone, and
 * edgesFor() and cursorFor() translate that zone into resize edges and a pointer shape.
 * captionButtonAt() divides the button corner further and uses the same right-hand boundary as
 * at(). It knows nothing of resize borders, so on the top-right pixel of a restored window at()
 * answers topRight while captionButtonAt() answers close.
 */
#include "platform/window_hit_test.h"

namespace solmek {

WindowHit WindowHitTest::at(QPoint point, QSize window, bool maximized)
{
    const int x = point.x();
    const int y = point.y();
    const int w = window.width();
    const int h = window.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return WindowHit::client;
    if (!maximized) {
        const bool left = x < resizeBorder;
        const bool right = x >= w - resizeBorder;
        const bool top = y < resizeBorder;
        const bool bottom = y >= h - resizeBorder;
        const bool nearLeft = x < cornerSize;
        const bool nearRight = x >= w - cornerSize;
        const bool nearTop = y < cornerSize;
        const bool nearBottom = y >= h - cornerSize;
        // Corners come before plain edges and form an L: (10, 3) is topLeft although `left` is
        // false, while (10, 10) lies outside both borders and falls through to the caption.
        if ((top && nearLeft) || (left && nearTop))
            return WindowHit::topLeft;
        if ((top && nearRight) || (right && nearTop))
            return WindowHit::topRight;
        if ((bottom && nearLeft) || (left && nearBottom))
            return WindowHit::bottomLeft;
        if ((bottom && nearRight) || (right && nearBottom))
            return WindowHit::bottomRight;
        if (left)
            return WindowHit::left;
        if (right)
            return WindowHit::right;
        if (top)
            return WindowHit::top;
        if (bottom)
            return WindowHit::bottom;
    }
    // Reached after the borders, so the top 6 rows belong to the caption only when maximised. In a
    // window 800 wide, the buttons begin at x = 662.
    if (y < captionHeight)
        return x >= w - buttonsWidth ? WindowHit::captionButtons : WindowHit::caption;
    return WindowHit::client;
}

Qt::Edges WindowHitTest::edgesFor(WindowHit hit)
{
    switch (hit) {
    case WindowHit::left: return Qt::LeftEdge;
    case WindowHit::right: return Qt::RightEdge;
    case WindowHit::top: return Qt::TopEdge;
    case WindowHit::bottom: return Qt::BottomEdge;
    case WindowHit::topLeft: return Qt::TopEdge | Qt::LeftEdge;
    case WindowHit::topRight: return Qt::TopEdge | Qt::RightEdge;
    case WindowHit::bottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case WindowHit::bottomRight: return Qt::BottomEdge | Qt::RightEdge;
    case WindowHit::client:
    case WindowHit::caption:
    case WindowHit::captionButtons: return {};
    }
    return {};
}

Qt::CursorShape WindowHitTest::cursorFor(WindowHit hit)
{
    switch (hit) {
    case WindowHit::left:
    case WindowHit::right: return Qt::SizeHorCursor;
    case WindowHit::top:
    case WindowHit::bottom: return Qt::SizeVerCursor;
    case WindowHit::topLeft:
    case WindowHit::bottomRight: return Qt::SizeFDiagCursor;
    case WindowHit::topRight:
    case WindowHit::bottomLeft: return Qt::SizeBDiagCursor;
    case WindowHit::client:
    case WindowHit::caption:
    case WindowHit::captionButtons: return Qt::ArrowCursor;
    }
    return Qt::ArrowCursor;
}

CaptionButtonHit WindowHitTest::captionButtonAt(QPoint point, QSize window)
{
    // Counts columns from the right, 0 being the last. At width 800, x = 754 gives 45 (close), 753
    // gives 46 (maximize), 707 gives 92 (minimize) and 661 gives 138 (none).
    const int fromRight = window.width() - 1 - point.x();
    if (point.y() < 0 || point.y() >= captionHeight || point.x() < 0 || fromRight < 0 || fromRight >= buttonsWidth)
        return CaptionButtonHit::none;
    const int button = buttonsWidth / 3;
    if (fromRight < button)
        return CaptionButtonHit::close;
    return fromRight < 2 * button ? CaptionButtonHit::maximize : CaptionButtonHit::minimize;
}

} // namespace solmek
