#include "theme/styles/page_style.h"

namespace solmek {

PageStyle PageStyle::forWidget(const QWidget *)
{
    PageStyle s;
    s.barTitle = AppTheme::bodyMedium().withSize(20).withWeight(500);
    s.placeholderHeadline = AppTheme::bodyMedium().withSize(28);
    s.noticeHeadline = AppTheme::headlineSmall();
    s.noticeDetail = AppTheme::bodySmall();
    return s;
}

} // namespace solmek
