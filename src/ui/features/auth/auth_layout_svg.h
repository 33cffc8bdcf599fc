#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace solmek {

// Vector assets of the signed-out pages, drawn at the size asked and optionally tinted. A PNG
// asset that the build does not carry is drawn from the SVG of the same name.
class AuthLayoutSvg {
public:
    AuthLayoutSvg() = delete;

    // `asset` is a resource path below ":/" ("assets/icons/x.svg"). A null pixmap when missing.
    static QPixmap render(const QString &asset, QSize size, std::optional<QColor> tint = std::nullopt,
                          qreal devicePixelRatio = 1.0);
    // Width for `height` keeping the asset's aspect ratio.
    static QSize sizeForHeight(const QString &asset, int height);
};

} // namespace solmek
