/*
 * Puts an editable table over a CSV buffer: the buffer feeds a model, a proxy sorts and filters
 * it, and the view shows the proxy. Rows are passed around by row id, since sorting and filtering
 * change where a row is shown, and columns by index. Keystrokes and most row changes go through
 * the model, whereas column changes are made on the buffer and need rebuildGrid() afterwards,
 * which reloads the model and drops sort, filters and current cell. Toolbar buttons and menus end
 * in the same methods. All menus share one popup, which is dismissed before the chosen action
 * runs.
 */
#include "features/artifact_panel/csv_grid.h"

#include "features/artifact_panel/artifact_panel_style.h"
#include "features/artifact_panel/csv_grid_model.h"
#include "features/artifact_panel/grid_look.h"
#include "features/artifact_panel/panel_chrome.h"
#include "kit/elegant_popup_menu.h"
#include "services/artifact_panel/csv_buffer.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>

#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include <algorithm>
#include <set>

namespace solmek {

namespace {

// Column titles under their letters; the letter row opens the column menu (either button), the
// title sorts on a left click.
class CsvGridHeader : public QHeaderView {
public:
    static constexpr int kLetterHeight = 22;

    // Clickable sections are what make a click on a title sort. The fixed height adds up the two
    // rows that mousePressEvent() and paintSection() tell apart by kLetterHeight.
    CsvGridHeader(CsvGrid *grid, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid)
    {
        setSectionsClickable(true);
        setSortIndicatorShown(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setFixedHeight(kLetterHeight + CsvGrid::kTitleHeight);
        setMinimumSectionSize(CsvGrid::kColumnMinWidth);
        setDefaultSectionSize(CsvGrid::kColumnWidth);
    }

protected:
    // A press with y below 22 is in the letter row and opens the column menu with either button.
    // It returns before the base class sees it, so it neither sorts nor starts a resize. In the
    // title row only the right button is taken; a left press goes on to the base class, as does a
    // press past the last column, where the index is -1.
    void mousePressEvent(QMouseEvent *event) override
    {
        const int column = logicalIndexAt(event->position().toPoint());
        if (column >= 0 && event->position().y() < kLetterHeight) {
            m_grid->showColumnMenu(column, event->globalPosition().toPoint());
            return;
        }
        if (column >= 0 && event->button() == Qt::RightButton) {
            m_grid->showTitleMenu(column, event->globalPosition().toPoint());
            return;
        }
        QHeaderView::mousePressEvent(event);
    }

    // Draws the whole section without calling the base class, so the grid lines and the sort arrow
    // have to be painted here too. The painter is shared between sections, hence the save and
    // restore around the changes.
    void paintSection(QPainter *p, const QRect &rect, int logicalIndex) const override
    {
        p->save();
        p->fillRect(rect, AppTheme::documentCanvas(this));
        p->setPen(AppTheme::documentGridLine(this));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.left(), rect.top() + kLetterHeight, rect.right(), rect.top() + kLetterHeight);
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QRect letter(rect.left(), rect.top(), rect.width(), kLetterHeight);
        p->setFont(ArtifactPanelStyle::columnLetter().font());
        p->setPen(AppTheme::txtSecondary(this));
        p->drawText(letter, Qt::AlignCenter, csvColumnLetter(logicalIndex));
        // The right margin of space16 is kept free for the sort arrow drawn below, so an elided
        // title never runs under it.
        const QRect title = QRect(rect.left(), rect.top() + kLetterHeight, rect.width(), CsvGrid::kTitleHeight)
                                .adjusted(AppTheme::space8, 0, -AppTheme::space16, 0);
        p->setFont(AppTheme::labelMediumStrong().font());
        const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        p->drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(text, Qt::ElideRight, title.width()));
        if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex) {
            const char32_t glyph = sortIndicatorOrder() == Qt::AscendingOrder ? Glyph::arrowUp : Glyph::arrowDown;
            LucideIcon::paint(*p,
                              QRectF(rect.right() - AppTheme::space16, title.top(), AppTheme::space12, title.height()),
                              glyph, AppTheme::space12, AppTheme::txtTertiary(this));
        }
        p->restore();
    }

private:
    CsvGrid *m_grid;
};

// The in-cell editor: a bare field whose every keystroke reaches the buffer.
class CsvCellDelegate : public QStyledItemDelegate {
public:
    CsvCellDelegate(CsvGridModel *model, CsvGridProxy *proxy, bool editable, QObject *parent)
        : QStyledItemDelegate(parent), m_model(model), m_proxy(proxy), m_editable(editable)
    {
    }

