#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

namespace solmek {

// Bundled fonts: Inter as the text fallback and the icon font mapped to "Lucide200".
class AppFonts {
public:
    AppFonts() = delete;

    // Registers the bundled fonts once; safe to call often. False when a font failed to load.
    static bool ensureLoaded();
    // The family that stands in for "NeueHaasGrotesk" when it is not installed.
    static QString fallbackFamily();
    static QString iconFamily();
};

// Glyph code points of the icon font used by the kit.
namespace Glyph {
constexpr char32_t check = 0xE06C;
constexpr char32_t trash2 = 0xE18E;
constexpr char32_t x = 0xE1B2;
constexpr char32_t info = 0xE0F9;
constexpr char32_t triangleAlert = 0xE193;
constexpr char32_t moreHorizontal = 0xE0B6;
constexpr char32_t arrowLeft = 0xE048;
} // namespace Glyph

// Paints or renders one glyph of the icon font.
class LucideIcon {
public:
    LucideIcon() = delete;

    static QFont font(int pixelSize);
    static QString text(char32_t codePoint);
    // Draws the glyph centred in `rect` at `pixelSize` in `color`.
    static void paint(QPainter &painter, const QRectF &rect, char32_t codePoint, int pixelSize, const QColor &color);
    static QPixmap pixmap(char32_t codePoint, int pixelSize, const QColor &color, qreal devicePixelRatio = 1.0);
    static QIcon icon(char32_t codePoint, int pixelSize, const QColor &color);
};

} // namespace solmek
