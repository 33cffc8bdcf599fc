/*
 * Gathers the text styles, pixel sizes and colours that the strategy cards share, so that widgets
 * look them up here instead of repeating literals. Everything is static and the struct holds no
 * data of its own. Accent-based colours are derived from AppTheme on each call, and functions that
 * take a widget use it to resolve the theme's colours or its dark mode.
 */
#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QString>

namespace solmek {

// The type, sizes and fixed colours of the strategy draft cards, the draft sheet and the
// question and legacy interrupt cards of the chat.
struct StrategyCardStyle {
    static QColor accent() { return AppTheme::accent(); }
    static QColor accentDark() { return AppTheme::accentDeep(); }
    // The accents as text or a glyph: as they are in light mode, lightened in dark mode.
    static QColor accentInk(const QWidget *w) { return AppTheme::accentText(accentDark(), 1.0, w); }
    // Starts from the plain accent where accentInk starts from the deeper one. CadenceControl
    // draws its label with it.
    static QColor accentLabel(const QWidget *w) { return AppTheme::accentText(accent(), 1.0, w); }

    static TextStyle fallback() { return TextStyle{14, 300, 0, 1.4}; }
    static TextStyle ribbonTitle() { return TextStyle{13, 600, 0, 1.3}; }
    static TextStyle ribbonByline() { return TextStyle{11, 400, 0, 1.3}; }
    static TextStyle heroTitle() { return TextStyle{32, 700, -0.5, 1.15}; }
    static TextStyle intro() { return TextStyle{15, 400, 0, 1.5}; }
    static TextStyle sectionLabel() { return TextStyle{12, 700, 0.8, 1.3}; }
    static TextStyle subLabel() { return TextStyle{14, 600, 0, 1.3}; }
    static TextStyle whyLead() { return TextStyle{13, 700, 0, 1.5}; }
    static TextStyle whyText() { return TextStyle{13, 400, 0, 1.5}; }
    static TextStyle accountChip() { return TextStyle{13, 600, 0, 1.3}; }
    static TextStyle keywordChip() { return TextStyle{12, 600, 0, 1.3}; }
    static TextStyle cadenceProse() { return TextStyle{14, 400, 0, 1.6}; }
    static TextStyle bulletCadence() { return TextStyle{11, 700, 0.6, 1.3}; }
    static TextStyle bulletText() { return TextStyle{14, 400, 0, 1.5}; }
    static TextStyle narrative() { return TextStyle{14, 400, 0, 1.6}; }
    static TextStyle fieldLabel() { return TextStyle{14, 600, 0, 1.3}; }
    static TextStyle blockLabel() { return TextStyle{15, 700, 0, 1.3}; }
    static TextStyle routineName() { return TextStyle{14, 400, 0, 1.5}; }
    static TextStyle routineCadence() { return TextStyle{13, 400, 0, 1.5}; }
    static TextStyle streamLabel() { return TextStyle{14, 400, 0, 1.4}; }
    // CadenceControl both measures and paints its label with this style, so a change here resizes
    // the control as well.
    static TextStyle cadenceControl() { return TextStyle{13, 500, 0, 1.3}; }
    static TextStyle noteTitle() { return TextStyle{14, 500, 0, 1.3}; }
    static TextStyle pickerHeader() { return TextStyle{12, 600, 0.4, 1.3}; }
    static TextStyle interruptCaption() { return TextStyle{12, 600, 1.2, 1.3}; }

    static constexpr int cardRadius = 20;
    static constexpr int sidePadding = 28;
    static constexpr int verticalPadding = 24;
    static constexpr int badge = 32;
    static constexpr int badgeIcon = 16;
    static constexpr int sectionIcon = 16;
    static constexpr int markerIcon = 14;
    static constexpr int chipIcon = 14;
    static constexpr int blockSquare = 28;
    static constexpr int blockIcon = 15;
    static constexpr int blockRadius = 8;
    // Used for the space reserved in CadenceControl's size hint as well as for the drawn glyph;
    // the same holds for spinner.
    static constexpr int chevron = 12;
    static constexpr int spinner = 12;
    static constexpr int primaryHeight = 48;
    static constexpr int dividerSpace = 32;
    static constexpr int whyIndent = 4;
    static constexpr int bulletRadius = 8;
    // Milliseconds, passed to the toast that reports a failed cadence change.
    static constexpr int snackMs = 3000;
    static constexpr int titleLines = 3;

    // The badge pair mixes two accents: the plain one at 18% opacity and the deeper one at 6%.
    static QColor badgeTop() { return withAlpha(accent(), 0.18); }
    static QColor badgeBottom() { return withAlpha(accentDark(), 0.06); }
    static QColor divider(const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.10); }
    // Same base colour as divider but slightly stronger, 14% opacity against 10%.
    static QColor dividerV2(const QWidget *w) { return withAlpha(AppTheme::txtTertiary(w), 0.14); }
    // Fill and border share one accent and differ only in opacity, 7% against 18%, so both follow
    // a change of accent together.
    static QColor keywordFill() { return withAlpha(accent(), 0.07); }
    static QColor keywordBorder() { return withAlpha(accent(), 0.18); }
    // The translucent accent lets the background show through, so the result depends on the
    // surface below. The cadence row uses it for its stream glyph and its chevron.
    static QColor marker() { return withAlpha(accent(), 0.70); }
    static QColor blockFill() { return withAlpha(accent(), 0.12); }
    static QColor bulletHighlight() { return withAlpha(accent(), 0.06); }

    // The brand colour of a platform key; other keys take the secondary text colour.
    static QColor brand(const QString &platform, const QWidget *w)
    {
        // Keys are compared exactly and in lower case: "linkedin" matches, while "LinkedIn" falls
        // through to the secondary text colour. The leading FF in these values is the alpha byte,
        // meaning fully opaque.
        if (platform == u"linkedin")
            return QColor::fromRgba(0xFF0A66C2);
        // Both keys give one colour, and it is the only brand colour that depends on the theme:
        // near white in dark mode and near black in light mode, since either would vanish on a
        // background of its own tone.
        if (platform == u"twitter" || platform == u"x")
            return AppTheme::isDark(w) ? QColor::fromRgba(0xFFE7E9EA) : QColor::fromRgba(0xFF0F1419);
        if (platform == u"youtube")
            return QColor::fromRgba(0xFFCC0000);
        if (platform == u"facebook")
            return QColor::fromRgba(0xFF1877F2);
        if (platform == u"instagram")
            return QColor::fromRgba(0xFFC13584);
        if (platform == u"reddit")
            return QColor::fromRgba(0xFFFF4500);
        // Also reached for an empty key, so callers get a usable colour for any string.
        return AppTheme::txtSecondary(w);
    }
    static QString websiteIcon() { return QStringLiteral("assets/icons/website.svg"); }

    // The legacy approval card's "Decline" text.
    static QColor declineText(const QWidget *w)
    {
        // Dark mode follows the accent at 85% opacity, while the light mode colour is fixed and
        // stays the same if the accent changes.
        return AppTheme::isDark(w) ? withAlpha(accent(), 0.85) : QColor::fromRgba(0xFFBF5A28);
    }
};

} // namespace solmek
