/*
 * Holds the application's light or dark mode and turns it into palettes, fonts, colours, shadows
 * and box decorations. A mode change ends in install(), which records the new mode, pushes fonts
 * and palettes to QApplication and then emits ThemeNotifier::themeChanged, so listeners already
 * read the new state. Themed tokens are computed on each call through isDark(), which asks the
 * widget chain first and the shared g_dark last. In system mode a watcher on qApp feeds platform
 * changes back into the same path. The contrast helpers work on flattened, opaque colours and move
 * only lightness, so a tone keeps its hue while becoming readable.
 */
#include "theme/app_theme.h"

#include "theme/app_fonts.h"
#include "theme/app_style.h"
#include "theme/mode_following_palette.h"
#include "theme/shadow_painter.h"
#include "theme/styles/component_styles.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSettings>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace solmek {
namespace {

// Written only by install(); isDark() falls back to it when no widget in the chain decides for
// itself.
bool g_dark = false;
// Set by the apply functions before install() runs. The watcher outlives a switch to a fixed mode,
// so this flag is what keeps it from reacting then.
bool g_followSystem = false;
std::optional<bool> g_platformDark; // the platform palette's brightness, read before ours is set

inline QColor rgba(QRgb value) { return QColor::fromRgba(value); }

inline QColor pick(const QWidget *context, QRgb light, QRgb dark)
{
    return rgba(AppTheme::isDark(context) ? dark : light);
}

// HSL lightness runs from 0 to 255, so 128 splits it in half: the dark window 1E1E1E gives 30, the
// light one F5F1E8 gives 238.
bool paletteIsDark(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
}

// The first reading sticks. It has to happen before the first QApplication::setPalette, because
// afterwards the application palette is our own and would only report the mode we chose. Without
// an application nothing is stored, so a later call can still take the reading.
void rememberPlatformPalette()
{
    if (!g_platformDark && qApp)
        g_platformDark = paletteIsDark(QGuiApplication::palette());
}

// Re-applies the system's mode when the platform tells us its theme changed.
class SystemThemeWatcher : public QObject {
public:
    static SystemThemeWatcher *instance()
    {
        // The watcher is a child of qApp and dies with it; QPointer then turns null, so a later
        // application object would get a fresh watcher instead of a dangling pointer. With no
        // application the result is null.
        static QPointer<SystemThemeWatcher> watcher;
        if (!watcher && qApp) {
            watcher = new SystemThemeWatcher();
            watcher->setParent(qApp);
            qApp->installEventFilter(watcher);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
            // The watcher is the context object, so the connection ends when it is destroyed. The
            // flag is read when the signal arrives, not when connecting.
            QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, watcher, [] {
                if (g_followSystem)
                    AppTheme::applySystemMode();
            });
#endif
        }
        return watcher;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on qApp sees the events of every object in the main thread, so the target is
        // checked too; otherwise one theme change could be handled once per receiving widget.
        if (event->type() == QEvent::ThemeChange && watched == qApp && g_followSystem) {
            // Comparing with the mode in effect avoids a reinstall when the platform theme changed
            // in some other way. The call is queued because install() replaces palettes and fonts,
            // which sends further change events; it runs after the current event has been
            // delivered.
            const bool dark = AppTheme::systemPrefersDark();
            if (dark != g_dark)
                QMetaObject::invokeMethod(
                    qApp, [] { AppTheme::applySystemMode(); }, Qt::QueuedConnection);
        }
        // The event is only observed; returning true would keep it from qApp.
        return false;
    }
};

