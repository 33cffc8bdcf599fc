#include "theme/styles/page_style.h"

#include "theme/styles/component_styles.h"

namespace solmek {

PageStyle PageStyle::forWidget(const QWidget *widget)
{
    PageStyle s;
    // The app bar's title and the theme's medium headline are one style.
    s.barTitle = ComponentStyles::forWidget(widget).appBar.title;
    s.placeholderHeadline = AppTheme::headlineMedium();
    s.noticeHeadline = AppTheme::headlineSmall();
    s.noticeDetail = AppTheme::bodySmall();
    return s;
}

} // namespace solmek
