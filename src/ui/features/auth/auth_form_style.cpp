/*
 * Derives the text styles from the theme's caption and medium label; message and detailLine differ
 * only in weight.
 */
#include "features/auth/auth_form_style.h"

namespace solmek {

AuthFormStyle AuthFormStyle::forWidget(const QWidget *)
{
    AuthFormStyle s;
    s.caption = AppTheme::sectionCaption().withWeight(500).withLetterSpacing(0.5);
    s.message = AppTheme::labelMedium().withWeight(500).withLetterSpacing(0);
    s.detailLine = AppTheme::labelMedium().withLetterSpacing(0);
    return s;
}

} // namespace solmek