    // Creates the field and binds it to one cell of the buffer. Each edit is written at once, so
    // the buffer is current even if the editor is never committed.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *field = new QLineEdit(parent);
        field->setFrame(false);
        field->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        QPalette palette = field->palette();
        palette.setColor(QPalette::Highlight, gridAccent(0.35));
        palette.setColor(QPalette::Base, AppTheme::documentCanvas(parent));
        field->setPalette(palette);
        // Row id and source column are fixed when the editor opens. Typing can change the sort
        // order or the filter result, and a shown position read later could then belong to another
        // row.
        const int rowId = index.data(CsvGridModel::RowIdRole).toInt();
        const int column = m_proxy->mapToSource(index).column();
        // The connection lives as long as the field, which may outlast the model while the grid is
        // being torn down.
        QPointer<CsvGridModel> model(m_model);
        // textEdited fires for the user's typing but not for setText(), so filling the field with
        // the cell's value does not write back to the buffer.
        QObject::connect(field, &QLineEdit::textEdited, field, [model, rowId, column](const QString &text) {
            if (model)
                model->writeCell(rowId, column, text);
        });
        if (onEditor)
            onEditor(field);
        return field;
    }

    // Told of every editor made, so the table can tell a live one from one already gone.
    std::function<void(QWidget *)> onEditor;

    // Removes the focus and selection flags so the style draws a plain cell, then lays its own
    // tint and outline on top. Whether the cell is selected is read from the untouched option,
    // because opt no longer says so.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        opt.state &= ~QStyle::State_HasFocus;
        opt.state &= ~QStyle::State_Selected;
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        const bool current = view && view->currentIndex() == index;
        const bool selected = option.state & QStyle::State_Selected;
        QStyledItemDelegate::paint(p, opt, index);
        if (selected && !current)
            p->fillRect(option.rect, AppTheme::subtleOverlay(0.05, view));
        if (current) {
            if (m_editable)
                p->fillRect(option.rect, gridAccent(0.05));
            p->setPen(m_editable ? gridAccent(0.40) : AppTheme::documentGridLine(view));
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height; the
            // adjustment keeps it within the cell, so neighbouring cells don't paint over it.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }

private:
    QPointer<CsvGridModel> m_model;
    CsvGridProxy *m_proxy;
    bool m_editable;
};

ElegantPopupItem menuItem(const QVariant &value, const QString &label, char32_t glyph, bool enabled, bool destructive)
{
    ElegantPopupItem item;
    item.value = value;
    item.label = label;
    item.icon = glyph;
    item.enabled = enabled;
    item.destructive = destructive;
    return item;
}

} // namespace

// Enter while editing commits and moves down; a click on a data cell opens its editor.
class CsvGridTable : public QTableView {
public:
    using QTableView::QTableView;

    // The delegate's commit and close after Enter arrive queued, with the editor's bare address;
    // when the panel closed in between, that editor is gone. Only editors still open are heard.
    void adoptEditor(QWidget *editor)
    {
        // The set holds addresses only to compare them and never reads through them, which is what
        // makes it valid to ask about an editor that no longer exists.
        m_editors->insert(editor);
        // The set outlives the table: its editors go after the table's own destructor has run.
        connect(editor, &QObject::destroyed, editor, [editors = m_editors, editor] { editors->remove(editor); });
    }

protected:
    void commitData(QWidget *editor) override
    {
        if (m_editors->contains(editor))
            QTableView::commitData(editor);
    }
    // Lets the base class close the editor first and only then moves on, so the new current cell
    // does not meet an editor still open.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (!m_editors->contains(editor))
            return;
        QTableView::closeEditor(editor, hint);
        // Qt's delegate sends this hint for Enter; Tab and Escape send others and don't move down.
        // "Below" is the next shown row, so it follows sort and filter. On the last row the index
        // is invalid and the current cell stays.
        if (hint == QAbstractItemDelegate::SubmitModelCache) {
            const QModelIndex below = model()->index(currentIndex().row() + 1, currentIndex().column());
            if (below.isValid())
                setCurrentIndex(below);
        }
    }
    // Enter, on the main keys or the keypad, opens the current cell's editor when none is active.
    // While editing, or without a current cell, the key takes its usual path.
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
            currentIndex().isValid()) {
            edit(currentIndex());
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    std::shared_ptr<QSet<const QWidget *>> m_editors = std::make_shared<QSet<const QWidget *>>();
};

