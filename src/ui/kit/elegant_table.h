#pragma once

#include "kit/kit_button.h"
#include "kit/table_column.h"
#include "theme/glyphs.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace solmek {

class ElegantCard;
class ElegantSurfaceLabel;
class ElegantTableBase;
class VirtualRowViewport;

// A header cell: the label and, on the sorted column, the direction arrow. Only sortable
// cells take clicks and focus.
class ElegantTableHeaderCell : public KitButton {
    Q_OBJECT
public:
    ElegantTableHeaderCell(const ElegantTableColumnInfo &column, int index, QWidget *parent = nullptr);

    void setSortDirection(std::optional<ElegantSortDirection> direction);
    std::optional<ElegantSortDirection> sortDirection() const { return m_direction; }
    bool isSortable() const { return m_column.sortable; }
    int columnIndex() const { return m_index; }
    QString label() const { return m_column.label; }

    QSize sizeHint() const override;

    static constexpr char32_t kAscendingGlyph = Glyph::chevronUp;
    static constexpr char32_t kDescendingGlyph = Glyph::chevronDown;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ElegantTableColumnInfo m_column;
    int m_index;
    std::optional<ElegantSortDirection> m_direction;
};

// One body row: the cells the page built, a stripe on odd rows, a hover tint, and a click
// that reports the row. A button to assistive technology, named by the page's row label.
class ElegantTableRow : public KitButton {
    Q_OBJECT
public:
    ElegantTableRow(ElegantTableBase *table, int index, QWidget *parent = nullptr);

    int rowIndex() const { return m_index; }
    bool isStriped() const { return m_index % 2 == 1; }
    QColor backgroundColor() const;
    QList<QWidget *> cells() const { return m_cells; }
    void layoutCells();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ElegantTableBase *m_table;
    int m_index;
    QList<QWidget *> m_cells;
};

// The data table of the kit. It shows the rows in the order given and tells the page which
// sort the user asked for; the page sorts and hands the rows back. Only rows in view exist.
class ElegantTableBase : public QWidget {
    Q_OBJECT
public:
    ~ElegantTableBase() override;

    void setSort(std::optional<ElegantTableSort> sort);
    std::optional<ElegantTableSort> sort() const { return m_sort; }
    virtual int rowCount() const = 0;

    // What a click on a sortable header asks for: unsorted or another column → descending,
    // descending → ascending, ascending → unsorted.
    static std::optional<ElegantTableSort> nextSort(std::optional<ElegantTableSort> current, int columnIndex);
    // Runs the header click of column `index` (nothing for a column without a sort key).
    void clickHeader(int index);

    QList<ElegantTableHeaderCell *> headerCells() const { return m_headerCells; }
    VirtualRowViewport *bodyViewport() const { return m_viewport; }
    ElegantSurfaceLabel *emptyLabel() const { return m_emptyLabel; }
    ElegantTableRow *rowWidget(int index) const;
    ElegantCard *card() const { return m_card; }
    const QList<ElegantTableColumnInfo> &columns() const { return m_columns; }
    QList<int> columnWidths(int innerWidth) const;

    static constexpr int kHPadding = 16;
    static constexpr int kVPadding = 12;
    static constexpr int kGap = 12;

protected:
    ElegantTableBase(QList<ElegantTableColumnInfo> columns, QWidget *parent);
    // Shows the current rows (after the typed table took new ones).
    void rowsChanged();

    virtual QWidget *buildCell(int row, int column) = 0;
    virtual QString rowLabel(int row) const = 0;
    virtual void tapRow(int row) = 0;
    virtual void reportSort(std::optional<ElegantTableSort> sort) = 0;

    QSize sizeHint() const override;

private:
    friend class ElegantTableRow;
    void noteCellWidth(int column, int width);
    void layoutHeader();

    QList<ElegantTableColumnInfo> m_columns;
    std::optional<ElegantTableSort> m_sort;
    QList<int> m_contentWidths;
    QList<ElegantTableHeaderCell *> m_headerCells;
    QWidget *m_header = nullptr;
    VirtualRowViewport *m_viewport = nullptr;
    ElegantSurfaceLabel *m_emptyLabel = nullptr;
    QWidget *m_emptyHolder = nullptr;
    QStackedLayout *m_bodyStack = nullptr;
    ElegantCard *m_card = nullptr;
    bool m_relayoutQueued = false;
};

template <typename T>
class ElegantTable : public ElegantTableBase {
public:
    using SortChanged = std::function<void(std::optional<ElegantTableSort>)>;
    using RowTap = std::function<void(const T &)>;
    using RowLabel = std::function<QString(const T &)>;

    ElegantTable(QList<T> rows, QList<ElegantTableColumn<T>> columns, std::optional<ElegantTableSort> sort,
                 SortChanged onSortChanged, RowTap onRowTap, RowLabel rowSemanticLabel, QWidget *parent = nullptr)
        : ElegantTableBase(infos(columns), parent),
          m_rows(std::move(rows)),
          m_columnsT(std::move(columns)),
          m_onSortChanged(std::move(onSortChanged)),
          m_onRowTap(std::move(onRowTap)),
          m_rowLabel(std::move(rowSemanticLabel))
    {
        setSort(sort);
        rowsChanged();
    }

    // The page's rebuild after a sort or a change of data.
    void setRows(QList<T> rows, std::optional<ElegantTableSort> sort)
    {
        m_rows = std::move(rows);
        setSort(sort);
        rowsChanged();
    }
    const QList<T> &rows() const { return m_rows; }
    const QList<ElegantTableColumn<T>> &tableColumns() const { return m_columnsT; }
    int rowCount() const override { return int(m_rows.size()); }

protected:
    QWidget *buildCell(int row, int column) override
    {
        const auto &builder = m_columnsT.at(column).cellBuilder;
        return builder ? builder(m_rows.at(row)) : nullptr;
    }
    QString rowLabel(int row) const override { return m_rowLabel ? m_rowLabel(m_rows.at(row)) : QString(); }
    void tapRow(int row) override
    {
        if (m_onRowTap && row >= 0 && row < m_rows.size())
            m_onRowTap(m_rows.at(row));
    }
    void reportSort(std::optional<ElegantTableSort> sort) override
    {
        if (m_onSortChanged)
            m_onSortChanged(sort);
    }

private:
    static QList<ElegantTableColumnInfo> infos(const QList<ElegantTableColumn<T>> &columns)
    {
        QList<ElegantTableColumnInfo> out;
        for (const auto &c : columns)
            out.append({c.label, bool(c.sortKey), c.size, c.align});
        return out;
    }

    QList<T> m_rows;
    QList<ElegantTableColumn<T>> m_columnsT;
    SortChanged m_onSortChanged;
    RowTap m_onRowTap;
    RowLabel m_rowLabel;
};

} // namespace solmek
