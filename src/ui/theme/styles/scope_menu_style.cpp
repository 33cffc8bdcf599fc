/*
 * Fills the scope menu's text styles from the theme's medium labels; the widget argument is
 * unnamed and changes nothing.
 */
#include "theme/styles/scope_menu_style.h"

namespace solmek {

ScopeMenuStyle ScopeMenuStyle::forWidget(const QWidget *)
{
    ScopeMenuStyle s;
    s.header = AppTheme::labelMediumStrong();
    s.addLink = AppTheme::labelMedium().withWeight(500);
    s.selectedRow = AppTheme::labelMediumStrong();
    s.everythingRow = AppTheme::labelMedium().withWeight(500);
    s.subjectRow = AppTheme::labelMedium();
    return s;
}

} // namespace solmek