// The order matters: the toolbar creates the name box, the model and proxy must exist before the
// table is set up, and updateNameBox() at the end needs all of them. The toolbar's actions run
// only on a click, so it may be built before the table.
CsvGrid::CsvGrid(CsvBuffer *buffer, QWidget *parent) : QWidget(parent), m_buffer(buffer)
{
    setObjectName(QStringLiteral("csvGrid"));
    setAccessibleName(QStringLiteral("Table editor"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppTheme::documentCanvas(this));
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QWidget(this);
    buildToolbar(bar);
    column->addWidget(bar);

    m_model = new CsvGridModel(buffer, this);
    m_proxy = new CsvGridProxy(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(Qt::DisplayRole);
    m_table = new CsvGridTable(this);
    m_table->setObjectName(QStringLiteral("csvGridTable"));
    m_table->setAccessibleName(QStringLiteral("Table"));
    m_table->setModel(m_proxy);
    m_table->setHorizontalHeader(new CsvGridHeader(this, m_table));
    auto *delegate = new CsvCellDelegate(m_model, m_proxy, true, m_table);
    // Without this report the table's set would stay empty, and commitData() and closeEditor()
    // would ignore every editor.
    delegate->onEditor = [table = m_table](QWidget *editor) { table->adoptEditor(editor); };
    m_table->setItemDelegate(delegate);
    // Unsorted first: turning sorting on sorts by the indicator's column at once.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    // CurrentChanged is what opens an editor on a plain click or arrow key, and also on the row
    // below after Enter.
    m_table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    // With this policy a right click arrives as the signal connected below instead of going to the
    // view's own context menu event.
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    applyGridLook(m_table, true);
    QHeaderView *numbers = m_table->verticalHeader();
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    numbers->setDefaultSectionSize(kRowHeight);
    numbers->setFixedWidth(kRowNumberWidth);
    numbers->setDefaultAlignment(Qt::AlignCenter);
    numbers->setSectionsClickable(true);
    numbers->setCursor(Qt::PointingHandCursor);
    numbers->setContextMenuPolicy(Qt::CustomContextMenu);
    // Turns a shown position into a row id. Clicks outside the rows give -1, which makes an
    // invalid index, so no menu opens.
    auto rowAt = [this](int shown) -> std::optional<int> {
        const QModelIndex at = m_proxy->index(shown, 0);
        if (!at.isValid())
            return std::nullopt;
        return at.data(CsvGridModel::RowIdRole).toInt();
    };
    // sectionClicked carries no mouse position, so the menu opens at the cursor.
    connect(numbers, &QHeaderView::sectionClicked, this, [this, rowAt](int shown) {
        if (const auto id = rowAt(shown))
            showRowMenu(*id, QCursor::pos());
    });
    connect(numbers, &QWidget::customContextMenuRequested, this, [this, numbers, rowAt](const QPoint &pos) {
        if (const auto id = rowAt(numbers->logicalIndexAt(pos)))
            showRowMenu(*id, numbers->mapToGlobal(pos));
    });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this, rowAt](const QPoint &pos) {
        if (const auto id = rowAt(m_table->indexAt(pos).row()))
            showRowMenu(*id, m_table->viewport()->mapToGlobal(pos));
    });
    // Rows are dragged by their numbers; the drop becomes the buffer's new order and the
    // header's own moves are undone.
    numbers->setSectionsMovable(true);
    // The header has already moved when this runs, so the ids are read in its visual order first.
    // With rows 7, 8, 9 and the third number dragged to the top, the logical order is 2, 0, 1 and
    // the ids become 9, 7, 8. Only then is the header put back and the list handed over; resetting
    // first would lose the new order.
    connect(numbers, &QHeaderView::sectionMoved, this, [this, numbers] {
        QList<int> ids;
        for (int visual = 0; visual < numbers->count(); ++visual)
            ids << m_proxy->index(numbers->logicalIndex(visual), 0).data(CsvGridModel::RowIdRole).toInt();
        // moveSection() emits sectionMoved itself, so without the blocker the restoring loop would
        // call this handler again.
        const QSignalBlocker quiet(numbers);
        // Restores from the top, one place at a time: 2, 0, 1 becomes 0, 2, 1 and then 0, 1, 2.
        // Places already handled are not disturbed by later moves, as those take sections from
        // further down.
        for (int visual = 0; visual < numbers->count(); ++visual)
            if (numbers->logicalIndex(visual) != visual)
                numbers->moveSection(numbers->visualIndex(visual), visual);
        handleRowsMoved(ids);
    });
    // setModel() creates the selection model, so this must come after it. Setting another model on
    // the table would replace the selection model and leave this connection behind.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &CsvGrid::updateNameBox);
    column->addWidget(m_table, 1);

    // Filters wait here until no new one has come in for kFilterDelayMs, then all waiting columns
    // are applied together.
    m_filterTimer = new QTimer(this);
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(kFilterDelayMs);
    connect(m_filterTimer, &QTimer::timeout, this, [this] {
        for (auto it = m_pendingFilters.cbegin(); it != m_pendingFilters.cend(); ++it)
            m_proxy->setColumnFilter(it.key(), it.value());
        m_pendingFilters.clear();
    });
    updateNameBox();
}

