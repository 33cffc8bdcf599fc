/*
 * Gathers the text styles and colours of the notes list and the note page into one value, taken
 * from the app theme when forWidget is called.
 */
#include "features/notes/notes_style.h"

namespace solmek {

namespace {
// Replaces the alpha instead of multiplying it. The colour comes in by value, so the caller's own
// stays opaque.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}
} // namespace

// The result is a snapshot: after a theme change it has to be asked for again.
NotesStyle NotesStyle::forWidget(const QWidget *widget)
{
    NotesStyle s;
    s.cardTitle = AppTheme::labelMediumStrong();
    s.cardPreview = AppTheme::labelMedium().withSize(13);
    s.cardMeta = AppTheme::labelSmall();
    s.cardFill = AppTheme::bgCard(widget);
    s.cardBorder = AppTheme::bdrLight(widget);
    // The accent at 8% opacity, so the card's text stays readable under the tint.
    s.selectedFill = faded(AppTheme::accent(), 0.08);
    s.selectedBorder = AppTheme::accent();
    s.marker = AppTheme::accent();
    s.lockInk = AppTheme::txtSecondary(widget);
    s.emptyIcon = AppTheme::txtSecondary(widget);
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyLine = AppTheme::labelMedium();

    s.noteTitle = AppTheme::headlineSmall().withWeight(700);
    s.noteMeta = AppTheme::labelSmall();
    s.noteBody = AppTheme::labelMedium().withSize(14);
    s.fieldLabel = AppTheme::labelSmall().withWeight(600);
    s.centredNotice = AppTheme::labelMedium();
    return s;
}

} // namespace solmek
