/*
 * Shares out a table's inner width in two passes: the first sums the gaps, the fixed and content
 * widths and the flex factors, the second splits the rest among the flex columns. With 300 wide,
 * gap 10 and columns fixed 80, flex 1 and flex 2, the rest is 200 and the flex columns get 66 and
 * 134.
 */
#include "kit/table_column.h"

#include <algorithm>
#include <cmath>

namespace solmek {

QList<int> elegantColumnWidths(const QList<ElegantTableColumnInfo> &columns, const QList<int> &contentWidths,
                               int innerWidth, int gap)
{
    QList<int> widths(columns.size(), 0);
    int used = std::max<int>(0, int(columns.size()) - 1) * gap;
    int flexTotal = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const ElegantColumnSize &size = columns[i].size;
        if (const auto *fixed = std::get_if<ElegantColumnSizeFixed>(&size)) {
            widths[i] = int(std::round(fixed->width));
            used += widths[i];
        } else if (std::holds_alternative<ElegantColumnSizeContent>(size)) {
            // A missing entry counts as 0.
            widths[i] = contentWidths.value(i);
            used += widths[i];
        } else {
            flexTotal += std::max(0, std::get<ElegantColumnSizeFlex>(size).flex);
        }
    }
    // Fixed and content columns never shrink; when they overflow, the flex columns get 0.
    const int rest = std::max(0, innerWidth - used);
    int given = 0;
    int lastFlex = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (const auto *flex = std::get_if<ElegantColumnSizeFlex>(&columns[i].size); flex && flexTotal > 0) {
            widths[i] = rest * std::max(0, flex->flex) / flexTotal;
            given += widths[i];
            if (flex->flex > 0)
                lastFlex = i;
        }
    }
    if (lastFlex >= 0)
        widths[lastFlex] += rest - given; // rounding leftovers
    return widths;
}

} // namespace solmek