// The menu's anchor is a child of the window, not of the grid, so it would stay behind if it were
// not removed here.
CsvGrid::~CsvGrid() { dismissMenu(); }

QTableView *CsvGrid::table() const { return m_table; }

void CsvGrid::buildToolbar(QWidget *bar)
{
    bar->setObjectName(QStringLiteral("csvGridToolbar"));
    bar->setFixedHeight(kToolbarHeight);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, AppTheme::panelSurface(bar));
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(AppTheme::space8, 0, AppTheme::space8, 0);
    row->setSpacing(0);
    m_nameBox = new QLabel(bar);
    m_nameBox->setObjectName(QStringLiteral("csvNameBox"));
    m_nameBox->setFixedSize(60, 24);
    m_nameBox->setAlignment(Qt::AlignCenter);
    m_nameBox->setFont(AppTheme::labelSmallStrong().font());
    m_nameBox->setFrameShape(QFrame::StyledPanel);
    row->addWidget(m_nameBox);
    row->addWidget(new PanelChromeDivider(bar));
    // Also records each button in m_toolButtons, in the order of creation from left to right.
    auto button = [this, bar, row](const QString &label, char32_t glyph, std::function<void()> action) {
        auto *b = new PanelIconButton(label, glyph, std::move(action), std::nullopt, bar);
        m_toolButtons << b;
        row->addWidget(b);
    };
    button(QStringLiteral("Insert row below"), Glyph::plus, [this] { insertRow(); });
    button(QStringLiteral("Duplicate row"), Glyph::copy, [this] { duplicateCurrentRow(); });
    button(QStringLiteral("Delete selected row(s)"), Glyph::trash2, [this] { deleteSelectedRows(); });
    row->addWidget(new PanelChromeDivider(bar));
    button(QStringLiteral("Insert column"), Glyph::columns3, [this] { insertColumnFromToolbar(); });
    button(QStringLiteral("Rename column"), Glyph::pencil, [this] { renameColumnFromToolbar(); });
    button(QStringLiteral("Move column left"), Glyph::chevronLeft, [this] { moveColumnFromToolbar(-1); });
    button(QStringLiteral("Move column right"), Glyph::chevronRight, [this] { moveColumnFromToolbar(+1); });
    button(QStringLiteral("Delete column"), Glyph::trash2, [this] { deleteColumnFromToolbar(); });
    auto *hint = new QLabel(QStringLiteral("Click a column letter or right-click a row for actions"), bar);
    hint->setFont(AppTheme::labelSmall().font());
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Together with the Ignored policy this lets the hint shrink to nothing in a narrow panel, so
    // the buttons keep their full size.
    hint->setMinimumWidth(0);
    hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette hintPalette = hint->palette();
    hintPalette.setColor(QPalette::WindowText, AppTheme::txtTertiary(hint));
    hint->setPalette(hintPalette);
    row->addWidget(hint, 1);
}

// Returns the id rather than the position, so the result still names the same row after a sort.
std::optional<int> CsvGrid::currentRowId() const
{
    const QModelIndex current = m_table ? m_table->currentIndex() : QModelIndex();
    if (!current.isValid())
        return std::nullopt;
    return current.data(CsvGridModel::RowIdRole).toInt();
}

// The index belongs to the proxy and is mapped back, because callers use the column on the buffer.
std::optional<int> CsvGrid::currentColumn() const
{
    const QModelIndex current = m_table ? m_table->currentIndex() : QModelIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_proxy->mapToSource(current).column();
}

// shownRow counts rows as displayed, after sort and filter. A position out of range gives an
// invalid index, which clears the current cell.
void CsvGrid::setCurrentCell(int shownRow, int column) { m_table->setCurrentIndex(m_proxy->index(shownRow, column)); }

