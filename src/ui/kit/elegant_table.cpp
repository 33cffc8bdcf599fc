/*
 * Builds a card holding a header strip over a virtual viewport of rows, with a placeholder shown
 * instead when there are no rows. Header and rows get their column widths from the same
 * columnWidths call, fed by m_contentWidths, which is what keeps them aligned. Cells report their
 * preferred widths through noteCellWidth, and a wider one queues a single pass that lays out
 * header and built rows again. A header click only reports the next sort; the arrows change when
 * setSort is called.
 */
#include "kit/elegant_table.h"

#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/kit_accessible.h"
#include "kit/virtual_row_viewport.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/table_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

constexpr int kArrowSize = 14;
constexpr int kHeaderRadius = 6;
// Upper limit on the rows counted in sizeHint, not on the rows shown.
constexpr int kVisibleRowsHint = 8;

TextStyle headerStyle() { return TableStyle::forWidget().header; }

// Header cells are column headers to assistive technology, named by their label and
// telling the sort they show.
class HeaderCellAccessible : public KitAccessibleWidget {
public:
    explicit HeaderCellAccessible(ElegantTableHeaderCell *cell) : KitAccessibleWidget(cell, QAccessible::ColumnHeader)
    {
    }
    ElegantTableHeaderCell *cell() const { return static_cast<ElegantTableHeaderCell *>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return cell()->label();
        if (t == QAccessible::Description && cell()->sortDirection()) {
            return *cell()->sortDirection() == ElegantSortDirection::ascending
                       ? ElegantTableHeaderCell::tr("Sorted ascending")
                       : ElegantTableHeaderCell::tr("Sorted descending");
        }
        // Also reached for the description of an unsorted column.
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        // A column that cannot be sorted offers no press action, matching its handling of mouse
        // and keys.
        return cell()->isSortable() ? QStringList{pressAction()} : QStringList{};
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction() && cell()->isSortable())
            cell()->click();
    }
};

// Qt offers each class name in the object's inheritance chain to the installed factories. Null
// means this one does not handle the class, so the search goes on.
QAccessibleInterface *tableAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::ElegantTableHeaderCell")) {
        if (auto *cell = qobject_cast<ElegantTableHeaderCell *>(object))
            return new HeaderCellAccessible(cell);
    }
    return nullptr;
}

int cellHeight(QWidget *cell, int width)
{
    if (!cell)
        return 0;
    return cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
}

// Places a cell in its slot, never larger than the slot and always centred vertically. In a slot
// at x 10 and 100 wide, a 40 px cell goes to x 70 when right-aligned, 40 when centred and 10
// otherwise.
QRect alignedIn(const QRect &slot, QSize size, Qt::Alignment align)
{
    const int w = std::min(size.width(), slot.width());
    const int h = std::min(size.height(), slot.height());
    int x = slot.x();
    // QRect::right() is x + width - 1, hence the added 1.
    if (align & Qt::AlignRight)
        x = slot.right() + 1 - w;
    else if (align & Qt::AlignHCenter)
        x = slot.x() + (slot.width() - w) / 2;
    return QRect(x, slot.y() + (slot.height() - h) / 2, w, h);
}

// The header strip: a faint overlay with rounded top corners.
class TableHeaderStrip : public QWidget {
public:
    explicit TableHeaderStrip(std::function<void()> relayout) : m_relayout(std::move(relayout))
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Room for one header line plus the vertical padding that layoutHeader takes off again.
        setFixedHeight(int(std::ceil(headerStyle().lineHeightPx())) + 2 * ElegantTableBase::kVPadding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath path;
        path.moveTo(r.left(), r.bottom() + 1);
        path.lineTo(r.left(), r.top() + kHeaderRadius);
        path.quadTo(r.topLeft(), QPointF(r.left() + kHeaderRadius, r.top()));
        path.lineTo(r.right() + 1 - kHeaderRadius, r.top());
        path.quadTo(QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.top() + kHeaderRadius));
        path.lineTo(r.right() + 1, r.bottom() + 1);
        path.closeSubpath();
        painter.fillPath(path, AppTheme::subtleOverlay(0.04, this));
    }
    // The header cells are in no layout, so they are placed again whenever the strip changes size.
    void resizeEvent(QResizeEvent *) override { m_relayout(); }

private:
    std::function<void()> m_relayout;
};

} // namespace

// ---- Header cell --------------------------------------------------------------------------