// Order matters here: the platform palette is read before ours replaces it, fonts are loaded
// before a font is built from them, and g_dark is set before any token is read. Without an
// application only the mode is recorded and the signal sent.
void install(bool dark)
{
    rememberPlatformPalette();
    AppFonts::ensureLoaded();
    const bool changed = dark != g_dark;
    // Must precede ComponentStyles::forWidget() below, which is read without a context widget and
    // so depends on the application's mode.
    g_dark = dark;
    if (qApp) {
        AppStyle::ensureInstalled();
        QFont font = AppTheme::bodyMedium().font();
        QApplication::setFont(font);
        QApplication::setPalette(AppTheme::palette(dark));
        // After the application-wide ones, which clear these. Read with no context: the mode
        // being installed is the application's.
        const ComponentStyles components = ComponentStyles::forWidget();
        QApplication::setFont(components.elevatedButton.label.font(), "QPushButton");
        QApplication::setFont(components.popupMenu.item.font(), "QMenu");
        // Dialogs start from the full palette of the mode and differ only in the window colour,
        // and only when the component styles define a dialog. The Disabled group keeps the general
        // window colour.
        QPalette dialog = AppTheme::palette(dark);
        if (components.dialog) {
            for (auto group : {QPalette::Active, QPalette::Inactive})
                dialog.setColor(group, QPalette::Window, components.dialog->background);
        }
        QApplication::setPalette(dialog, "QDialog");
        AppStyle::refreshCalendars();
    }
    Q_UNUSED(changed);
    // Sent last, so a slot that re-reads tokens, the application font or the palette gets the new
    // values.
    Q_EMIT ThemeNotifier::instance()->themeChanged(dark);
}

} // namespace

QColor withAlpha(const QColor &color, qreal alpha)
{
    // Alpha is clamped because callers compute it, as subtleOverlay() does by adding 0.03. Any
    // alpha already in the colour is lost: 0x30FFFFFF at 0.3 becomes white at 0.3.
    QColor c = color;
    c.setAlphaF(float(std::clamp<qreal>(alpha, 0.0, 1.0)));
    return c;
}

QColor blendOver(const QColor &top, const QColor &under)
{
    // Each channel is t * a + u * (1 - a), and the result is opaque. Black at 0.12 over white
    // gives 0.88 per channel, about 224 of 255.
    const qreal a = top.alphaF();
    const auto mix = [a](qreal t, qreal u) { return t * a + u * (1 - a); };
    return QColor::fromRgbF(float(mix(top.redF(), under.redF())), float(mix(top.greenF(), under.greenF())),
                            float(mix(top.blueF(), under.blueF())));
}

