/*
 * Puts a CSV buffer behind a Qt table model and filters its rows in a proxy on top. The model
 * holds no cells of its own: reads go straight to the buffer, and writes change the buffer and
 * emit the matching Qt signals. Edits, duplications and deletions find their row by id, turned
 * into a position just before use. A change made on the buffer directly reaches the views only
 * after reload().
 */
#include "features/artifact_panel/csv_grid_model.h"

#include "services/artifact_panel/csv_buffer.h"

namespace solmek {

// Letters have no zero digit, so each step subtracts 1 before dividing: index 25 gives Z, and
// index 26 (n = 27) gives A, then n = 1 gives another A, making AA. A negative index gives an
// empty string.
QString csvColumnLetter(int index)
{
    QString letters;
    for (int n = index + 1; n >= 1; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

CsvGridModel::CsvGridModel(CsvBuffer *buffer, QObject *parent) : QAbstractTableModel(parent), m_buffer(buffer) {}

int CsvGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_buffer ? 0 : m_buffer->rowCount();
}

int CsvGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_buffer ? 0 : m_buffer->columnCount();
}

QVariant CsvGridModel::data(const QModelIndex &index, int role) const
{
    if (!m_buffer || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_buffer->cell(index.row(), index.column());
    case Qt::ToolTipRole: {
        const QString &text = m_buffer->cell(index.row(), index.column());
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    // The bridge reports no editable state for table cells: the description says it.
    case Qt::AccessibleDescriptionRole: return QStringLiteral("Editable cell");
    case RowIdRole: return m_buffer->rowIdAt(index.row());
    default: return {};
    }
}

bool CsvGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // True means the edit was handled, even when writeCell finds the text unchanged and emits
    // nothing.
    if (!m_buffer || !index.isValid() || role != Qt::EditRole)
        return false;
    writeCell(m_buffer->rowIdAt(index.row()), index.column(), value.toString());
    return true;
}

Qt::ItemFlags CsvGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant CsvGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_buffer || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_buffer->headers().value(section);
    return {};
}

void CsvGridModel::writeCell(int rowId, int column, const QString &text)
{
    if (!m_buffer)
        return;
    const int row = m_buffer->indexOfRowId(rowId);
    // Unchanged text neither touches the buffer nor emits dataChanged.
    if (row < 0 || m_buffer->cell(row, column) == text)
        return;
    m_buffer->setCellById(rowId, column, text);
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
}

int CsvGridModel::insertRowAt(int position, const QStringList &values)
{
    if (!m_buffer)
        return -1;
    // Clamped first, because the position announced to the views has to be the one the buffer
    // inserts at; rowCount() itself is allowed and appends.
    const int at = std::clamp(position, 0, m_buffer->rowCount());
    beginInsertRows({}, at, at);
    const CsvRow row = m_buffer->insertRow(at, values);
    endInsertRows();
    return row.id;
}

std::optional<int> CsvGridModel::duplicateRowById(int rowId)
{
    if (!m_buffer)
        return std::nullopt;
    const int source = m_buffer->indexOfRowId(rowId);
    if (source < 0)
        return std::nullopt;
    // The new row is announced directly below its source, so this relies on the buffer placing the
    // copy there.
    beginInsertRows({}, source + 1, source + 1);
    const std::optional<CsvRow> copy = m_buffer->duplicateRow(rowId);
    endInsertRows();
    return copy ? std::optional<int>(copy->id) : std::nullopt;
}

void CsvGridModel::deleteRowsById(const QList<int> &ids)
{
    if (!m_buffer)
        return;
    for (int id : ids) {
        // Looked up afresh for each id, since every removal shifts the rows below: after deleting
        // row 1, the former row 3 is at 2. Repeated or unknown ids are skipped.
        const int row = m_buffer->indexOfRowId(id);
        if (row < 0)
            continue;
        beginRemoveRows({}, row, row);
        m_buffer->deleteRowById(id);
        endRemoveRows();
    }
}

// Nothing happens between the two calls because the data lives in the buffer; the reset makes
// views query everything again and drops their selection and current cell.
void CsvGridModel::reload()
{
    beginResetModel();
    endResetModel();
}

void CsvGridProxy::setColumnFilter(int column, const QString &text)
{
    if (text.isEmpty()) {
        clearColumnFilter(column);
        return;
    }
    m_filters.insert(column, text);
    invalidateRowsFilter();
}

void CsvGridProxy::clearColumnFilter(int column)
{
    if (m_filters.remove(column))
        invalidateRowsFilter();
}

void CsvGridProxy::clearFilters()
{
    if (m_filters.isEmpty())
        return;
    m_filters.clear();
    invalidateRowsFilter();
}

QVariant CsvGridProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Numbers the shown position: if filters leave source rows 4 and 9, they read 1 and 2, not 5
    // and 10.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

// A row has to match the filters of all columns, ignoring case. Keys are source columns; one
// beyond the last column reads as empty text and so rejects every row.
bool CsvGridProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        const QString cell = sourceModel()->index(sourceRow, it.key(), sourceParent).data().toString();
        if (!cell.contains(it.value(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

} // namespace solmek
