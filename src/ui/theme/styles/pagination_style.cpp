/*
 * Builds the pagination text styles and the spinner's track colour from the theme; the widget
 * argument is unnamed and changes nothing.
 */
#include "theme/styles/pagination_style.h"

namespace solmek {

PaginationStyle PaginationStyle::forWidget(const QWidget *)
{
    PaginationStyle s;
    s.page = AppTheme::labelMedium().withWeight(500);
    s.currentPage = AppTheme::labelMediumStrong();
    s.gap = AppTheme::bodySmall().withLetterSpacing(0);
    s.spinnerTrack = AppTheme::spinnerTrack();
    return s;
}

} // namespace solmek