// Channels are made linear before weighting, since sRGB values are not proportional to light.
// Alpha is ignored, so translucent colours must go through blendOver() first. The lighter one is
// always the numerator, which makes the argument order irrelevant: black and white give 1.05 /
// 0.05 = 21, equal colours give 1.
qreal contrastRatio(const QColor &a, const QColor &b)
{
    const auto channel = [](qreal c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto luminance = [&](const QColor &c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// QFont has no line height, so lineHeight is not carried over; whoever lays out the text has to
// use lineHeightPx().
QFont TextStyle::font() const
{
    QFont f;
    f.setFamilies(AppTheme::textFamilies());
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont TextStyle::applyTo(QFont base) const
{
    base.setPixelSize(pixelSize);
    base.setWeight(QFont::Weight(weight));
    base.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return base;
}

ThemeNotifier *ThemeNotifier::instance()
{
    // Allocated on first use and not deleted, so it stays valid for objects that are torn down
    // late, during static destruction.
    static ThemeNotifier *notifier = new ThemeNotifier();
    return notifier;
}

// ---- Mode ---------------------------------------------------------------------------------

bool AppTheme::isDark(const QWidget *context)
{
    // A subtree whose palette sets its own window colour decides for itself; everything
    // else follows the application's mode (widget palettes only catch up with an
    // application palette change once the event loop runs).
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        // The nearest widget with its own window colour wins. Widgets carrying the
        // kWindowFollowsModeProperty flag are passed over, because their window colour follows the
        // mode and may still be the previous one; the walk then goes on to their parent.
        if (w->testAttribute(Qt::WA_SetPalette) && w->palette().isBrushSet(QPalette::Active, QPalette::Window) &&
            !w->property(kWindowFollowsModeProperty).toBool())
            return paletteIsDark(w->palette());
        // Stops at the window itself, so a dialog does not take the mode of a dark subtree it was
        // opened from.
        if (w->isWindow())
            break;
    }
    return g_dark;
}

void AppTheme::applyDarkMode(bool dark)
{
    // Cleared before installing, so platform changes no longer override the explicit choice.
    g_followSystem = false;
    install(dark);
}

void AppTheme::applySystemMode()
{
    g_followSystem = true;
    // Created on the first switch to system mode; later calls find the existing one.
    SystemThemeWatcher::instance();
    install(systemPrefersDark());
}

void AppTheme::applyModeName(const QString &mode)
{
    // The comparison is case-sensitive: "Dark" or an empty string ends up in system mode.
    if (mode == QLatin1String("light"))
        applyDarkMode(false);
    else if (mode == QLatin1String("dark"))
        applyDarkMode(true);
    else
        applySystemMode();
}

bool AppTheme::systemPrefersDark()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // An unknown scheme counts as light.
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
#elif defined(Q_OS_WIN)
    QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // The value is 1 for light and 0 for dark; when it is absent the default of 1 means light.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
#else
    // Covers a call made before the first install(). With no reading available the answer is
    // light.
    rememberPlatformPalette();
    return g_platformDark.value_or(false);
#endif
}

QPalette AppTheme::palette(bool dark)
{
    // Chooses by the argument rather than through isDark(), so the palette of a mode not in effect
    // can be built too. The colours below repeat the values of bg, txtPrimary, txtTertiary,
    // bgCard, bgSecondary and the bdr tokens; change both places together, or native and painted
    // widgets will drift apart.
    auto c = [dark](QRgb light, QRgb darkValue) { return rgba(dark ? darkValue : light); };
    const QColor window = c(0xFFF5F1E8, 0xFF1E1E1E);
    const QColor text = c(0xFF1A1A1A, 0xFFB8B8B8);
    const QColor secondaryText = c(0xFF555B64, 0xFFA3A3A3);
    const QColor tertiaryText = c(0xFF636A74, 0xFFA3A3A3);
    const QColor card = c(0xFFFAF8F4, 0xFF2D2D2D);
    const QColor input = c(0xFFF3F0EA, 0xFF282828);
    const QColor borderLight = c(0xFFEAE7E2, 0xFF3C3C3C);
    const QColor borderMedium = c(0xFFDCD8D0, 0xFF4A4A4A);
    const QColor borderStrong = c(0xFFB8B0A4, 0xFF505050);

    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor fg = disabled ? tertiaryText : text;
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, fg);
        p.setColor(group, QPalette::Base, card);
        p.setColor(group, QPalette::AlternateBase, input);
        p.setColor(group, QPalette::Text, fg);
        p.setColor(group, QPalette::PlaceholderText, tertiaryText);
        p.setColor(group, QPalette::Button, input);
        p.setColor(group, QPalette::ButtonText, fg);
        p.setColor(group, QPalette::BrightText, rgba(dark ? 0xFF000000 : 0xFFFFFFFF));
        p.setColor(group, QPalette::ToolTipBase, card);
        p.setColor(group, QPalette::ToolTipText, text);
        // A selection in a disabled widget loses the primary colour and falls back to a border
        // grey.
        p.setColor(group, QPalette::Highlight, disabled ? borderStrong : schemePrimary());
        p.setColor(group, QPalette::HighlightedText, onPrimary());
        p.setColor(group, QPalette::Link, c(0xFF0078D4, 0xFF4DA3E8));
        p.setColor(group, QPalette::LinkVisited, schemeSecondary());
        p.setColor(group, QPalette::Light, card);
        p.setColor(group, QPalette::Midlight, borderLight);
        p.setColor(group, QPalette::Mid, borderMedium);
        p.setColor(group, QPalette::Dark, borderStrong);
        p.setColor(group, QPalette::Shadow, rgba(dark ? 0xFF000000 : 0xFF7D8590));
        Q_UNUSED(secondaryText);
    }
    return p;
}