// Joins the letter of the source column with the shown row plus one: the fourth shown row, index
// 3, gets the number 4. The number is the place on screen, so the same row can get another number
// after a sort.
void CsvGrid::updateNameBox()
{
    const QModelIndex current = m_table ? m_table->currentIndex() : QModelIndex();
    m_nameBoxText = current.isValid()
                        ? csvColumnLetter(m_proxy->mapToSource(current).column()) + QString::number(current.row() + 1)
                        : QString();
    // The dash goes only into the label; m_nameBoxText stays empty without a current cell, so the
    // two differ in that case.
    const bool empty = m_nameBoxText.isEmpty();
    m_nameBox->setText(empty ? QStringLiteral("—") : m_nameBoxText);
    m_nameBox->setAccessibleName(empty ? QStringLiteral("No cell selected")
                                       : QStringLiteral("Current cell ") + m_nameBoxText);
    QPalette palette = m_nameBox->palette();
    palette.setColor(QPalette::WindowText, empty ? AppTheme::txtTertiary(this) : AppTheme::txtPrimary(this));
    m_nameBox->setPalette(palette);
}

// Gives -1 both for an id the buffer doesn't have and for a row hidden by a filter, since
// mapFromSource() then returns an invalid index whose row is -1. deleteRows() relies on the second
// case.
int CsvGrid::shownPositionOf(int rowId) const
{
    if (!m_buffer)
        return -1;
    const int source = m_buffer->indexOfRowId(rowId);
    if (source < 0)
        return -1;
    return m_proxy->mapFromSource(m_model->index(source, 0)).row();
}

// Returns the whole run of shown rows from the first to the last selected one, always including
// the current row. With the current cell in row 4 and a selection in rows 2 and 3, that is 2, 3
// and 4. The ordered set gives both ends directly. Without a current cell the list is empty,
// whatever is selected.
QList<int> CsvGrid::selectedRowIds() const
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return {};
    std::set<int> shown{current.row()};
    for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
        shown.insert(index.row());
    const int first = *shown.begin();
    const int last = *shown.rbegin();
    QList<int> ids;
    for (int row = first; row <= last && row < m_proxy->rowCount(); ++row)
        ids << m_proxy->index(row, 0).data(CsvGridModel::RowIdRole).toInt();
    return ids;
}

// Without a current cell the row goes to the end of the buffer, so the button also works on a
// table that has no rows.
void CsvGrid::insertRow()
{
    if (!m_buffer)
        return;
    if (const auto id = currentRowId())
        insertRowRelative(*id, true);
    else
        m_model->insertRowAt(m_buffer->rowCount());
}

void CsvGrid::duplicateCurrentRow()
{
    if (const auto id = currentRowId())
        duplicateRow(*id);
}

void CsvGrid::deleteSelectedRows() { deleteRows(selectedRowIds()); }

// The name is built from the column count before the insertion: a table of three columns gets
// "column_4", wherever the new column is placed.
void CsvGrid::insertNamedColumn(int at)
{
    if (!m_buffer)
        return;
    m_buffer->insertColumn(at, QStringLiteral("column_") + QString::number(m_buffer->columnCount() + 1));
    rebuildGrid();
}

// Inserts to the right of the current column, or after the last one when no cell is current.
void CsvGrid::insertColumnFromToolbar()
{
    if (!m_buffer)
        return;
    const auto column = currentColumn();
    insertNamedColumn(column ? *column + 1 : m_buffer->columnCount());
}

void CsvGrid::renameColumnFromToolbar()
{
    if (const auto column = currentColumn())
        renameColumnAt(*column);
}

// A delta of -1 moves left and +1 right; moveColumnAt() ignores a move past either edge.
void CsvGrid::moveColumnFromToolbar(int delta)
{
    if (const auto column = currentColumn())
        moveColumnAt(*column, delta);
}

void CsvGrid::deleteColumnFromToolbar()
{
    if (const auto column = currentColumn(); column && m_buffer) {
        m_buffer->deleteColumn(*column);
        rebuildGrid();
    }
}

// The position is in buffer order, not in shown order: for a row at index 4, below inserts at 5
// and above at 4, which pushes that row down. An id that has left the buffer inserts nothing.
// Without values the model receives an empty list.
void CsvGrid::insertRowRelative(int rowId, bool below, const std::optional<QStringList> &values)
{
    if (!m_buffer)
        return;
    const int at = m_buffer->indexOfRowId(rowId);
    if (at < 0)
        return;
    m_model->insertRowAt(at + (below ? 1 : 0), values.value_or(QStringList()));
}

void CsvGrid::duplicateRow(int rowId) { m_model->duplicateRowById(rowId); }

// Keeps the cells in the grid, not on the system clipboard. Having a copied row is also what
// enables the paste entries in the row menu.
void CsvGrid::copyRow(int rowId)
{
    if (!m_buffer)
        return;
    const int at = m_buffer->indexOfRowId(rowId);
    if (at >= 0)
        m_copiedRow = m_buffer->rows().at(at).cells;
}

