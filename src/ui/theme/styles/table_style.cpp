#include "theme/styles/table_style.h"

namespace solmek {

TableStyle TableStyle::forWidget(const QWidget *widget)
{
    TableStyle s;
    s.header = AppTheme::bodySmall().withWeight(600);
    s.empty = AppTheme::bodyMedium();
    // The hint colour of the mode in effect: the light hint's value in both modes was unreadable on
    // a dark card.
    s.emptyText = AppTheme::txtTertiary(widget);
    s.stripe = AppTheme::blackAt(0.025);
    return s;
}

} // namespace solmek
