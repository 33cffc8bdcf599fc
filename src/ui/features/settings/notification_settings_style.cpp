/*
 * Fills in the fonts, weights and line heights of the notification settings page from the theme's
 * text styles, giving the same set for any widget passed.
 */
#include "features/settings/notification_settings_style.h"

namespace solmek {

NotificationSettingsStyle NotificationSettingsStyle::forWidget(const QWidget *)
{
    NotificationSettingsStyle s;
    s.heading = AppTheme::headlineSmall();
    s.saving = AppTheme::labelSmall().withWeight(500);
    s.cardTitle = AppTheme::labelLarge().withWeight(600);
    s.cardText = AppTheme::labelMedium().withLineHeight(1.5);
    s.rowLabel = AppTheme::labelMedium();
    s.fieldCaption = AppTheme::labelSmall().withWeight(500);
    s.fieldValue = AppTheme::labelLarge();
    s.chipLabel = AppTheme::labelMedium();
    // Heavier than chipLabel; the chip measures its width with this one so that selecting it does
    // not resize the pill.
    s.chipLabelSelected = AppTheme::labelMedium().withWeight(700);
    s.breach = AppTheme::labelMedium().withLineHeight(1.45);
    s.errorTitle = AppTheme::sectionCaption();
    s.errorText = AppTheme::labelMedium().withLineHeight(1.5);
    return s;
}

} // namespace solmek