void CsvGrid::deleteRows(const QList<int> &ids)
{
    if (ids.isEmpty())
        return;
    // Only shown rows go: a filter's hidden rows stay whatever the list says.
    QList<int> shown;
    for (int id : ids)
        if (shownPositionOf(id) >= 0)
            shown << id;
    m_model->deleteRowsById(shown);
}

// The title is stored with the cells because pasteColumn() derives the new column's name from it.
// An index out of range keeps the previous copy.
void CsvGrid::copyColumn(int column)
{
    if (m_buffer && column >= 0 && column < m_buffer->columnCount())
        m_copiedColumn = std::make_pair(m_buffer->columnCells(column), m_buffer->headers().at(column));
}

// A copied "Price" arrives as "Price (copy)". The copy is kept, so it can be pasted repeatedly,
// each time under that same name.
void CsvGrid::pasteColumn(int at)
{
    if (!m_buffer || !m_copiedColumn)
        return;
    m_buffer->insertColumn(at, m_copiedColumn->second + QStringLiteral(" (copy)"), m_copiedColumn->first);
    rebuildGrid();
}

// Builds the full column order and hands it over in one call. With four columns, moving column 1
// by +1 goes from 0, 1, 2, 3 through 0, 2, 3 to 0, 2, 1, 3. The target is an index in the list
// after removal, so it needs no correction for either direction.
void CsvGrid::moveColumnAt(int column, int delta)
{
    if (!m_buffer)
        return;
    const int count = m_buffer->columnCount();
    const int target = column + delta;
    if (column < 0 || column >= count || target < 0 || target >= count)
        return;
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order << i;
    order.removeAt(column);
    order.insert(target, column);
    m_buffer->reorderColumns(order);
    rebuildGrid();
}

void CsvGrid::renameColumnAt(int column)
{
    if (!m_buffer || column < 0 || column >= m_buffer->columnCount())
        return;
    const QString current = m_buffer->headers().at(column);
    std::optional<QString> name;
    // When a prompt function is set it replaces the dialog, and it answers without a value to
    // cancel.
    if (m_renamePrompt) {
        name = m_renamePrompt(this, current);
    } else {
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Rename column"));
        dialog.setAccessibleName(QStringLiteral("Rename column"));
        auto *layout = new QVBoxLayout(&dialog);
        auto *label = new QLabel(QStringLiteral("Column name"), &dialog);
        auto *field = new QLineEdit(current, &dialog);
        field->setAccessibleName(QStringLiteral("Column name"));
        label->setBuddy(field);
        layout->addWidget(label);
        layout->addWidget(field);
        auto *buttons = new QDialogButtonBox(&dialog);
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        QPushButton *rename = buttons->addButton(QStringLiteral("Rename"), QDialogButtonBox::AcceptRole);
        rename->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addWidget(buttons);
        field->setFocus();
        field->selectAll();
        QPointer<CsvGrid> self(this);
        if (dialog.exec() == QDialog::Accepted)
            name = field->text().trimmed();
        if (!self)
            return;
    }
    // Cancelling and entering only blanks both leave the title as it was. Trimming is repeated
    // here because a name from m_renamePrompt has not been trimmed yet.
    if (!name || name->trimmed().isEmpty())
        return;
    m_buffer->renameColumn(column, name->trimmed());
    rebuildGrid();
}

// Needed after each column change: filters, the sort indicator and the current cell all refer to
// columns by index, and after an insertion, move or deletion the same index can mean another
// column. The menu goes too, since it was opened for an old index.
void CsvGrid::rebuildGrid()
{
    dismissMenu();
    m_model->reload();
    m_proxy->clearFilters();
    // Filters still waiting for the timer are dropped as well; otherwise they would be applied to
    // the rebuilt table under their old column index.
    m_pendingFilters.clear();
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Column -1 puts the proxy back into source order. The call is explicit because an indicator
    // that already stood at -1 reports no change and would trigger no sort.
    m_proxy->sort(-1);
    ++m_generation;
    m_table->setCurrentIndex({});
    updateNameBox();
}

// Only notes the filter and restarts the timer, so a quick series of calls filters once,
// kFilterDelayMs after the last.
void CsvGrid::setColumnFilter(int column, const QString &text)
{
    m_pendingFilters.insert(column, text);
    m_filterTimer->start();
}

// Expects the ids of all rows in their new order. Three shown ids for a buffer of five rows are
// ignored, and since the header was already reset, the drag has no effect. While a sort is on, the
// list holds the sorted order with the one move in it, and that whole order becomes the buffer's.
void CsvGrid::handleRowsMoved(const QList<int> &shownIds)
{
    // With rows hidden by a filter the shown order says nothing of the hidden rows' places.
    if (!m_buffer || shownIds.size() != m_buffer->rowCount())
        return;
    m_buffer->reorderRowsByIds(shownIds);
    m_model->reload();
}