QBrush AppTheme::accentGradient(const QRectF &rect)
{
    // Its stops deepened just enough for the white label on it to read at 4.5:1.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    constexpr qreal kLabel = 4.6; // 4.5:1 with room for the label's antialiasing
    // The stop plays the ink and the white label the fill, which works because the ratio is
    // symmetric. White measures about 3.2 on accent and 4.56 on accentDeep, both under 4.6, so
    // each stop is darkened. The brush uses the coordinates of `rect` and has to be rebuilt when
    // that moves.
    gradient.setColorAt(0, readableOn(accent(), onAccent(), kLabel));
    gradient.setColorAt(1, readableOn(accentDeep(), onAccent(), kLabel));
    return QBrush(gradient);
}

QColor AppTheme::blackAt(qreal alpha) { return withAlpha(Qt::black, alpha); }
QColor AppTheme::spinnerTrack() { return withAlpha(rgba(0xFFE0E0E0), 0.1); }

// ---- Colour scheme ---------------------------------------------------------------------------

QColor AppTheme::schemeSurface(const QWidget *x) { return pick(x, 0xFFF5F1E8, 0xFF1E1E1E); }
QColor AppTheme::schemeOnSurface(const QWidget *x) { return pick(x, 0xFF1A1A1A, 0xFFB8B8B8); }
QColor AppTheme::schemeBackground(const QWidget *x) { return pick(x, 0xFFFFFFFF, 0xFF121212); }
QColor AppTheme::schemeOnBackground(const QWidget *x) { return pick(x, 0xFF000000, 0xFFFFFFFF); }
QColor AppTheme::schemeOnSecondary(const QWidget *) { return rgba(0xFF000000); }
QColor AppTheme::schemeOnError(const QWidget *x) { return pick(x, 0xFFFFFFFF, 0xFF000000); }

// ---- Themed colour tokens ----------------------------------------------------------------------

