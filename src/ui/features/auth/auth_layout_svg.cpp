/*
 * Hands both calls to SvgAsset with their arguments unchanged, so missing files and odd sizes are
 * dealt with there, not here.
 */
#include "features/auth/auth_layout_svg.h"

#include "kit/svg_asset.h"

namespace solmek {

QPixmap AuthLayoutSvg::render(const QString &asset, QSize size, std::optional<QColor> tint, qreal devicePixelRatio)
{
    return SvgAsset::render(asset, size, tint, devicePixelRatio);
}

QSize AuthLayoutSvg::sizeForHeight(const QString &asset, int height) { return SvgAsset::sizeForHeight(asset, height); }

} // namespace solmek
