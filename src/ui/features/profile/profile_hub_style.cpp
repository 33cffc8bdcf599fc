/*
 * Derives the hub's text styles from the shared AppTheme styles, changing size, weight or letter
 * spacing where the hub differs, and gives the fixed colours as opaque ARGB values. forWidget
 * ignores its argument, so null gives the same result as a widget.
 */
#include "features/profile/profile_hub_style.h"

namespace solmek {

// A text style added to the struct must be assigned here too, or it keeps its default.
ProfileHubStyle ProfileHubStyle::forWidget(const QWidget *)
{
    ProfileHubStyle s;
    s.sectionTitle = AppTheme::sectionCaption();
    s.dividerLabel = AppTheme::sectionCaption().withLetterSpacing(dividerLetterSpacing);
    s.rowTitle = AppTheme::labelLarge().withWeight(600);
    s.rowSubtitle = AppTheme::labelMedium();
    s.cardText = AppTheme::bodyMedium().withSize(15);
    s.link = AppTheme::labelMediumStrong();
    s.name = AppTheme::headlineSmall();
    s.email = AppTheme::labelMedium();
    s.introduction = AppTheme::bodySmall().withSize(15);
    s.chip = AppTheme::labelSmallStrong();
    s.ifThenLabel = AppTheme::labelSmallStrong().withWeight(700);
    s.preview = AppTheme::labelMedium();
    s.failure = AppTheme::bodyLarge();
    return s;
}

QColor ProfileHubStyle::activeColor() { return QColor::fromRgba(0xFF0F7B0F); }

QColor ProfileHubStyle::otherStatusColor() { return QColor::fromRgba(0xFFCA5D00); }

QColor ProfileHubStyle::ifColor() { return QColor::fromRgba(0xFF6A3D94); }

} // namespace solmek