QColor AppTheme::txtPrimary(const QWidget *x) { return pick(x, 0xFF1A1A1A, 0xFFB8B8B8); }
// Secondary (dark) and tertiary text read at 4.5:1 on every kit surface, their own 10 % badge
// tint included; the dark pair meets there.
QColor AppTheme::txtSecondary(const QWidget *x) { return pick(x, 0xFF555B64, 0xFFA3A3A3); }
QColor AppTheme::txtTertiary(const QWidget *x) { return pick(x, 0xFF636A74, 0xFFA3A3A3); }
QColor AppTheme::txtMuted(const QWidget *x) { return pick(x, 0xFFD1D5DB, 0xFF5A5A5A); }
QColor AppTheme::warmTextNearBlackClr(const QWidget *x) { return pick(x, 0xFF2D2923, 0xFFB8B8B8); }
// Body and muted text of the chat cards read at 4.5:1 on the warm and dark card fills.
QColor AppTheme::warmTextBodyClr(const QWidget *x) { return pick(x, 0xFF5C564E, 0xFFA3A3A3); }
QColor AppTheme::warmTextMutedClr(const QWidget *x) { return pick(x, 0xFF706861, 0xFF949494); }
QColor AppTheme::bg(const QWidget *x) { return pick(x, 0xFFF5F1E8, 0xFF1E1E1E); }
QColor AppTheme::bgCard(const QWidget *x) { return pick(x, 0xFFFAF8F4, 0xFF2D2D2D); }
QColor AppTheme::bgSecondary(const QWidget *x) { return pick(x, 0xFFF3F0EA, 0xFF282828); }
QColor AppTheme::bgTertiary(const QWidget *x) { return pick(x, 0xFFEDE9E0, 0xFF353535); }
QColor AppTheme::warmSurfaceClr(const QWidget *x) { return pick(x, 0xFFFCFAF8, 0xFF2D2D2D); }
QColor AppTheme::warmSurfaceMutedClr(const QWidget *x) { return pick(x, 0xFFFAF7F4, 0xFF282828); }
QColor AppTheme::panelSurface(const QWidget *x) { return pick(x, 0xFFE9E3D6, 0xFF2D2D2D); }
QColor AppTheme::sidebarBackground(const QWidget *x) { return pick(x, 0xFFF0ECE3, 0xFF181818); }
QColor AppTheme::chatBubbleUser(const QWidget *x) { return pick(x, 0xFFE8E2D2, 0xFF333333); }
QColor AppTheme::documentCanvas(const QWidget *x) { return pick(x, 0xFFFFFFFF, 0xFF1F1F1F); }
QColor AppTheme::shimmerBg(const QWidget *x) { return pick(x, 0xFFF5F5F2, 0xFF222222); }
QColor AppTheme::shimmerHl(const QWidget *x) { return pick(x, 0xFFFFFFFF, 0xFF363636); }
QColor AppTheme::bdrNeutral(const QWidget *x) { return pick(x, 0x20000000, 0x30FFFFFF); }
QColor AppTheme::bdrHairline(const QWidget *x) { return withAlpha(bdrNeutral(x), 0.3); }
QColor AppTheme::bdrLight(const QWidget *x) { return pick(x, 0xFFEAE7E2, 0xFF3C3C3C); }
QColor AppTheme::bdrMedium(const QWidget *x) { return pick(x, 0xFFDCD8D0, 0xFF4A4A4A); }
QColor AppTheme::bdrStrong(const QWidget *x) { return pick(x, 0xFFB8B0A4, 0xFF505050); }
QColor AppTheme::warmBorderSubtleClr(const QWidget *x) { return pick(x, 0xFFE8E2DA, 0xFF3C3C3C); }
QColor AppTheme::sidebarBorderColor(const QWidget *x) { return pick(x, 0xFFE4DFD5, 0xFF3C3C3C); }
QColor AppTheme::dividerClr(const QWidget *x) { return pick(x, 0x1A111827, 0xFF333333); }
QColor AppTheme::documentGridLine(const QWidget *x) { return pick(x, 0xFFE5E5E5, 0xFF333333); }
QColor AppTheme::successClr(const QWidget *x) { return pick(x, 0xFF0F7B0F, 0xFF34A853); }
QColor AppTheme::successBg(const QWidget *x) { return pick(x, 0xFFE1F5E1, 0xFF1A2E1A); }
QColor AppTheme::warningClr(const QWidget *x) { return pick(x, 0xFFBA5500, 0xFFE8A33D); } // 4.5:1 on cards
QColor AppTheme::warningBg(const QWidget *x) { return pick(x, 0xFFFFF4E1, 0xFF2E2518); }
QColor AppTheme::infoClr(const QWidget *x) { return pick(x, 0xFF0078D4, 0xFF4DA3E8); }
QColor AppTheme::infoBg(const QWidget *x) { return pick(x, 0xFFE1F5FE, 0xFF1A2230); }
QColor AppTheme::errorBg(const QWidget *x) { return pick(x, 0xFFFFE7E8, 0xFF2E1A1A); }
QColor AppTheme::hitlCardBg(const QWidget *x) { return pick(x, 0xFFFDF6F0, 0xFF2A2420); }
// The approval card's header is text: on its fill and on a plain card it reads at 4.5:1.
QColor AppTheme::hitlHeaderColor(const QWidget *x)
{
    // In dark mode the translucent accent is flattened over the card first, since contrastRatio()
    // ignores alpha.
    QColor header = isDark(x) ? blendOver(withAlpha(accent(), 0.85), hitlCardBg(x)) : accentHeader();
    // The second pass starts from the result of the first. Both fills are light in light mode and
    // dark in dark mode, so it can only push the same way and does not undo the contrast already
    // reached.
    for (const QColor &under : {hitlCardBg(x), bgCard(x)})
        header = readableOn(header, under);
    return header;
}
QColor AppTheme::hitlBorderColor(const QWidget *x) { return withAlpha(accent(), isDark(x) ? 0.25 : 0.35); }
QColor AppTheme::hitlSeparatorColor(const QWidget *x) { return withAlpha(accent(), isDark(x) ? 0.12 : 0.18); }
QColor AppTheme::authHaloFirst(const QWidget *x)
{
    return withAlpha(pick(x, 0xFFD4C4A8, 0xFF3A3530), isDark(x) ? 0.15 : 0.25);
}
QColor AppTheme::authHaloSecond(const QWidget *x)
{
    return withAlpha(pick(x, 0xFFCABFA5, 0xFF35302A), isDark(x) ? 0.12 : 0.20);
}
QColor AppTheme::authDots(const QWidget *x)
{
    return withAlpha(pick(x, 0xFFCCC0A8, 0xFFFFFFFF), isDark(x) ? 0.05 : 0.18);
}
QColor AppTheme::authLines(const QWidget *x)
{
    return withAlpha(pick(x, 0xFFCBBFA4, 0xFFFFFFFF), isDark(x) ? 0.03 : 0.12);
}

