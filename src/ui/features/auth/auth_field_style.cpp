/*
 * Derives the field's text styles from the theme's label and headline styles; label copies input
 * and floatingLabel builds on error, so those two are set first.
 */
#include "features/auth/auth_field_style.h"

namespace solmek {

AuthFieldStyle AuthFieldStyle::forWidget(const QWidget *)
{
    AuthFieldStyle s;
    s.input = AppTheme::labelLarge().withWeight(400).withLetterSpacing(0);
    s.codeInput = AppTheme::headlineMedium().withLetterSpacing(8);
    s.label = s.input;
    s.error = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    s.floatingLabel = s.error.withLineHeight(1.3);
    return s;
}

} // namespace solmek
