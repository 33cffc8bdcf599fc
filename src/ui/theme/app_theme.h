#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointF>

#include <optional>

class QPainter;
class QRectF;
class QWidget;

namespace solmek {

// One box shadow (normal blur style).
struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;

    bool operator==(const BoxShadow &other) const = default;
};
using ShadowList = QList<BoxShadow>;

// Fill, optional border, per-corner radii and shadows of a painted box.
struct BoxDecoration {
    QColor fill;
    std::optional<QColor> borderColor; // absent: no border at all
    qreal borderWidth = 0;
    qreal radiusTopLeft = 0;
    qreal radiusTopRight = 0;
    qreal radiusBottomLeft = 0;
    qreal radiusBottomRight = 0;
    ShadowList shadows;

    bool operator==(const BoxDecoration &other) const = default;
    void setRadius(qreal r) { radiusTopLeft = radiusTopRight = radiusBottomLeft = radiusBottomRight = r; }
};

// One role of the type scale. Colour is not part of it: elements set it from a token.
struct TextStyle {
    int pixelSize = 14;
    int weight = 400;        // CSS weight, 100..900
    qreal letterSpacing = 0; // logical pixels
    qreal lineHeight = 1.4;  // multiple of the size

    bool operator==(const TextStyle &other) const = default;
    TextStyle withWeight(int w) const
    {
        TextStyle s = *this;
        s.weight = w;
        return s;
    }
    TextStyle withSize(int px) const
    {
        TextStyle s = *this;
        s.pixelSize = px;
        return s;
    }
    TextStyle withLineHeight(qreal h) const
    {
        TextStyle s = *this;
        s.lineHeight = h;
        return s;
    }
    TextStyle withLetterSpacing(qreal px) const
    {
        TextStyle s = *this;
        s.letterSpacing = px;
        return s;
    }
    // The text family (with its fallback) at this size, weight and spacing.
    QFont font() const;
    // `base` (its family and hinting kept) at this size, weight and spacing: for a label that
    // keeps the font it inherits, or another family such as the fixed-width one.
    QFont applyTo(QFont base) const;
    // Distance between baselines of two lines, in pixels.
    qreal lineHeightPx() const { return pixelSize * lineHeight; }
};

// Tells painted widgets that the mode in effect changed; they re-read their tokens.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    static ThemeNotifier *instance();

Q_SIGNALS:
    void themeChanged(bool dark);

private:
    ThemeNotifier() = default;
};

// The application's look. Never instantiated: static tokens that read the mode in effect.
// Every themed token takes an optional context widget: when the widget or an ancestor has
// its own palette with a window colour, the mode is that colour's brightness (so a subtree
// with a dark palette reads dark tokens); otherwise it is the application's mode.
class AppTheme {
public:
    AppTheme() = delete;

    // ---- Mode --------------------------------------------------------------------------
    static bool isDark(const QWidget *context = nullptr);
    // Installs the light or dark palette and fonts application-wide and notifies.
    static void applyDarkMode(bool dark);
    // Follows the platform's colour scheme ("system" mode), now and when it changes.
    static void applySystemMode();
    // "light", "dark" or "system" (anything else is system).
    static void applyModeName(const QString &mode);
    static bool systemPrefersDark();
    // The palette derived from the tokens of one mode.
    static QPalette palette(bool dark);

    // ---- Fixed colours (same in both modes) ---------------------------------------------
    static QColor accent() { return QColor::fromRgba(0xFFD97548); }
    static QColor accentDeep() { return QColor::fromRgba(0xFFB85C2E); }
    static QColor accentHeader() { return QColor::fromRgba(0xFFBF5A28); }
    static QColor schemePrimary() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor onPrimary() { return QColor::fromRgba(0xFFF5F8FA); }
    static QColor schemeSecondary() { return QColor::fromRgba(0xFF6A3D94); }
    static QColor schemeError() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor disabledFill() { return QColor::fromRgba(0xFFCCCCCC); }
    static QColor toastSuccess() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor toastInfo() { return QColor::fromRgba(0xFF0078D4); }
    static QColor toastWarning() { return QColor::fromRgba(0xFFCA5D00); }
    static QColor toneSuccess() { return QColor::fromRgba(0xFF2D8B3D); }
    static QColor toneCritical() { return QColor::fromRgba(0xFFD9534F); }
    // A grey of its own, so a neutral chip is not taken for a warning one (the accent).
    static QColor toneNeutral() { return QColor::fromRgba(0xFF6B7280); }
    // Text and glyphs on the accent, the brand gradient, a selected fill or a picture.
    static QColor onAccent() { return QColor::fromRgba(0xFFFFFFFF); }
    // Black at `alpha` (0..1), alike in both modes: shadows, scrims, stripes, pressed fills.
    static QColor blackAt(qreal alpha);
    // The label of a disabled primary button on `disabledFill` (white there cannot be read).
    static QColor onDisabledFill() { return QColor::fromRgba(0xFF4D4D4D); }
    // The ring under a spinner's arc.
    static QColor spinnerTrack();
    // Linear top-left to bottom-right, accent to accent deep, over `rect`; both deepened as far
    // as the white label on it needs to read at 4.5:1.
    static QBrush accentGradient(const QRectF &rect);