// ---- Colour helpers ------------------------------------------------------------------------------

QColor AppTheme::accentAdapted(const QColor &color, const QWidget *x)
{
    // Example in dark mode: accent D97548 has saturation 0.66 and lightness 0.57, which become
    // about 0.52 and 0.72. The cap of 0.9 keeps pale colours from washing out to white. A grey
    // reports hue -1, which fromHslF accepts back.
    if (!isDark(x))
        return color;
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    s = std::clamp(s * 0.8f, 0.0f, 1.0f);
    l = std::clamp(l + 0.15f, 0.0f, 0.9f);
    return QColor::fromHslF(h, s, l, a);
}

QColor AppTheme::accentText(const QColor &color, qreal alpha, const QWidget *x)
{
    // Alpha comes last because it replaces whatever the adapted colour carried.
    return withAlpha(accentAdapted(color, x), alpha);
}

QColor AppTheme::accentBgTint(const QColor &color, const QWidget *x)
{
    return withAlpha(accentAdapted(color, x), isDark(x) ? 0.15 : 0.12);
}

QColor AppTheme::subtleOverlay(qreal alpha, const QWidget *x)
{
    return isDark(x) ? withAlpha(Qt::white, alpha + 0.03) : withAlpha(Qt::black, alpha);
}

QColor AppTheme::avatarFg(const QWidget *x) { return isDark(x) ? QColor(Qt::white) : accentText(accent(), 1.0, x); }
QColor AppTheme::avatarBg(const QWidget *x)
{
    return isDark(x) ? withAlpha(Qt::white, 0.12) : accentBgTint(accent(), x);
}

