#pragma once

#include "theme/glyphs.h" // the icon font's code points by name: Glyph::check, glyphNamed("check")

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
    // Registers the fonts and loads the text and icon font engines, so that the first page's
    // labels find them ready; start-up runs it while it waits for the credential store.
    static void warmUp();
    // The family that stands in for "NeueHaasGrotesk" when it is not installed.
    static QString fallbackFamily();
    static QString iconFamily();
};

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
