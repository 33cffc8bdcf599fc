/*
 * Parses CSV bytes once into headers and rows, edits them in memory and writes them back as CSV or
 * as a markdown table. Rows are addressed by ids drawn from a counter that only grows, and a hash
 * maps each id to its present index. Edits that add, remove or move rows therefore rebuild the
 * hash before they mark the buffer dirty. Column edits change the headers and the cells of each
 * row together, which keeps the table rectangular.
 */
#include "services/artifact_panel/csv_buffer.h"

#include "platform/csv_codec.h"

#include <QSet>

#include <algorithm>

namespace solmek {

namespace {

QString decode(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    return QString::fromUtf8(view);
}

// Keeps the text inside one table cell: a bare "|" would end the cell and a line break would end
// the row. "a|b" becomes "a\|b".
QString escapeMd(QString text)
{
    text.replace(QLatin1Char('|'), QLatin1String("\\|"));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void appendMdLine(QString &out, const QStringList &cells)
{
    out.append(QLatin1String("| "));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.append(QLatin1String(" | "));
        out.append(escapeMd(cells.at(i)));
    }
    out.append(QLatin1String(" |\n"));
}

} // namespace

CsvBuffer::CsvBuffer(const QByteArray &bytes) : EditableArtifact(bytes)
{
    QList<QStringList> records = CsvCodec::parse(decode(bytes));
    // Even an empty document gets a column, so the rule that at least one column exists, which
    // deleteColumn keeps, holds from the start.
    if (records.isEmpty()) {
        m_headers = {QStringLiteral("column_1")};
    } else {
        m_headers = std::move(records.first());
        // Cells lacking in a record are "", cells past the header count are cut.
        const qsizetype width = m_headers.size();
        m_rows.reserve(records.size() - 1);
        for (qsizetype r = 1; r < records.size(); ++r) {
            QStringList &cells = records[r];
            // With three headers, the record "1,2" becomes "1", "2", "" and "1,2,3,4" loses its
            // "4".
            if (cells.size() > width)
                cells.resize(width);
            while (cells.size() < width)
                cells.append(QString());
            m_rows.append(CsvRow{m_nextRowId++, std::move(cells)});
        }
    }
    reindex();
}

std::unique_ptr<CsvBuffer> CsvBuffer::fromBytes(const QByteArray &bytes)
{
    return std::unique_ptr<CsvBuffer>(new CsvBuffer(bytes));
}

const QString &CsvBuffer::cell(int row, int column) const
{
    // Static, because the caller gets a reference that must outlive this call. A reference to a
    // real cell points into the row, so it must not be held across an edit.
    static const QString empty;
    if (row < 0 || row >= rowCount())
        return empty;
    const QStringList &cells = m_rows.at(row).cells;
    return column >= 0 && column < cells.size() ? cells.at(column) : empty;
}

int CsvBuffer::rowIdAt(int row) const { return row >= 0 && row < rowCount() ? m_rows.at(row).id : -1; }

int CsvBuffer::indexOfRowId(int id) const { return m_indexById.value(id, -1); }

QStringList CsvBuffer::columnCells(int column) const
{
    if (!validColumn(column))
        return {};
    QStringList cells;
    cells.reserve(m_rows.size());
    for (const CsvRow &row : m_rows)
        cells.append(column < row.cells.size() ? row.cells.at(column) : QString());
    return cells;
}

void CsvBuffer::setCellById(int id, int column, const QString &text)
{
    const int index = indexOfRowId(id);
    if (index < 0 || !validColumn(column))
        return;
    QStringList &cells = m_rows[index].cells;
    while (cells.size() <= column)
        cells.append(QString());
    // Writing the same text again is no edit and leaves a clean buffer clean.
    if (cells.at(column) == text)
        return;
    cells[column] = text;
    markDirty();
}

CsvRow CsvBuffer::insertRow(int position, const QStringList &values)
{
    CsvRow row{m_nextRowId++, QStringList()};
    row.cells.reserve(columnCount());
    // Sized by the columns, not by `values`: with three columns, {"a"} gives "a", "", "" and a
    // fourth value is ignored.
    for (int c = 0; c < columnCount(); ++c)
        row.cells.append(c < values.size() ? values.at(c) : QString());
    // With four rows, position 99 appends at 4 and -1 inserts at 0.
    m_rows.insert(std::clamp(position, 0, rowCount()), row);
    reindex();
    markDirty();
    return row;
}

std::optional<CsvRow> CsvBuffer::duplicateRow(int id)
{
    const int index = indexOfRowId(id);
    if (index < 0)
        return std::nullopt;
    // The copy needs an id of its own, since two rows sharing one would collide in the hash.
    CsvRow copy{m_nextRowId++, m_rows.at(index).cells};
    m_rows.insert(index + 1, copy);
    reindex();
    markDirty();
    return copy;
}

void CsvBuffer::deleteRowById(int id)
{
    const int index = indexOfRowId(id);
    if (index < 0)
        return;
    m_rows.removeAt(index);
    reindex();
    markDirty();
}

void CsvBuffer::reorderRowsByIds(const QList<int> &ids)
{
    if (ids.size() != m_rows.size())
        return;
    // Built apart from m_rows, so a bad id found halfway leaves the document untouched. Equal
    // length, known ids and no repeats together prove a permutation: for rows 0, 1, 2 the list {2,
    // 0, 1} passes, while {2, 2, 1} stops at the second 2.
    QList<CsvRow> reordered;
    reordered.reserve(ids.size());
    QSet<int> seen;
    for (int id : ids) {
        const int index = indexOfRowId(id);
        // A repeated id would leave another row out.
        if (index < 0 || seen.contains(id))
            return;
        seen.insert(id);
        reordered.append(m_rows.at(index));
    }
    m_rows = std::move(reordered);
    reindex();
    markDirty();
}

void CsvBuffer::insertColumn(int position, const QString &name, const QStringList &values)
{
    // Taken before the header goes in, because columnCount() grows with it and the cells must use
    // the same position.
    const int at = std::clamp(position, 0, columnCount());
    m_headers.insert(at, name);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        QStringList &cells = m_rows[i].cells;
        const QString value = i < values.size() ? values.at(i) : QString();
        cells.insert(std::min<qsizetype>(at, cells.size()), value);
    }
    markDirty();
}