QColor AppTheme::toneText(const QColor &tone, const QWidget *x)
{
    constexpr qreal kTextContrast = 4.5;
    const bool dark = isDark(x);
    // Opaque first, so a translucent tone is measured as the solid text colour it will be.
    const QColor opaque = withAlpha(tone, 1.0);
    // The last two are the tone's own 12 % tint, flattened over card and page. They are built from
    // the original tone and stay fixed while the text colour moves in the loop below.
    const QColor surfaces[] = {bg(x),
                               bgCard(x),
                               bgSecondary(x),
                               sidebarBackground(x),
                               blendOver(withAlpha(opaque, 0.12), bgCard(x)),
                               blendOver(withAlpha(opaque, 0.12), bg(x))};
    const auto readable = [&](const QColor &c) {
        for (const QColor &surface : surfaces) {
            if (contrastRatio(c, surface) < kTextContrast)
                return false;
        }
        return true;
    };
    // Rounded to 8-bit channels throughout: the colour a pen gets, and the one measured.
    QColor color = QColor::fromRgba(accentAdapted(opaque, x).rgba());
    // Hue and saturation are taken once and reused for each step, so 8-bit rounding does not build
    // up into a hue shift.
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    // Lightness steps of 1 %: at most a hundred tries, and the first that reads is the closest.
    for (int step = 0; step <= 100 && !readable(color); ++step) {
        // Once lightness reaches 0 or 1 the colour stays black or white, and the step limit ends
        // the loop. If nothing passes on every surface, that last colour is returned.
        l = std::clamp(l + (dark ? 0.01f : -0.01f), 0.0f, 1.0f);
        color = QColor::fromRgba(QColor::fromHslF(h, s, l, 1.0f).rgba());
    }
    return color;
}

// Both colours are treated as opaque, and ink that already reads is returned without touching its
// lightness.
QColor AppTheme::readableOn(const QColor &ink, const QColor &under, qreal ratio)
{
    const QColor fill = withAlpha(under, 1.0);
    QColor color = QColor::fromRgba(withAlpha(ink, 1.0).rgba());
    if (contrastRatio(color, fill) >= ratio)
        return color;
    float h = 0, s = 0, l = 0, a = 0;
    color.getHslF(&h, &s, &l, &a);
    const float start = l;
    // The direction away from the fill first; lightness steps of 1 %, the first that reads wins.
    const bool lighterFirst = contrastRatio(Qt::white, fill) >= contrastRatio(Qt::black, fill);
    // Both directions begin again at the original lightness, so the second one is not affected by
    // where the first ended.
    for (const float step : {lighterFirst ? 0.01f : -0.01f, lighterFirst ? -0.01f : 0.01f}) {
        for (l = start; l >= 0.0f && l <= 1.0f; l += step) {
            color = QColor::fromRgba(QColor::fromHslF(h, s, std::clamp(l, 0.0f, 1.0f), 1.0f).rgba());
            if (contrastRatio(color, fill) >= ratio)
                return color;
        }
    }
    // Reached when neither direction meets the ratio; the end with the higher contrast is
    // returned. The contrasts of white and black against one fill multiply to 21, so the better
    // one is at least 4.58: the default 4.5 is met on any fill, a higher ratio may not be.
    return lighterFirst ? QColor(Qt::white) : QColor(Qt::black);
}

QColor AppTheme::focusRing(const QWidget *x) { return isDark(x) ? rgba(0xFF8C98E0) : schemePrimary(); }

