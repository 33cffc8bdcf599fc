/*
 * Fills the colours and text styles of the update prompts from the theme; their sizes are
 * constants in the struct. The dot colours are asked for without the widget, the tile, icon tint
 * and bar track with it.
 */
#include "theme/styles/update_prompt_style.h"

namespace solmek {

UpdatePromptStyle UpdatePromptStyle::forWidget(const QWidget *widget)
{
    UpdatePromptStyle s;
    s.dotForced = AppTheme::schemeSecondary();
    s.dotOptional = AppTheme::schemePrimary();
    // Hovering raises the same overlay from 0.04 to 0.1.
    s.pillTile = AppTheme::subtleOverlay(0.04, widget);
    s.pillTileHovered = AppTheme::subtleOverlay(0.1, widget);
    s.pillIconTint = AppTheme::txtPrimary(widget);

    s.cardTitle = AppTheme::labelMedium().withWeight(600).withLetterSpacing(0);
    s.cardText = AppTheme::labelMedium().withLetterSpacing(0);
    s.percent = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0);
    s.barTrack = withAlpha(AppTheme::txtSecondary(widget), 0.15);

    s.heading = AppTheme::headlineMedium();
    s.sentence = AppTheme::bodyMedium();
    s.notes = AppTheme::labelMedium();
    return s;
}

} // namespace solmek
