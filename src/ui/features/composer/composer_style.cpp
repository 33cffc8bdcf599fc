/*
 * Gathers the colours, shadows and text styles of the input bars into one ComposerStyle value.
 * forWidget() asks the theme for the given widget and fills the fields that depend on it, while
 * sizes keep the defaults of the struct. The result is a snapshot: it doesn't follow a later theme
 * change, so users call forWidget() again when they paint or restyle. The two gradients are static
 * and need only a rectangle.
 */
#include "features/composer/composer_style.h"

#include <QLinearGradient>
#include <QRectF>

namespace solmek {

namespace {

// The gradient runs between the corners of rect in the painter's own coordinates, so rect must be
// the area being filled; another one would shift or cut off the blend.
QBrush diagonal(const QRectF &rect, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return QBrush(gradient);
}

} // namespace

QBrush ComposerStyle::accentGradient(const QRectF &rect)
{
    return diagonal(rect, AppTheme::schemePrimary(), AppTheme::schemeSecondary());
}

QBrush ComposerStyle::greyGradient(const QRectF &rect)
{
    return diagonal(rect, QColor::fromRgba(0xFFBDBDBD), QColor::fromRgba(0xFF9E9E9E));
}

ComposerStyle ComposerStyle::forWidget(const QWidget *widget)
{
    const bool dark = AppTheme::isDark(widget);
    const QColor white = AppTheme::onAccent();
    ComposerStyle s;
    s.frameFill = AppTheme::bgCard(widget);
    s.youBorder = withAlpha(AppTheme::schemePrimary(), 0.3);
    s.otherBorder = withAlpha(AppTheme::bdrNeutral(widget), 0.2);
    s.frameShadows = AppTheme::shadowThemed(widget);
    // In the dark theme this list stays empty. The negative y offsets move both shadows upwards,
    // above the frame.
    if (!dark) {
        s.homeFrameShadows = {BoxShadow{AppTheme::blackAt(0.06), QPointF(0, -2), 12, 0},
                              BoxShadow{AppTheme::blackAt(0.04), QPointF(0, -1), 4, 0}};
    }
    s.fieldText = AppTheme::txtPrimary(widget);
    s.hintText = AppTheme::txtTertiary(widget);
    s.attachGlyph = AppTheme::txtTertiary(widget);
    s.attachGlyphDisabled = AppTheme::bdrMedium(widget);
    s.onButton = white;
    s.paleSpinner = withAlpha(white, 0.7);
    // The dark value is an invalid colour, not a transparent one, so code that draws the shadow
    // has to test isValid() first.
    s.buttonShadow = dark ? QColor() : withAlpha(AppTheme::schemePrimary(), 0.3);
    s.tileFill = AppTheme::bgSecondary(widget);
    s.tileBorder = AppTheme::bdrLight(widget);
    s.tileFailedBorder = withAlpha(AppTheme::schemeError(), 0.5);
    s.tileAlert = AppTheme::schemeError();
    s.tileText = AppTheme::txtSecondary(widget);
    s.veil = AppTheme::blackAt(0.5);
    s.ringTrack = withAlpha(white, 0.3);
    s.ringColour = white;
    s.failedLabel = AppTheme::schemeError();
    s.removeFill = AppTheme::txtSecondary(widget);
    s.removeRing = AppTheme::bgCard(widget);
    s.removeGlyph = white;
    // The file kind colours are fixed, opaque ARGB values and stay the same in both themes.
    s.imageGlyph = QColor::fromRgba(0xFF2196F3);
    s.videoGlyph = QColor::fromRgba(0xFF9C27B0);
    s.documentGlyph = QColor::fromRgba(0xFF757575);
    s.audioGlyph = QColor::fromRgba(0xFFFF9800);
    s.disclaimer = AppTheme::txtTertiary(widget);
    s.sheetSubtitle = QColor::fromRgba(0xFF8B7BB8);
    s.optionTile = AppTheme::bgSecondary(widget);
    s.optionGlyph = AppTheme::schemeSecondary();
    s.optionSubtitle = AppTheme::txtSecondary(widget);

    s.tileExtensionType = TextStyle{10, 600, 0, 1.2};
    s.homeTileExtensionType = TextStyle{9, 600, 0, 1.2};
    s.tileNameType = TextStyle{9, 400, 0, 1.2};
    s.failedType = TextStyle{9, 600, 0, 1.2};
    s.disclaimerType = TextStyle{11, 400, 0, 1.3};
    s.optionTitleType = TextStyle{17, 500, 0, 1.3};
    s.optionSubtitleType = TextStyle{14, 400, 0, 1.3};
    s.sheetTitleType = TextStyle{20, 600, 0, 1.3};
    return s;
}

} // namespace solmek