ElegantTableHeaderCell::ElegantTableHeaderCell(const ElegantTableColumnInfo &column, int index, QWidget *parent)
    : KitButton(parent), m_column(column), m_index(index)
{
    setText(column.label);
    setAccessibleName(column.label);
    // Taken out of the focus chain and given the plain cursor, since pressing it does nothing.
    if (!column.sortable) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }
}

void ElegantTableHeaderCell::setSortDirection(std::optional<ElegantSortDirection> direction)
{
    if (m_direction == direction)
        return;
    m_direction = direction;
    // The arrow is part of the size hint, so the preferred width changes along with the direction.
    updateGeometry();
    update();
}

QSize ElegantTableHeaderCell::sizeHint() const
{
    const QFontMetrics fm(headerStyle().font());
    int w = fm.horizontalAdvance(m_column.label);
    if (m_direction)
        w += AppTheme::space4 + kArrowSize;
    return {w, int(std::ceil(headerStyle().lineHeightPx()))};
}

// Ignoring the event passes it on to the parent and keeps the button from going down, so no click
// follows.
void ElegantTableHeaderCell::mousePressEvent(QMouseEvent *event)
{
    if (!m_column.sortable) {
        event->ignore();
        return;
    }
    KitButton::mousePressEvent(event);
}

// The same rule for keys: a fixed column lets them travel on to the parent.
void ElegantTableHeaderCell::keyPressEvent(QKeyEvent *event)
{
    if (!m_column.sortable) {
        event->ignore();
        return;
    }
    KitButton::keyPressEvent(event);
}

void ElegantTableHeaderCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = headerStyle().font();
    const QFontMetrics fm(font);
    // The arrow's room is set aside before eliding, so a narrow column shortens the label and not
    // the arrow.
    const int arrowRoom = m_direction ? AppTheme::space4 + kArrowSize : 0;
    const int available = std::max(0, width() - arrowRoom);
    const QString shown = fm.elidedText(m_column.label, Qt::ElideRight, available);
    // Label, gap and arrow are aligned as one block. The arrow takes the last kArrowSize pixels of
    // it, which leaves the gap between the two.
    const int contentWidth = fm.horizontalAdvance(shown) + arrowRoom;
    int x = 0;
    if (m_column.align & Qt::AlignRight)
        x = width() - contentWidth;
    else if (m_column.align & Qt::AlignHCenter)
        x = (width() - contentWidth) / 2;
    painter.setFont(font);
    // The header row's fill is the light border colour: the label reads at 4.5:1 on it.
    painter.setPen(AppTheme::readableOn(AppTheme::txtSecondary(this), AppTheme::bdrLight(this)));
    painter.drawText(QRect(x, 0, contentWidth - arrowRoom, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (m_direction) {
        const QRectF arrow(x + contentWidth - kArrowSize, (height() - kArrowSize) / 2.0, kArrowSize, kArrowSize);
        LucideIcon::paint(painter, arrow,
                          *m_direction == ElegantSortDirection::ascending ? kAscendingGlyph : kDescendingGlyph,
                          kArrowSize, AppTheme::toneText(AppTheme::accent(), this));
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, rect(), AppTheme::radiusSmall, this);
}

// ---- Row ------------------------------------------------------------------------------------

ElegantTableRow::ElegantTableRow(ElegantTableBase *table, int index, QWidget *parent)
    : KitButton(parent), m_table(table), m_index(index)
{
    setAccessibleName(table->rowLabel(index));
    for (int j = 0; j < table->columns().size(); ++j) {
        QWidget *cell = table->buildCell(index, j);
        if (cell) {
            cell->setParent(this);
            // Only columns sized by content let their cells influence the width.
            if (std::holds_alternative<ElegantColumnSizeContent>(table->columns()[j].size))
                table->noteCellWidth(j, cell->sizeHint().width());
        }
        // Null cells are kept in the list so that a position in it is still the column index.
        m_cells.append(cell);
    }
    connect(this, &QAbstractButton::clicked, this, [this] { m_table->tapRow(m_index); });
}

// Hover wins over the stripe, and a row with neither is transparent.
QColor ElegantTableRow::backgroundColor() const
{
    if (isHovered())
        return AppTheme::subtleOverlay(0.05, this);
    if (isStriped())
        return TableStyle::forWidget(this).stripe;
    return Qt::transparent;
}

// A width of 0 means the row makes no demand on the table's width.
QSize ElegantTableRow::sizeHint() const { return {0, heightForWidth(width())}; }

// The tallest cell decides, each measured at its column's width. Cells of 20 and 36 px give 36
// plus the padding above and below.
int ElegantTableRow::heightForWidth(int width) const
{
    const QList<int> widths = m_table->columnWidths(std::max(0, width - 2 * ElegantTableBase::kHPadding));
    int h = 0;
    for (int j = 0; j < m_cells.size(); ++j) {
        if (QWidget *cell = m_cells[j])
            h = std::max(h,
                         cell->hasHeightForWidth() ? cell->heightForWidth(widths.value(j)) : cell->sizeHint().height());
    }
    return h + 2 * ElegantTableBase::kVPadding;
}

// Also called directly by the table when a column widens, since the row's own size does not change
// then and no resize event arrives.
void ElegantTableRow::layoutCells()
{
    const int inner = std::max(0, width() - 2 * ElegantTableBase::kHPadding);
    const QList<int> widths = m_table->columnWidths(inner);
    const int slotHeight = std::max(0, height() - 2 * ElegantTableBase::kVPadding);
    int x = ElegantTableBase::kHPadding;
    for (int j = 0; j < m_cells.size(); ++j) {
        const int w = widths.value(j);
        if (QWidget *cell = m_cells[j]) {
            const QRect slot(x, ElegantTableBase::kVPadding, w, slotHeight);
            QSize size = cell->sizeHint();
            // A cell whose policy can expand fills the column; others keep their preferred width,
            // cut to the slot by alignedIn.
            if (cell->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
                size.setWidth(w);
            // Height is worked out after the width, because wrapping cells get taller as they get
            // narrower.
            size.setHeight(cellHeight(cell, std::min(size.width(), w)));
            cell->setGeometry(alignedIn(slot, size, m_table->columns()[j].align));
        }
        // Moves on even past a null cell, so later cells stay in their columns.
        x += w + ElegantTableBase::kGap;
    }
}

void ElegantTableRow::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    layoutCells();
}

void ElegantTableRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = backgroundColor();
    if (background.alpha() > 0)
        painter.fillRect(rect(), background);
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, rect(), AppTheme::radiusSmall, this);
}

