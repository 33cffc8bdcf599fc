/*
 * Fills the text styles of the settings pages from the AppTheme type scale, changing weight, line
 * height or letter spacing where a role needs it. The caller gets a plain value to read fonts
 * from.
 */
#include "features/settings/settings_pages_style.h"

namespace solmek {

// The widget is not used, so each caller gets the same styles whatever it passes, null included.
SettingsPagesStyle SettingsPagesStyle::forWidget(const QWidget *)
{
    SettingsPagesStyle s;
    s.rowTitle = AppTheme::labelLarge().withWeight(600);
    s.rowSubtitle = AppTheme::labelMedium();
    s.sectionTitle = AppTheme::headlineSmall();
    s.sectionText = AppTheme::labelMedium().withLineHeight(1.5);
    s.fieldNote = AppTheme::labelSmall();
    s.warningTitle = AppTheme::labelLarge().withWeight(700);
    s.warningText = AppTheme::labelMedium().withLineHeight(1.5);
    s.listHeading = AppTheme::bodyLarge().withWeight(600);
    s.bullet = AppTheme::labelMedium().withLineHeight(1.4);
    s.strip = AppTheme::labelMedium().withWeight(600);
    s.destructiveLabel = AppTheme::labelLarge().withWeight(600);
    // Wide letter spacing, 8 from codeSpacing, sets the characters of the code apart.
    s.codeText = AppTheme::headlineMedium().withWeight(600).withLetterSpacing(codeSpacing);
    s.goBack = AppTheme::labelMedium().withWeight(500);
    s.setupSectionTitle = AppTheme::labelSmall().withWeight(500).withLetterSpacing(1.0);
    return s;
}

QColor SettingsPagesStyle::logBackground() { return Qt::black; }

QColor SettingsPagesStyle::logText() { return Qt::white; }

} // namespace solmek
