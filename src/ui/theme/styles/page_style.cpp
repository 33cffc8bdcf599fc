#include "theme/styles/page_style.h"

namespace solmek {

PageStyle PageStyle::forWidget(const QWidget *)
{
    PageStyle s;
    // The app bar's title is the theme's medium headline (as ComponentStyles::AppBar::title).
    s.barTitle = AppTheme::headlineMedium();
    s.placeholderHeadline = AppTheme::headlineMedium();
    s.noticeHeadline = AppTheme::headlineSmall();
    s.noticeDetail = AppTheme::bodySmall();
    return s;
}

} // namespace solmek
