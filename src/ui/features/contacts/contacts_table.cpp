/*
 * Draws and lays out the header strip and the rows of the contacts tables as separate widgets that
 * still line up. Both get their column widths from widthsFor(), so a header and a row with the
 * same columns and the same width place their cells at the same x positions. A row also derives
 * its height from its tallest cell and repaints its background by hover state and index.
 */
#include "features/contacts/contacts_table.h"

#include "kit/elegant_table.h"
#include "theme/app_theme.h"
#include "theme/styles/table_style.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

constexpr int kHeaderRadius = 6;

// Passes 0 as the content width of each column, so no cell's content can shift a column in one row
// and not in the others. The side padding is taken off first, and the result is held at 0 for a
// widget narrower than that padding.
QList<int> widthsFor(const QList<ElegantTableColumnInfo> &columns, int width)
{
    QList<int> content;
    content.fill(0, columns.size());
    return elegantColumnWidths(columns, content, std::max(0, width - 2 * ElegantTableBase::kHPadding),
                               ElegantTableBase::kGap);
}

} // namespace

ContactsTableHeader::ContactsTableHeader(QList<ElegantTableColumnInfo> columns, QWidget *parent)
    : QWidget(parent), m_columns(std::move(columns))
{
    setObjectName(QStringLiteral("contactsTableHeader"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The line height is rounded up so that a fractional one is not clipped: 19.2 px would reserve
    // 20, plus the padding above and below.
    setFixedHeight(int(std::ceil(TableStyle::forWidget().header.lineHeightPx())) + 2 * ElegantTableBase::kVPadding);
    // Reads m_columns, because the `columns` argument has already been moved from.
    for (int i = 0; i < m_columns.size(); ++i)
        m_cells.append(new ElegantTableHeaderCell(m_columns[i], i, this));
}

void ContactsTableHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Only the top corners are curved; the bottom edge stays square so that the strip meets the
    // first row without notches.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom() + 1);
    path.lineTo(r.left(), r.top() + kHeaderRadius);
    path.quadTo(r.topLeft(), QPointF(r.left() + kHeaderRadius, r.top()));
    path.lineTo(r.right() + 1 - kHeaderRadius, r.top());
    path.quadTo(QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.top() + kHeaderRadius));
    path.lineTo(r.right() + 1, r.bottom() + 1);
    path.closeSubpath();
    // The card surface the kit's table sits on, then the header's faint overlay.
    painter.fillPath(path, AppTheme::bgCard(this));
    painter.fillPath(path, AppTheme::subtleOverlay(0.04, this));
}

void ContactsTableHeader::resizeEvent(QResizeEvent *)
{
    const QList<int> widths = widthsFor(m_columns, width());
    // Must advance exactly as ContactsTableRow::layoutCells() does, padding first and then width
    // plus gap, or the headings drift from their columns.
    int x = ElegantTableBase::kHPadding;
    for (int i = 0; i < m_cells.size(); ++i) {
        m_cells[i]->setGeometry(x, ElegantTableBase::kVPadding, widths.value(i),
                                height() - 2 * ElegantTableBase::kVPadding);
        x += widths.value(i) + ElegantTableBase::kGap;
    }
}

ContactsTableRow::ContactsTableRow(QList<ElegantTableColumnInfo> columns, QList<QWidget *> cells, int index,
                                   const QString &label, std::function<void()> tap, QWidget *parent)
    : KitButton(parent), m_columns(std::move(columns)), m_cells(std::move(cells)), m_index(index)
{
    setObjectName(QStringLiteral("contactsTableRow"));
    setAccessibleName(label);
    // The row becomes the parent of its cells and so deletes them with itself. A null cell is
    // allowed and leaves its column blank.
    for (QWidget *cell : std::as_const(m_cells)) {
        if (cell)
            cell->setParent(this);
    }
    connect(this, &QAbstractButton::clicked, this, [tap = std::move(tap)] {
        if (tap)
            tap();
    });
}

QSize ContactsTableRow::sizeHint() const { return {0, heightForWidth(width())}; }

// Asks each cell for its height at its own column's width, so wrapped text counts in full. Cells
// of 20 and 36 px give a row of 36 plus the vertical padding twice.
int ContactsTableRow::heightForWidth(int width) const
{
    const QList<int> widths = widthsFor(m_columns, width);
    int h = 0;
    for (int j = 0; j < m_cells.size(); ++j) {
        if (QWidget *cell = m_cells[j])
            h = std::max(h,
                         cell->hasHeightForWidth() ? cell->heightForWidth(widths.value(j)) : cell->sizeHint().height());
    }
    return h + 2 * ElegantTableBase::kVPadding;
}

void ContactsTableRow::layoutCells()
{
    const QList<int> widths = widthsFor(m_columns, width());
    const int slotHeight = std::max(0, height() - 2 * ElegantTableBase::kVPadding);
    int x = ElegantTableBase::kHPadding;
    for (int j = 0; j < m_cells.size(); ++j) {
        const int w = widths.value(j);
        if (QWidget *cell = m_cells[j]) {
            // A cell taller than the slot is cut to it; a shorter one is centred below. With a
            // slot of 40 and a cell of 20, the cell starts 10 px under the top padding.
            const int h =
                std::min(slotHeight, cell->hasHeightForWidth() ? cell->heightForWidth(w) : cell->sizeHint().height());
            cell->setGeometry(x, ElegantTableBase::kVPadding + (slotHeight - h) / 2, w, h);
        }
        // Advances for a null cell too, which keeps the later cells in their columns.
        x += w + ElegantTableBase::kGap;
    }
}

void ContactsTableRow::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    layoutCells();
}

void ContactsTableRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The opaque card colour goes down first, since the hover tint is an overlay meant to blend
    // with it.
    painter.fillRect(rect(), AppTheme::bgCard(this));
    QColor background = Qt::transparent;
    // Hover takes precedence over the stripe, so a hovered odd row shows just the tint. Indexes
    // start at 0 for an unstriped first row.
    if (isHovered())
        background = AppTheme::subtleOverlay(0.05, this);
    else if (m_index % 2 == 1)
        background = TableStyle::forWidget(this).stripe;
    if (background.alpha() > 0)
        painter.fillRect(rect(), background);
    // Painted last so that no background covers the ring.
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, rect(), AppTheme::radiusSmall, this);
}

} // namespace solmek