// ---- Table ----------------------------------------------------------------------------------

ElegantTableBase::ElegantTableBase(QList<ElegantTableColumnInfo> columns, QWidget *parent)
    : QWidget(parent), m_columns(std::move(columns))
{
    // A function-local static runs once per process, so further tables do not install the factory
    // again.
    static const bool registered = [] {
        QAccessible::installFactory(tableAccessibleFactory);
        return true;
    }();
    Q_UNUSED(registered);

    // One entry per column must be there before the header cells below report their widths.
    m_contentWidths.fill(0, m_columns.size());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new TableHeaderStrip([this] { layoutHeader(); });
    for (int i = 0; i < m_columns.size(); ++i) {
        auto *cell = new ElegantTableHeaderCell(m_columns[i], i, m_header);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { clickHeader(i); });
        m_headerCells.append(cell);
        // The header label counts too, so a content column starts at least as wide as its title
        // asks.
        noteCellWidth(i, cell->sizeHint().width());
    }
    column->addWidget(m_header);

    auto *body = new QWidget;
    m_bodyStack = new QStackedLayout(body);
    m_viewport = new VirtualRowViewport;
    // Each row calls back into buildCell and rowLabel while it is constructed, so the table's data
    // must be ready when the viewport asks for rows.
    m_viewport->setRowBuilder([this](int index) { return new ElegantTableRow(this, index); });
    m_bodyStack->addWidget(m_viewport);
    m_emptyHolder = new QWidget;
    auto *emptyLayout = new QVBoxLayout(m_emptyHolder);
    emptyLayout->setContentsMargins(kHPadding, 24, kHPadding, 24);
    m_emptyLabel = new ElegantSurfaceLabel(QStringLiteral("Nothing to show yet."), TableStyle::forWidget(this).empty,
                                           [](const QWidget *c) { return TableStyle::forWidget(c).emptyText; });
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(m_emptyLabel);
    emptyLayout->addStretch();
    m_bodyStack->addWidget(m_emptyHolder);
    column->addWidget(body, 1);

    m_card = new ElegantCard(content, QMargins(), ElegantElevation::standard);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_card);
}

ElegantTableBase::~ElegantTableBase() = default;