    // ---- Colour scheme -------------------------------------------------------------------
    static QColor schemeSurface(const QWidget *context = nullptr);
    static QColor schemeOnSurface(const QWidget *context = nullptr);
    static QColor schemeBackground(const QWidget *context = nullptr);
    static QColor schemeOnBackground(const QWidget *context = nullptr);
    static QColor schemeOnSecondary(const QWidget *context = nullptr);
    static QColor schemeOnError(const QWidget *context = nullptr);

    // ---- Themed colour tokens ------------------------------------------------------------
    static QColor txtPrimary(const QWidget *context = nullptr);
    static QColor txtSecondary(const QWidget *context = nullptr);
    static QColor txtTertiary(const QWidget *context = nullptr);
    static QColor txtMuted(const QWidget *context = nullptr);
    static QColor warmTextNearBlackClr(const QWidget *context = nullptr);
    static QColor warmTextBodyClr(const QWidget *context = nullptr);
    static QColor warmTextMutedClr(const QWidget *context = nullptr);
    static QColor bg(const QWidget *context = nullptr);
    static QColor bgCard(const QWidget *context = nullptr);
    static QColor bgSecondary(const QWidget *context = nullptr);
    static QColor bgTertiary(const QWidget *context = nullptr);
    static QColor warmSurfaceClr(const QWidget *context = nullptr);
    static QColor warmSurfaceMutedClr(const QWidget *context = nullptr);
    static QColor panelSurface(const QWidget *context = nullptr);
    static QColor sidebarBackground(const QWidget *context = nullptr);
    static QColor chatBubbleUser(const QWidget *context = nullptr);
    static QColor documentCanvas(const QWidget *context = nullptr);
    static QColor shimmerBg(const QWidget *context = nullptr);
    static QColor shimmerHl(const QWidget *context = nullptr);
    static QColor bdrNeutral(const QWidget *context = nullptr);
    static QColor bdrHairline(const QWidget *context = nullptr);
    static QColor bdrLight(const QWidget *context = nullptr);
    static QColor bdrMedium(const QWidget *context = nullptr);
    static QColor bdrStrong(const QWidget *context = nullptr);
    static QColor warmBorderSubtleClr(const QWidget *context = nullptr);
    static QColor sidebarBorderColor(const QWidget *context = nullptr);
    static QColor dividerClr(const QWidget *context = nullptr);
    static QColor documentGridLine(const QWidget *context = nullptr);
    static QColor successClr(const QWidget *context = nullptr);
    static QColor successBg(const QWidget *context = nullptr);
    static QColor warningClr(const QWidget *context = nullptr);
    static QColor warningBg(const QWidget *context = nullptr);
    static QColor infoClr(const QWidget *context = nullptr);
    static QColor infoBg(const QWidget *context = nullptr);
    static QColor errorBg(const QWidget *context = nullptr);
    static QColor hitlCardBg(const QWidget *context = nullptr);
    static QColor hitlHeaderColor(const QWidget *context = nullptr);
    static QColor hitlBorderColor(const QWidget *context = nullptr);
    static QColor hitlSeparatorColor(const QWidget *context = nullptr);
    // The backdrop of the signed-out pages, each already at its opacity.
    static QColor authHaloFirst(const QWidget *context = nullptr);
    static QColor authHaloSecond(const QWidget *context = nullptr);
    static QColor authDots(const QWidget *context = nullptr);
    static QColor authLines(const QWidget *context = nullptr);

    // ---- Colour helpers -------------------------------------------------------------------
    // Light: unchanged. Dark: HSL saturation × 0.8 (0..1), lightness + 0.15 (0..0.9).
    static QColor accentAdapted(const QColor &color, const QWidget *context = nullptr);
    static QColor accentText(const QColor &color, qreal alpha = 1.0, const QWidget *context = nullptr);
    static QColor accentBgTint(const QColor &color, const QWidget *context = nullptr);
    // Hover/press overlay: black at alpha (light), white at alpha + 0.03 (dark).
    static QColor subtleOverlay(qreal alpha, const QWidget *context = nullptr);
    static QColor avatarFg(const QWidget *context = nullptr);
    static QColor avatarBg(const QWidget *context = nullptr);
    // A fixed colour (a tone, a toast variant, the accent, the scheme's indigo) used as text or a
    // glyph on the kit's surfaces: adapted in dark mode, then darkened (light) or lightened (dark)
    // just enough to read at 4.5:1 on the page, card, input and sidebar fills and on its own
    // 12 % tint over a card. Fills and borders keep the fixed colour.
    static QColor toneText(const QColor &tone, const QWidget *context = nullptr);
    // `ink` with its lightness moved away from `under` just enough to read at `ratio` there
    // (lighter over a dark fill, darker over a light one; the other way when that end cannot
    // reach it); unchanged when it reads already. For glyphs on a fill of their own.
    static QColor readableOn(const QColor &ink, const QColor &under, qreal ratio = 4.5);