void AppTheme::paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius, const QWidget *context)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(focusRing(context), focusRingWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so a ring 2 wide moves in by 1 to stay inside `rect` and not
    // be clipped at the widget's edge.
    const qreal inset = focusRingWidth / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

// ---- Shadows and decorations ------------------------------------------------------------------------

ShadowList AppTheme::shadowThemedLight()
{
    // Each entry is colour, offset, blur, spread. The negative spreads shrink the wide shadows, so
    // they show mostly below the box rather than at its sides.
    return {{rgba(0x03000000), {0, 1}, 4, 0}, {rgba(0x04000000), {0, 4}, 16, -2}, {rgba(0x02000000), {0, 10}, 32, -4}};
}

ShadowList AppTheme::shadowThemed(const QWidget *x) { return isDark(x) ? ShadowList{} : shadowThemedLight(); }

ShadowList AppTheme::shadowThemedMd(const QWidget *x)
{
    // Unlike shadowThemed(), this keeps one stronger shadow in dark mode.
    if (isDark(x))
        return {{rgba(0x20000000), {0, 2}, 8, 0}};
    return {
        {rgba(0x06000000), {0, 2}, 8, -2}, {rgba(0x08000000), {0, 10}, 28, -4}, {rgba(0x04000000), {0, 20}, 48, -8}};
}

BoxDecoration AppTheme::cleanCardDecorationThemed(const QWidget *x, std::optional<QColor> backgroundColor,
                                                  std::optional<QColor> borderColor, qreal borderRadius,
                                                  std::optional<ShadowList> shadow)
{
    BoxDecoration d;
    d.fill = backgroundColor.value_or(bgCard(x));
    d.borderColor = borderColor.value_or(withAlpha(rgba(isDark(x) ? 0x30FFFFFF : 0x20000000), 0.3));
    d.borderWidth = 0.5;
    d.setRadius(borderRadius);
    // An absent list means the mode's default, while an empty list passed in means no shadow at
    // all.
    d.shadows = shadow.value_or(isDark(x) ? ShadowList{} : shadowThemedLight());
    return d;
}

BoxDecoration AppTheme::cleanCardDecoration()
{
    // Fixed colours, the same in both modes: the green of toneSuccess at about 4 % for the fill
    // and 12 % for the border. What lies underneath shows through.
    BoxDecoration d;
    d.fill = rgba(0x0A2D8B3D);
    d.borderColor = rgba(0x1F2D8B3D);
    d.borderWidth = 0.5;
    d.setRadius(16);
    d.shadows = shadowThemedLight();
    return d;
}

BoxDecoration AppTheme::chipDecoration()
{
    BoxDecoration d;
    d.fill = rgba(0xFFF3F0EA);
    d.borderColor = rgba(0x0A000000);
    d.borderWidth = 0.5;
    d.setRadius(8);
    return d;
}

BoxDecoration AppTheme::bottomSheetDecorationThemed(const QWidget *x)
{
    BoxDecoration d;
    d.fill = bgCard(x);
    // The bottom corners keep radius 0, and the light shadow is offset by -4 so that it falls
    // upwards from the sheet's top edge.
    d.radiusTopLeft = d.radiusTopRight = 20;
    if (!isDark(x))
        d.shadows = {{rgba(0x0A000000), {0, -4}, 16, 0}};
    return d;
}

void AppTheme::paintDecoration(QPainter &painter, const QRectF &rect, const BoxDecoration &d)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // roundedPath() takes the corners clockwise from the top left, so bottom right comes before
    // bottom left, the reverse of the field order in BoxDecoration.
    const QPainterPath path =
        ShadowPainter::roundedPath(rect, d.radiusTopLeft, d.radiusTopRight, d.radiusBottomRight, d.radiusBottomLeft);
    // Shadows go first so the fill covers them; with a translucent fill they can show through.
    ShadowPainter::paint(painter, rect, d, d.shadows);
    painter.fillPath(path, d.fill);
    // The width is tested as well because a QPen of width 0 still draws a one-pixel line.
    if (d.borderColor && d.borderWidth > 0) {
        const qreal inset = d.borderWidth / 2;
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        // The border's centre line lies half a width inside the box, so its radii shrink by the
        // same amount to stay concentric with the fill: width 0.5 turns 16 into 15.75. Square
        // corners stop at 0.
        auto shrink = [inset](qreal r) { return std::max<qreal>(0, r - inset); };
        const QPainterPath border = ShadowPainter::roundedPath(inner, shrink(d.radiusTopLeft), shrink(d.radiusTopRight),
                                                               shrink(d.radiusBottomRight), shrink(d.radiusBottomLeft));
        painter.setPen(QPen(*d.borderColor, d.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(border);
    }
    painter.restore();
}

int AppTheme::shadowReach(const ShadowList &shadows) { return ShadowPainter::reach(shadows); }

QStringList AppTheme::textFamilies() { return {QStringLiteral("NeueHaasGrotesk"), AppFonts::fallbackFamily()}; }

} // namespace solmek
