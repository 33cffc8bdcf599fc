/*
 * Turns a tile dropped on the cell, or Ctrl+Shift+arrow pressed on its own tile, into a move
 * request for the page. Enter, move and drop all ask draggedIndex whether the drag is acceptable,
 * and the highlight lasts from an accepted enter to the leave or drop. Both callbacks run from a
 * zero timer, after the event that caused them. The index has to be kept up to date through
 * setIndex, since it is both the drop's target and the test for a tile dropped on itself.
 */
#include "features/dashboard/dashboard_tile_cell.h"

#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/widget_tile.h"
#include "theme/app_theme.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

DashboardTileCell::DashboardTileCell(QWidget *content, WidgetTile *tile, QWidget *parent)
    : QWidget(parent), m_tile(tile)
{
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // The filter sees the tile's key presses before the tile does. Without a tile the cell is a
    // drop target only.
    if (m_tile)
        m_tile->installEventFilter(this);
}

// The payload is the source index as decimal text. In the cell with index 2, "5" gives 5, while
// "2", "-1" and "x" give none.
std::optional<int> DashboardTileCell::draggedIndex(const QMimeData *mime) const
{
    const QString type = QString::fromLatin1(WidgetTile::mimeType);
    if (!mime || !mime->hasFormat(type))
        return std::nullopt;
    bool ok = false;
    const int index = mime->data(type).toInt(&ok);
    if (!ok || index < 0 || index == m_index)
        return std::nullopt;
    return index;
}

void DashboardTileCell::setHighlighted(bool on)
{
    if (m_highlight == on)
        return;
    m_highlight = on;
    update();
}

void DashboardTileCell::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedIndex(event->mimeData())) {
        event->acceptProposedAction();
        setHighlighted(true);
    } else {
        event->ignore();
    }
}

void DashboardTileCell::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedIndex(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DashboardTileCell::dragLeaveEvent(QDragLeaveEvent *) { setHighlighted(false); }

void DashboardTileCell::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to go here, whether or not the
    // drop is accepted.
    setHighlighted(false);
    const std::optional<int> from = draggedIndex(event->mimeData());
    if (!from) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Index and callback are copied now, so the timer does not depend on what the members hold
    // later. With the cell as the timer's context, the call is dropped if the cell is destroyed
    // first.
    const int to = m_index;
    const auto drop = onDrop;
    // The cells are re-laid after the move: not under the drop's own event.
    QTimer::singleShot(0, this, [drop, from, to] {
        if (drop)
            drop(*from, to);
    });
}

void DashboardTileCell::paintEvent(QPaintEvent *)
{
    if (!m_highlight)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(DashboardStyle::dropHighlight(), 2));
    p.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the path, so an inset of 1 keeps the whole line inside the
    // cell.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusControl, AppTheme::radiusControl);
}

bool DashboardTileCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tile && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Other modifiers are masked out, such as the keypad flag that arrow keys carry on some
        // platforms.
        const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && onKeyboardMove) {
            int step = 0;
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Up)
                step = -1;
            else if (key->key() == Qt::Key_Right || key->key() == Qt::Key_Down)
                step = 1;
            if (step != 0) {
                const auto move = onKeyboardMove;
                QTimer::singleShot(0, this, [move, step] { move(step); });
                // Returning true keeps the press from the tile, which would otherwise handle the
                // arrow as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
