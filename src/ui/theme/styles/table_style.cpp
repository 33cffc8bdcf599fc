#include "theme/styles/table_style.h"

namespace solmek {

TableStyle TableStyle::forWidget(const QWidget *)
{
    TableStyle s;
    s.header = AppTheme::bodySmall().withWeight(600);
    s.empty = AppTheme::bodyMedium();
    s.emptyText = AppTheme::tableEmptyText();
    s.stripe = AppTheme::blackAt(0.025);
    return s;
}

} // namespace solmek
