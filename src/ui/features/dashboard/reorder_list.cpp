/*
 * Paints an on-off switch and a list of rows that can be reordered by dragging a handle or with
 * Alt+Up and Alt+Down. A drag carries its row's index in mime data, the list turns the drop height
 * into a slot, and both ways end in a queued moveRequested. The list does not reorder itself: its
 * owner works out the new order and calls setRows, which deletes the rows and builds new ones.
 * Slots are counted with the moving row still in place, so slots `from` and `from + 1` both mean
 * no move.
 */
#include "features/dashboard/reorder_list.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_label.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kTrackWidth = 36;
constexpr int kTrackHeight = 20;
constexpr int kKnobInset = 3;
constexpr int kGrip = 16;

// The row's box in the sheet: a rounded card.
class RowCard : public QWidget {
public:
    RowCard(bool card, QWidget *parent) : QWidget(parent), m_card(card) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A plain row paints nothing, so whatever lies behind it shows through.
        if (!m_card)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        // The half-pixel inset puts the one-wide outline on whole pixels and inside the widget, so
        // it is neither blurred nor cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl,
                          AppTheme::radiusControl);
    }

private:
    bool m_card;
};

} // namespace

// ---- DashboardSwitch

DashboardSwitch::DashboardSwitch(const QString &accessibleName, bool on, QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(on);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

// Two pixels are left free on each side; paintEvent starts the track at (2, 2) to match, so change
// both together.
QSize DashboardSwitch::sizeHint() const { return {kTrackWidth + 4, kTrackHeight + 4}; }

void DashboardSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(2, 2, kTrackWidth, kTrackHeight);
    QColor fill = isChecked() ? AppTheme::accent() : withAlpha(AppTheme::txtTertiary(this), 0.45);
    if (!isEnabled())
        fill = withAlpha(fill, 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    const qreal knob = kTrackHeight - 2 * kKnobInset;
    // The knob is 20 - 2 * 3 = 14 across. Off puts it at x = 2 + 3 = 5, on at 38 - 3 - 14 = 21, as
    // QRectF's right() is exactly left plus width.
    const qreal x = isChecked() ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
    p.setBrush(AppTheme::bgCard(this));
    p.drawEllipse(QRectF(x, track.top() + kKnobInset, knob, knob));
    if (hasFocus())
        AppTheme::paintFocusRing(p, track, kTrackHeight / 2.0, this);
}

void DashboardSwitch::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter go through click(), which toggles the switch as a mouse click does; the
    // other keys, Space among them, are left to the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// ---- ReorderHandle

ReorderHandle::ReorderHandle(int index, const QString &title, QWidget *parent) : QWidget(parent), m_index(index)
{
    markDashboardAccessible(this, QAccessible::Button);
    setObjectName(QStringLiteral("reorderHandle"));
    setToolTip(QStringLiteral("Drag to reorder"));
    setAccessibleName(QStringLiteral("Drag to reorder ") + title);
    setAccessibleDescription(QStringLiteral("Alt+Up or Alt+Down moves it"));
    setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize ReorderHandle::sizeHint() const { return {AppTheme::space24, AppTheme::space24 + AppTheme::space8}; }

void ReorderHandle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    LucideIcon::paint(p, rect(), Glyph::gripVertical, kGrip, AppTheme::txtTertiary(this));
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

void ReorderHandle::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::AltModifier) {
        if (event->key() == Qt::Key_Up) {
            event->accept();
            // Row 2 asks for slot 1. Row 0 asks for slot -1, which the list throws away, so the
            // handle needs no check of its own.
            Q_EMIT moveRequested(m_index, m_index - 1);
            return;
        }
        if (event->key() == Qt::Key_Down) {
            event->accept();
            // One step down is index + 2, because the row's own place still counts: row 1 asks for
            // slot 3 and ends up at index 2. Slot index + 1 would leave it where it is.
            Q_EMIT moveRequested(m_index, m_index + 2);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ReorderHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressAt = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ReorderHandle::mouseMoveEvent(QMouseEvent *event)
{
    // A press becomes a drag only once the pointer has gone the platform's drag distance, so a
    // slightly shaky click moves nothing.
    if (!m_pressed || (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec(), so further moves from the same press cannot start a second drag.
    m_pressed = false;
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(mimeType), QByteArray::number(m_index));
    // The drag owns the mime data from here on.
    drag->setMimeData(mime);
    if (QWidget *row = parentWidget()) {
        // The dragged row is drawn raised on a transparent surface.
        QPixmap image = row->grab();
        QPixmap raised(image.size());
        raised.fill(Qt::transparent);
        QPainter p(&raised);
        p.setOpacity(0.85);
        p.drawPixmap(0, 0, image);
        p.end();
        drag->setPixmap(raised);
        // The press was stored in the handle's coordinates, while the picture covers the whole
        // row, so the point is mapped to the row.
        drag->setHotSpot(mapTo(row, m_pressAt));
    }
    drag->exec(Qt::MoveAction);
}

// ---- ReorderList

ReorderList::ReorderList(RowStyle style, QWidget *parent) : QWidget(parent), m_style(style)
{
    setObjectName(QStringLiteral("reorderList"));
    setAcceptDrops(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(style == RowStyle::card ? AppTheme::space8 : AppTheme::space2);
}

void ReorderList::setRows(const QStringList &keys, const QStringList &titles, const Trailing &trailing)
{
    // Rows are deleted at once, together with their handles and trailing controls, so this must
    // not run from inside an event handler of one of them. A row that is already gone reads as
    // null, and deleting null does nothing.
    for (const QPointer<QWidget> &row : std::as_const(m_rows))
        delete row.data();
    m_rows.clear();
    for (int i = 0; i < keys.size(); ++i) {
        auto *row = new RowCard(m_style == RowStyle::card, this);
        row->setObjectName(QStringLiteral("row-") + keys.at(i));
        auto *h = new QHBoxLayout(row);
        const int pad = m_style == RowStyle::card ? AppTheme::space12 : AppTheme::space4;
        // A plain row ends flush, so its trailing control lines up with the rows beside the list.
        h->setContentsMargins(AppTheme::space4, pad, m_style == RowStyle::card ? pad : 0, pad);
        h->setSpacing(AppTheme::space8);
        // With fewer titles than keys, the remaining rows show their key.
        const QString title = titles.value(i, keys.at(i));
        auto *handle = new ReorderHandle(i, title, row);
        handle->setObjectName(QStringLiteral("handle-") + keys.at(i));
        // The rows are set again by the owner: never under the key press that asked.
        connect(handle, &ReorderHandle::moveRequested, this, [this](int from, int slot) {
            // Covers a step past either end and the two slots that change nothing. With three
            // rows, 0 to 3 are the possible slots, and row 2 moving down asks for 4.
            if (slot < 0 || slot > m_rows.size() || slot == from || slot == from + 1)
                return;
            // The index the row will have once taken out and put back: from 1 to slot 3 gives 2,
            // from 2 to slot 1 gives 1. Only the keyboard path sets it, and the next setRows uses
            // it.
            m_focusAfter = slot - (from < slot ? 1 : 0);
            QTimer::singleShot(0, this, [this, from, slot] { Q_EMIT moveRequested(from, slot); });
        });
        h->addWidget(handle);
        auto *label = dashboardLabel(title, row);
        label->setFont(AppTheme::labelMedium().font());
        label->setWordWrap(true);
        h->addWidget(label, 1);
        if (trailing)
            if (QWidget *end = trailing(i, row))
                h->addWidget(end);
        m_layout->addWidget(row);
        m_rows.append(row);
    }
    // The focused handle was deleted with its old row, so focus goes to the new handle at the
    // target index. That lets the user press Alt+Down repeatedly. The index is used once and then
    // reset.
    if (m_focusAfter >= 0) {
        const QList<ReorderHandle *> all = handles();
        if (m_focusAfter < all.size())
            all.at(m_focusAfter)->setFocus(Qt::OtherFocusReason);
        m_focusAfter = -1;
    }
}

// Handles come in row order. Rows that no longer exist are left out, so a position in this list
// equals the row index only while all rows are alive.
QList<ReorderHandle *> ReorderList::handles() const
{
    QList<ReorderHandle *> out;
    for (const QPointer<QWidget> &row : m_rows)
        if (row)
            if (auto *handle = row->findChild<ReorderHandle *>())
                out.append(handle);
    return out;
}

int ReorderList::slotAt(int y) const
{
    // The first row whose centre lies below y gives the slot. With centres at 20, 70 and 120, y =
    // 60 gives 1 and y = 130 gives 3; an empty list gives 0.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i) && y < m_rows.at(i)->geometry().center().y())
            return i;
    return int(m_rows.size());
}

void ReorderList::dragEnterEvent(QDragEnterEvent *event)
{
    // The index in the mime data means something only in the list it came from, so a drag is taken
    // only when its source widget sits inside this list. A drag from another application has no
    // source and is refused.
    if (event->mimeData()->hasFormat(QString::fromLatin1(ReorderHandle::mimeType)) && event->source() &&
        isAncestorOf(qobject_cast<QWidget *>(event->source())))
        event->acceptProposedAction();
}

void ReorderList::dragMoveEvent(QDragMoveEvent *event)
{
    m_dropSlot = slotAt(event->position().toPoint().y());
    event->acceptProposedAction();
    update();
}

void ReorderList::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropSlot = -1;
    update();
}

void ReorderList::dropEvent(QDropEvent *event)
{
    const int from = event->mimeData()->data(QString::fromLatin1(ReorderHandle::mimeType)).toInt();
    const int slot = slotAt(event->position().toPoint().y());
    m_dropSlot = -1;
    update();
    event->acceptProposedAction();
    // No range check is needed here, as slotAt stays within 0..size. The signal is queued because
    // the source handle may still be inside drag->exec(), and the owner's setRows would delete
    // that handle.
    if (slot != from && slot != from + 1)
        QTimer::singleShot(0, this, [this, from, slot] { Q_EMIT moveRequested(from, slot); });
}

void ReorderList::paintEvent(QPaintEvent *)
{
    // -1 means that no drag is over the list.
    if (m_dropSlot < 0)
        return;
    // Where the row would land.
    int y = 0;
    if (m_dropSlot < m_rows.size() && m_rows.at(m_dropSlot))
        y = m_rows.at(m_dropSlot)->geometry().top() - m_layout->spacing() / 2;
    else if (!m_rows.isEmpty() && m_rows.last())
        y = m_rows.last()->geometry().bottom() + m_layout->spacing() / 2;
    QPainter p(this);
    p.fillRect(QRect(0, y - 1, width(), 2), AppTheme::accent());
}

} // namespace solmek
