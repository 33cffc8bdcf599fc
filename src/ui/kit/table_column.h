#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>

class QWidget;

namespace solmek {

// As wide as the content's intrinsic width.
struct ElegantColumnSizeContent {
    bool operator==(const ElegantColumnSizeContent &) const = default;
};
// Exactly `width` logical pixels.
struct ElegantColumnSizeFixed {
    qreal width = 0;
    bool operator==(const ElegantColumnSizeFixed &) const = default;
};
// A share of the width left over, in proportion to `flex`.
struct ElegantColumnSizeFlex {
    int flex = 1;
    bool operator==(const ElegantColumnSizeFlex &) const = default;
};
using ElegantColumnSize = std::variant<ElegantColumnSizeContent, ElegantColumnSizeFixed, ElegantColumnSizeFlex>;

enum class ElegantSortDirection { ascending, descending };

// The sort the page applied: which column and which way.
struct ElegantTableSort {
    int columnIndex = 0;
    ElegantSortDirection direction = ElegantSortDirection::descending;
    bool operator==(const ElegantTableSort &) const = default;
};

// One column of an ElegantTable of T. A column with a sortKey is sortable: the page sorts
// its rows with that key when the user asks for it.
template <typename T>
struct ElegantTableColumn {
    QString label;
    std::function<QWidget *(const T &row)> cellBuilder;
    std::function<QVariant(const T &row)> sortKey; // empty: not sortable
    ElegantColumnSize size = ElegantColumnSizeFlex{1};
    Qt::Alignment align = Qt::AlignLeft;
};

// What the table itself needs of a column, whatever the row type.
struct ElegantTableColumnInfo {
    QString label;
    bool sortable = false;
    ElegantColumnSize size = ElegantColumnSizeFlex{1};
    Qt::Alignment align = Qt::AlignLeft;
};

// Widths of the columns for an inner width with `gap` between neighbours: fixed and content
// columns take their width, flex columns share what is left in proportion to their flex.
QList<int> elegantColumnWidths(const QList<ElegantTableColumnInfo> &columns, const QList<int> &contentWidths,
                               int innerWidth, int gap);

} // namespace solmek
