/*
 * Paints one fixed-size mark, choosing between logo and star by the provider key. drawsImage()
 * makes that choice for both the accessible name and the painting, so the two agree.
 */
#include "widgets/review_provider_glyph.h"

#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QPainter>

namespace solmek {

ReviewProviderGlyph::ReviewProviderGlyph(const QString &providerKey, QWidget *parent)
    : QWidget(parent), m_key(providerKey)
{
    setFixedSize(glyphSize, glyphSize);
    setAccessibleName(drawsImage() ? QStringLiteral("Google") : QStringLiteral("Review source"));
}

// An exact, case-sensitive match; an empty or differently written key gets the star.
bool ReviewProviderGlyph::drawsImage() const { return m_key == QLatin1String("google_business_profile"); }

// Looked up at each paint, so a repaint picks up the current theme colour.
QColor ReviewProviderGlyph::tint() const { return AppTheme::txtSecondary(this); }

void ReviewProviderGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, glyphSize, glyphSize);
    // The tint replaces the logo's own colours.
    if (drawsImage())
        SvgAsset::paint(painter, box, googleAsset, tint());
    else
        LucideIcon::paint(painter, box, Glyph::star, glyphSize, tint());
}

} // namespace solmek
