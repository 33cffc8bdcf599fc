#pragma once

#include "services/artifact_panel/csv_buffer.h"
#include <QAbstractTableModel>
#include <QPointer>
#include <QSortFilterProxyModel>

namespace solmek {

// The CSV buffer as a table: row i is the buffer's row i, column c its column c. Cells are read
// in place (nothing is copied), so a sheet of any length costs only the rows on screen. Edits go
// through the buffer's operations; the grid calls the row operations here so the view's rows
// change in place.
class CsvGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int RowIdRole = Qt::UserRole + 1;

    explicit CsvGridModel(CsvBuffer *buffer, QObject *parent = nullptr);

    CsvBuffer *buffer() const { return m_buffer; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Writes one cell by row id (the editor's keystrokes and committed values).
    void writeCell(int rowId, int column, const QString &text);
    // At buffer position `position`; the new row's id.
    int insertRowAt(int position, const QStringList &values = {});
    // The copy's id, or none when the id names no row.
    std::optional<int> duplicateRowById(int rowId);
    void deleteRowsById(const QList<int> &ids);
    // Everything again from the buffer (after a column change).
    void reload();

private:
    QPointer<CsvBuffer> m_buffer;
};

// Sorting and the per-column "Contains" filters of the grid. Rows are numbered by their shown
// position, not by their id.
class CsvGridProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setColumnFilter(int column, const QString &text);
    void clearColumnFilter(int column);
    QString columnFilter(int column) const { return m_filters.value(column); }
    bool hasFilters() const { return !m_filters.isEmpty(); }
    void clearFilters();

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QHash<int, QString> m_filters;
};

// Bijective base 26: 0 is A, 25 Z, 26 AA, 701 ZZ, 702 AAA.
QString csvColumnLetter(int index);

} // namespace solmek
