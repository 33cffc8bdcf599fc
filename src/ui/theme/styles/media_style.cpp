/*
 * Sets the media colours, of which only the progress ring is looked up through the widget.
 */
#include "theme/styles/media_style.h"

#include "theme/app_theme.h"

namespace solmek {

MediaStyle MediaStyle::forWidget(const QWidget *widget)
{
    MediaStyle s;
    const QColor slate = QColor::fromRgba(0xFF7D8590);
    s.placeholderFill = slate;
    // Changes the member's own copy, so slate is still opaque for the glyph below.
    s.placeholderFill.setAlphaF(0.12);
    s.placeholderGlyph = slate;
    s.playCircle = AppTheme::blackAt(0.4);
    s.onMedia = AppTheme::onAccent();
    s.viewerBackground = QColor::fromRgba(0xFF000000);
    s.failedGlyph = AppTheme::onAccent();
    s.failedGlyph.setAlphaF(0.54);
    s.progressRing = AppTheme::txtSecondary(widget);
    return s;
}

} // namespace solmek