// Each entry carries its action as the value, which showColumnMenu() unpacks again when it is
// chosen. The paste entries stay disabled until a column has been copied.
QList<ElegantPopupItem> CsvGrid::columnMenuItems(int) const
{
    const bool pasteable = m_copiedColumn.has_value();
    auto item = [](ColAction a, const QString &label, char32_t glyph, bool enabled = true, bool destructive = false) {
        return menuItem(QVariant::fromValue(a), label, glyph, enabled, destructive);
    };
    return {item(ColAction::insertLeft, QStringLiteral("Insert column left"), Glyph::plus),
            item(ColAction::insertRight, QStringLiteral("Insert column right"), Glyph::plus),
            item(ColAction::moveLeft, QStringLiteral("Move column left"), Glyph::chevronLeft),
            item(ColAction::moveRight, QStringLiteral("Move column right"), Glyph::chevronRight),
            item(ColAction::rename, QStringLiteral("Rename column"), Glyph::pencil),
            item(ColAction::copy, QStringLiteral("Copy column"), Glyph::clipboardCopy),
            item(ColAction::pasteBefore, QStringLiteral("Paste column before"), Glyph::clipboardPaste, pasteable),
            item(ColAction::pasteAfter, QStringLiteral("Paste column after"), Glyph::clipboardPaste, pasteable),
            item(ColAction::delete_, QStringLiteral("Delete column"), Glyph::trash2, true, true)};
}

// Rows have their own copy store, so copying a column does not enable these paste entries, nor the
// other way round.
QList<ElegantPopupItem> CsvGrid::rowMenuItems(int) const
{
    const bool pasteable = m_copiedRow.has_value();
    auto item = [](RowAction a, const QString &label, char32_t glyph, bool enabled = true, bool destructive = false) {
        return menuItem(QVariant::fromValue(a), label, glyph, enabled, destructive);
    };
    return {item(RowAction::insertAbove, QStringLiteral("Insert row above"), Glyph::arrowUp),
            item(RowAction::insertBelow, QStringLiteral("Insert row below"), Glyph::arrowDown),
            item(RowAction::duplicate, QStringLiteral("Duplicate row"), Glyph::copy),
            item(RowAction::copy, QStringLiteral("Copy row"), Glyph::clipboardCopy),
            item(RowAction::pasteAbove, QStringLiteral("Paste row above"), Glyph::clipboardPaste, pasteable),
            item(RowAction::pasteBelow, QStringLiteral("Paste row below"), Glyph::clipboardPaste, pasteable),
            item(RowAction::delete_, QStringLiteral("Delete row(s)"), Glyph::trash2, true, true)};
}

// Positions are insertion points: the clicked index puts the new column on its left, the index
// plus one on its right. Pasting before and after follows the same rule.
void CsvGrid::runColumnAction(ColAction action, int column)
{
    switch (action) {
    case ColAction::insertLeft: insertNamedColumn(column); break;
    case ColAction::insertRight: insertNamedColumn(column + 1); break;
    case ColAction::moveLeft: moveColumnAt(column, -1); break;
    case ColAction::moveRight: moveColumnAt(column, +1); break;
    case ColAction::rename: renameColumnAt(column); break;
    case ColAction::copy: copyColumn(column); break;
    case ColAction::pasteBefore: pasteColumn(column); break;
    case ColAction::pasteAfter: pasteColumn(column + 1); break;
    case ColAction::delete_:
        if (m_buffer) {
            m_buffer->deleteColumn(column);
            rebuildGrid();
        }
        break;
    }
}

// The two insert actions and the two paste actions share their cases and differ only in the flag
// for below, which is worked out from the action itself.
void CsvGrid::runRowAction(RowAction action, int rowId)
{
    switch (action) {
    case RowAction::insertAbove:
    case RowAction::insertBelow: insertRowRelative(rowId, action == RowAction::insertBelow); break;
    case RowAction::duplicate: duplicateRow(rowId); break;
    case RowAction::copy: copyRow(rowId); break;
    case RowAction::pasteAbove:
    case RowAction::pasteBelow:
        if (m_copiedRow)
            insertRowRelative(rowId, action == RowAction::pasteBelow, m_copiedRow);
        break;
    case RowAction::delete_: {
        const QList<int> selected = selectedRowIds();
        // The whole selection goes only if the clicked row is part of it. With rows 4, 5 and 6
        // selected, the menu on 5 deletes all three, while the menu on 9 deletes just 9.
        deleteRows(selected.contains(rowId) ? selected : QList<int>{rowId});
        break;
    }
    }
}