// Shows the given sort without reporting it; nullopt clears the arrows.
void ElegantTableBase::setSort(std::optional<ElegantTableSort> sort)
{
    m_sort = sort;
    for (ElegantTableHeaderCell *cell : m_headerCells) {
        std::optional<ElegantSortDirection> direction;
        if (m_sort && m_sort->columnIndex == cell->columnIndex())
            direction = m_sort->direction;
        cell->setSortDirection(direction);
        // The arrow may make the cell wider. Recorded widths never shrink, so its room remains
        // after the arrow has gone.
        noteCellWidth(cell->columnIndex(), cell->sizeHint().width());
    }
    layoutHeader();
}

// Repeated clicks on column 2 give descending, ascending, then no sort. Clicking column 3 while 2
// is sorted starts at descending on 3.
std::optional<ElegantTableSort> ElegantTableBase::nextSort(std::optional<ElegantTableSort> current, int columnIndex)
{
    if (!current || current->columnIndex != columnIndex)
        return ElegantTableSort{columnIndex, ElegantSortDirection::descending};
    if (current->direction == ElegantSortDirection::descending)
        return ElegantTableSort{columnIndex, ElegantSortDirection::ascending};
    return std::nullopt;
}

// m_sort is only read here; the answer goes out through reportSort.
void ElegantTableBase::clickHeader(int index)
{
    if (index < 0 || index >= m_columns.size() || !m_columns[index].sortable)
        return;
    reportSort(nextSort(m_sort, index));
}

ElegantTableRow *ElegantTableBase::rowWidget(int index) const
{
    // The cast gives null when the viewport has no widget for the index, so callers have to check.
    return qobject_cast<ElegantTableRow *>(m_viewport->rowWidget(index));
}

QList<int> ElegantTableBase::columnWidths(int innerWidth) const
{
    return elegantColumnWidths(m_columns, m_contentWidths, innerWidth, kGap);
}

// Keeps the largest width seen: reports of 40, 55 and 50 leave 55, and the last one returns early.
// An index outside the columns is ignored.
void ElegantTableBase::noteCellWidth(int column, int width)
{
    if (column < 0 || column >= m_contentWidths.size() || width <= m_contentWidths[column])
        return;
    m_contentWidths[column] = width;
    // While a pass is queued, further widths are just recorded, so a batch of new rows costs one
    // layout. Other column kinds record the width but trigger nothing.
    if (!std::holds_alternative<ElegantColumnSizeContent>(m_columns[column].size) || m_relayoutQueued)
        return;
    // A wider content cell widens the column for the header and every row; the viewport
    // may be in the middle of building rows, so line them up once it is done.
    m_relayoutQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work, so a width reported during this pass can queue another.
            m_relayoutQueued = false;
            layoutHeader();
            for (int index : m_viewport->builtRows()) {
                if (auto *row = rowWidget(index))
                    row->layoutCells();
            }
        },
        Qt::QueuedConnection);
}

void ElegantTableBase::layoutHeader()
{
    // The strip's resize callback leads here, and the member is null until the strip has been
    // constructed.
    if (!m_header)
        return;
    // Same padding, gap and widths as in the rows' layoutCells, so titles stand over their cells
    // when strip and rows are equally wide.
    const int inner = std::max(0, m_header->width() - 2 * kHPadding);
    const QList<int> widths = columnWidths(inner);
    int x = kHPadding;
    for (int i = 0; i < m_headerCells.size(); ++i) {
        m_headerCells[i]->setGeometry(x, kVPadding, widths.value(i), m_header->height() - 2 * kVPadding);
        x += widths.value(i) + kGap;
    }
}

// Has to run after the number of rows changes: it passes the count to the viewport and picks the
// placeholder for 0.
void ElegantTableBase::rowsChanged()
{
    const int count = rowCount();
    m_viewport->setRowCount(count, 0);
    m_bodyStack->setCurrentWidget(count == 0 ? m_emptyHolder : m_viewport);
}

QSize ElegantTableBase::sizeHint() const
{
    const int rowHeight = int(std::ceil(AppTheme::bodyMedium().lineHeightPx())) + 2 * kVPadding;
    // Counts of 0, 3 and 200 become 1, 3 and 8, so an empty table still asks for one row and a
    // long one for no more than eight.
    const int rows = std::clamp(rowCount(), 1, kVisibleRowsHint);
    return {640, m_header->height() + rows * rowHeight};
}

} // namespace solmek