void CsvBuffer::renameColumn(int column, const QString &name)
{
    if (!validColumn(column) || m_headers.at(column) == name)
        return;
    m_headers[column] = name;
    markDirty();
}

void CsvBuffer::reorderColumns(const QList<int> &order)
{
    if (order.size() != m_headers.size())
        return;
    QList<bool> used(order.size(), false);
    for (int index : order) {
        if (!validColumn(index) || used.at(index))
            return;
        used[index] = true;
    }
    // Headers and cells are gathered into new lists because writing in place would overwrite
    // entries still to be read. Order {2, 0, 1} turns A, B, C into C, A, B.
    QStringList headers;
    headers.reserve(order.size());
    for (int index : order)
        headers.append(m_headers.at(index));
    m_headers = std::move(headers);
    for (CsvRow &row : m_rows) {
        QStringList cells;
        cells.reserve(order.size());
        for (int index : order)
            cells.append(index < row.cells.size() ? row.cells.at(index) : QString());
        row.cells = std::move(cells);
    }
    markDirty();
}

void CsvBuffer::deleteColumn(int column)
{
    if (!validColumn(column) || columnCount() <= 1)
        return;
    m_headers.removeAt(column);
    for (CsvRow &row : m_rows) {
        if (column < row.cells.size())
            row.cells.removeAt(column);
    }
    markDirty();
}

QString CsvBuffer::toMarkdownTable() const
{
    QString out;
    appendMdLine(out, m_headers);
    // The dashes form the delimiter row that a pipe table needs under its header, one per column.
    appendMdLine(out, QStringList(m_headers.size(), QStringLiteral("---")));
    for (const CsvRow &row : m_rows)
        appendMdLine(out, row.cells);
    return out;
}

QByteArray CsvBuffer::serialize() const
{
    QString text;
    CsvCodec::appendRecord(text, m_headers);
    for (const CsvRow &row : m_rows) {
        text.append(QLatin1String("\r\n"));
        CsvCodec::appendRecord(text, row.cells);
    }
    return text.toUtf8();
}

// Must run after each change of row positions: deleting index 1 of four rows moves the rows at 2
// and 3 to 1 and 2. Column edits leave positions alone and skip it.
void CsvBuffer::reindex()
{
    m_indexById.clear();
    m_indexById.reserve(m_rows.size());
    for (int i = 0; i < rowCount(); ++i)
        m_indexById.insert(m_rows.at(i).id, i);
}

} // namespace solmek