// Dismisses any earlier menu first, because m_menu and m_menuAnchor hold only one at a time.
// onChoice runs later, which is why the callers pass lambdas that hold the grid weakly.
void CsvGrid::showMenuAt(const QList<ElegantPopupItem> &items, const QPoint &globalPos,
                         std::function<void(const QVariant &)> onChoice)
{
    dismissMenu();
    QWidget *top = window();
    // The popup anchors to a widget: a point-sized one at the pointer; the popup keeps itself
    // 8 px inside the window.
    auto *anchor = new QWidget(top);
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchor->setGeometry(QRect(top->mapFromGlobal(globalPos), QSize(1, 1)));
    // A widget added to a window that is already visible stays hidden until it is shown
    // explicitly.
    anchor->show();
    m_menuAnchor = anchor;
    ElegantPopupOptions options;
    options.menuWidth = kMenuWidth;
    m_menu = showElegantPopup(anchor, items, std::move(onChoice), options);
}

// The grid may be gone by the time an entry is chosen, hence the weak pointer. The menu is
// dismissed before the action, as the action may open a dialog or rebuild the table.
void CsvGrid::showColumnMenu(int column, const QPoint &globalPos)
{
    QPointer<CsvGrid> self(this);
    showMenuAt(columnMenuItems(column), globalPos, [self, column](const QVariant &v) {
        if (self) {
            self->dismissMenu();
            self->runColumnAction(v.value<ColAction>(), column);
        }
    });
}

// A filter still waiting for the timer counts as well, so "Reset filter" is available as soon as
// one has been entered.
QList<ElegantPopupItem> CsvGrid::titleMenuItems(int column) const
{
    const bool filtered = !m_proxy->columnFilter(column).isEmpty() || m_pendingFilters.contains(column);
    return {
        menuItem(QVariant::fromValue(TitleAction::setFilter), QStringLiteral("Set filter"), Glyph::funnel, true, false),
        menuItem(QVariant::fromValue(TitleAction::resetFilter), QStringLiteral("Reset filter"), Glyph::funnelX,
                 filtered, false),
        menuItem(QVariant::fromValue(TitleAction::hideColumn), QStringLiteral("Hide column"), Glyph::eyeOff, true,
                 false),
        menuItem(QVariant::fromValue(TitleAction::setColumns), QStringLiteral("Set columns"), Glyph::columns3, true,
                 false)};
}

// These actions change only the view: filters sit in the proxy and hidden columns in the table, so
// the buffer keeps its data.
void CsvGrid::runTitleAction(TitleAction action, int column)
{
    switch (action) {
    case TitleAction::setFilter: {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Set filter"), QStringLiteral("Contains"),
                                                   QLineEdit::Normal, m_proxy->columnFilter(column), &ok);
        // ok is false when the dialog is cancelled, which leaves the present filter alone.
        if (ok)
            setColumnFilter(column, text.trimmed());
        break;
    }
    case TitleAction::resetFilter: setColumnFilter(column, QString()); break;
    case TitleAction::hideColumn: m_table->setColumnHidden(column, true); break;
    case TitleAction::setColumns:
        // Every hidden column comes back.
        for (int c = 0; c < m_proxy->columnCount(); ++c)
            m_table->setColumnHidden(c, false);
        break;
    }
}

void CsvGrid::showTitleMenu(int column, const QPoint &globalPos)
{
    QPointer<CsvGrid> self(this);
    showMenuAt(titleMenuItems(column), globalPos, [self, column](const QVariant &v) {
        if (self) {
            self->dismissMenu();
            self->runTitleAction(v.value<TitleAction>(), column);
        }
    });
}

// The menu keeps the row's id, so the action still reaches the clicked row if the order changes
// while the menu is open.
void CsvGrid::showRowMenu(int rowId, const QPoint &globalPos)
{
    QPointer<CsvGrid> self(this);
    showMenuAt(rowMenuItems(rowId), globalPos, [self, rowId](const QVariant &v) {
        if (self) {
            self->dismissMenu();
            self->runRowAction(v.value<RowAction>(), rowId);
        }
    });
}

// Also called when no menu is open, from the destructor, rebuildGrid() and each showMenuAt(). The
// anchor is removed with deleteLater() because this also runs inside the popup's own choice
// callback, where deleting the widget at once could pull it away from code still using it.
void CsvGrid::dismissMenu()
{
    m_menu.dismiss();
    if (m_menuAnchor)
        m_menuAnchor->deleteLater();
}

} // namespace solmek