    // ---- Shadows and decorations ---------------------------------------------------------
    static ShadowList shadowThemed(const QWidget *context = nullptr);
    static ShadowList shadowThemedMd(const QWidget *context = nullptr);
    static ShadowList shadowThemedLight(); // the light list of shadowThemed, in any mode
    static BoxDecoration cleanCardDecorationThemed(const QWidget *context = nullptr,
                                                   std::optional<QColor> backgroundColor = std::nullopt,
                                                   std::optional<QColor> borderColor = std::nullopt,
                                                   qreal borderRadius = 16,
                                                   std::optional<ShadowList> shadow = std::nullopt);
    static BoxDecoration cleanCardDecoration();
    static BoxDecoration chipDecoration();
    static BoxDecoration bottomSheetDecorationThemed(const QWidget *context = nullptr);
    // Paints shadows, fill and border of `decoration` for the box `rect` (shadows may reach
    // outside `rect`: leave room around it).
    static void paintDecoration(QPainter &painter, const QRectF &rect, const BoxDecoration &decoration);
    // How far the shadows of a list reach beyond their box.
    static int shadowReach(const ShadowList &shadows);

    // ---- Type scale ------------------------------------------------------------------------
    static QStringList textFamilies(); // "NeueHaasGrotesk", then the bundled fallback
    static QString iconFamily() { return QStringLiteral("Lucide200"); }
    static TextStyle displayLarge() { return {38, 700, -0.2, 1.2}; }
    static TextStyle displayMedium() { return {30, 700, 0.0, 1.25}; }
    static TextStyle displaySmall() { return {26, 600, 0.1, 1.3}; }
    static TextStyle headlineLarge() { return {22, 600, 0.1, 1.4}; }
    static TextStyle headlineMedium() { return {20, 600, 0.15, 1.4}; }
    static TextStyle headlineSmall() { return {18, 600, 0.2, 1.4}; }
    static TextStyle bodyLarge() { return {17, 400, 0.2, 1.6}; }
    static TextStyle bodyMedium() { return {16, 400, 0.2, 1.55}; }
    static TextStyle bodySmall() { return {14, 300, 0.25, 1.4}; }
    static TextStyle labelLarge() { return {16, 500, 0.2, 1.4}; }
    static TextStyle labelMedium() { return {14, 400, 0.2, 1.4}; }
    static TextStyle labelSmall() { return {12, 300, 0.6, 1.4}; }
    static TextStyle sectionCaption() { return {12, 600, 0.6, 1.3}; }
    // The label roles at the weight that leads: names, titles, the main action, badges.
    static TextStyle labelMediumStrong() { return labelMedium().withWeight(600); }
    static TextStyle labelSmallStrong() { return labelSmall().withWeight(600); }
    // The colour token of a role of the scale, as the theme fixes it.
    static QColor displayColor(const QWidget *context = nullptr) { return txtPrimary(context); }
    static QColor bodyColor(const QWidget *context = nullptr) { return txtPrimary(context); }

    // ---- Spacing, radii, focus ---------------------------------------------------------------
    static constexpr int space2 = 2;
    static constexpr int space4 = 4;
    static constexpr int space6 = 6;
    static constexpr int space8 = 8;
    static constexpr int space12 = 12;
    static constexpr int space16 = 16;
    static constexpr int space20 = 20;
    static constexpr int space24 = 24;
    static constexpr int radiusSmall = 4;
    static constexpr int radiusControl = 6;
    static constexpr int radiusMenu = 8;
    static constexpr int radiusPicker = 12;
    static constexpr int radiusCard = 16;
    static constexpr int radiusSheet = 20;
    static constexpr int narrowBreakpoint = 600;
    // Height of a full-width form button.
    static constexpr int formButtonHeight = 48;
    // Keyboard focus ring of painted controls.
    static QColor focusRing(const QWidget *context = nullptr);
    static constexpr qreal focusRingWidth = 2;
    static void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius, const QWidget *context = nullptr);
};

// A colour with its alpha replaced (never multiplied) by `alpha` (0..1).
QColor withAlpha(const QColor &color, qreal alpha);
// `top` (with its alpha) painted over the opaque `under`: the colour the eye gets.
QColor blendOver(const QColor &top, const QColor &under);
// The contrast ratio of two opaque colours, 1 to 21 (relative luminance of sRGB, as WCAG counts it).
qreal contrastRatio(const QColor &a, const QColor &b);

} // namespace solmek
