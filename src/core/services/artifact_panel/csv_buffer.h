#pragma once

#include "services/artifact_panel/csv_row.h"
#include "services/artifact_panel/editable_artifact.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

// An editable CSV document: a header row of column names and data rows with stable ids. Every
// row has exactly one cell per column. An edit given a row id that names no row, or a column index
// out of range, does nothing. The first effective edit marks the buffer dirty.
class CsvBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // Never fails: malformed UTF-8 and malformed quoting are read as well as they go. No record
    // at all gives the single column "column_1".
    static std::unique_ptr<CsvBuffer> fromBytes(const QByteArray &bytes);

    QString kind() const override { return QStringLiteral("csv"); }

    QStringList headers() const { return m_headers; }
    QList<CsvRow> rows() const { return m_rows; }
    int columnCount() const { return int(m_headers.size()); }

    // Index accessors for views, which read the rows in place instead of copying them.
    int rowCount() const { return int(m_rows.size()); }
    // An empty text for a position out of range.
    const QString &cell(int row, int column) const;
    // -1 for a position out of range.
    int rowIdAt(int row) const;

    // Position of the row in document order, or -1.
    int indexOfRowId(int id) const;
    // One cell per row; empty for a column out of range.
    QStringList columnCells(int column) const;

    void setCellById(int id, int column, const QString &text);
    // At the position clamped to 0..row count; cells from `values` as far as they go, else "".
    CsvRow insertRow(int position, const QStringList &values = {});
    // The copy goes directly after the row; none when the id names no row.
    std::optional<CsvRow> duplicateRow(int id);
    void deleteRowById(int id);
    // Only a list naming every row once reorders them.
    void reorderRowsByIds(const QList<int> &ids);
    // At the position clamped to 0..column count; row i takes values[i], or "".
    void insertColumn(int position, const QString &name, const QStringList &values = {});
    void renameColumn(int column, const QString &name);
    // Entry k is the old index of the column that moves to position k; only a permutation of all
    // columns is applied.
    void reorderColumns(const QList<int> &order);
    // Refused while only one column remains.
    void deleteColumn(int column);

    // A markdown pipe table of the whole buffer, ending in a line break.
    QString toMarkdownTable() const;
    // CSV: CR LF between records, none after the last; UTF-8 without a byte-order mark.
    QByteArray serialize() const override;

private:
    explicit CsvBuffer(const QByteArray &bytes);
    void reindex();
    bool validColumn(int column) const { return column >= 0 && column < columnCount(); }

    QStringList m_headers;
    QList<CsvRow> m_rows;
    int m_nextRowId = 0;
    QHash<int, int> m_indexById;
};

} // namespace solmek
