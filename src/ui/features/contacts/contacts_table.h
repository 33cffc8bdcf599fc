#pragma once

#include "kit/kit_button.h"
#include "kit/table_column.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class ElegantTableHeaderCell;

// The header strip of the contacts tables: one header cell per column, laid out by the kit
// table's column widths, so that the rows of a ListPageFrame below line up with it.
class ContactsTableHeader : public QWidget {
    Q_OBJECT
public:
    explicit ContactsTableHeader(QList<ElegantTableColumnInfo> columns, QWidget *parent = nullptr);

    QList<ElegantTableHeaderCell *> cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<ElegantTableColumnInfo> m_columns;
    QList<ElegantTableHeaderCell *> m_cells;
};

// One row of a contacts table on the card surface: the cells the page built in their columns,
// a stripe on odd rows, a hover tint, and a press that opens the record. A button to assistive technology,
// named by `label`.
class ContactsTableRow : public KitButton {
    Q_OBJECT
public:
    ContactsTableRow(QList<ElegantTableColumnInfo> columns, QList<QWidget *> cells, int index, const QString &label,
                     std::function<void()> tap, QWidget *parent = nullptr);

    int rowIndex() const { return m_index; }
    QList<QWidget *> cells() const { return m_cells; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCells();

    QList<ElegantTableColumnInfo> m_columns;
    QList<QWidget *> m_cells;
    int m_index;
};

} // namespace solmek
