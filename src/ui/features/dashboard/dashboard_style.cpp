/*
 * Supplies the dashboard's colours and text styles, partly from AppTheme and partly as fixed ARGB
 * values. The colours are static functions that need no instance, while forWidget fills an
 * instance with the text styles. Several functions map the same tones to different palettes, so a
 * tone's colour depends on where it is shown. Nothing is cached: a caller that keeps a result has
 * to ask again to pick up a changed theme.
 */
#include "features/dashboard/dashboard_style.h"

namespace solmek {

// Only the neutral tone reads the context.
QColor DashboardStyle::toneColor(PreviewTone tone, const QWidget *context)
{
    // With no default label a compiler can warn when a tone is added to the enum but not handled
    // here. Neutral leaves the switch for the return below it.
    switch (tone) {
    case PreviewTone::warning: return AppTheme::toastWarning();
    case PreviewTone::critical: return AppTheme::schemeError();
    case PreviewTone::success: return AppTheme::toastSuccess();
    case PreviewTone::info: return AppTheme::toastInfo();
    case PreviewTone::neutral: break;
    }
    return AppTheme::txtSecondary(context);
}

// The whole label has to match after lowering its case: "YouTube" finds the red, while "YouTube
// Shorts" or an empty label gets the fallback blue.
QColor DashboardStyle::platformColor(const QString &label)
{
    const QString key = label.toLower();
    if (key == QStringLiteral("twitter"))
        return QColor::fromRgba(0xFF1DA1F2);
    if (key == QStringLiteral("linkedin"))
        return QColor::fromRgba(0xFF0077B5);
    if (key == QStringLiteral("facebook"))
        return QColor::fromRgba(0xFF4267B2);
    if (key == QStringLiteral("instagram"))
        return QColor::fromRgba(0xFFE1306C);
    if (key == QStringLiteral("youtube"))
        return QColor::fromRgba(0xFFFF0000);
    return QColor::fromRgba(0xFF0078D4);
}

// The colours come back opaque; streamChipBorderAlpha is left to the caller. The critical red is
// the same as in statToneColor, the other shades are not.
QColor DashboardStyle::streamChipBorder(PreviewTone tone)
{
    switch (tone) {
    case PreviewTone::warning: return QColor::fromRgba(0xFFFFB454);
    case PreviewTone::critical: return QColor::fromRgba(0xFFFF5A5A);
    case PreviewTone::success: return QColor::fromRgba(0xFF4ADE80);
    case PreviewTone::info: return QColor::fromRgba(0xFF7DD3FC);
    case PreviewTone::neutral: break;
    }
    return Qt::white;
}

QColor DashboardStyle::statToneColor(PreviewTone tone)
{
    switch (tone) {
    case PreviewTone::warning: return QColor::fromRgba(0xFFD97548);
    case PreviewTone::critical: return QColor::fromRgba(0xFFFF5A5A);
    case PreviewTone::success: return QColor::fromRgba(0xFF2D8B3D);
    case PreviewTone::info: return QColor::fromRgba(0xFF0078D4);
    case PreviewTone::neutral: break;
    }
    // A default QColor is invalid. It stands for "no tone colour", so a caller has to test
    // isValid() and choose its own for neutral.
    return {};
}

QColor DashboardStyle::dateChipOther() { return QColor::fromRgba(0xFF8B7BB8); }

// fromRgba reads the value as AARRGGBB. The leading 0x0A is an alpha of 10 out of 255, about 4 %,
// so what lies beneath shows through. analysisTint uses the same strength.
QColor DashboardStyle::suggestionsTint() { return QColor::fromRgba(0x0AE53E3E); }

QColor DashboardStyle::analysisTint() { return QColor::fromRgba(0x0A4A7FBF); }

QColor DashboardStyle::dateChipWorking() { return QColor::fromRgba(0xFFD97548); }

QColor DashboardStyle::sizeSegmentSelected() { return QColor::fromRgba(0xFFD97548); }

QColor DashboardStyle::sizeSegmentShadow() { return AppTheme::blackAt(0.06); }

QColor DashboardStyle::dropHighlight()
{
    // The alpha is set on a local copy and is part of the result. A further setAlphaF by the
    // caller would replace the 0.6, not multiply it.
    QColor c = AppTheme::accent();
    c.setAlphaF(0.6);
    return c;
}

QColor DashboardStyle::reviewErrorText() { return toneColor(PreviewTone::warning); }

// This colour, dangerHighlight and dangerSplash share one red and differ in alpha alone: opaque,
// 0x1F (31 of 255, about 12 %) and 0x0A (about 4 %). Change the red in all three together.
QColor DashboardStyle::dangerText() { return QColor::fromRgba(0xFFD85548); }

QColor DashboardStyle::dangerHighlight() { return QColor::fromRgba(0x1FD85548); }

QColor DashboardStyle::dangerSplash() { return QColor::fromRgba(0x0AD85548); }

QColor DashboardStyle::settingsErrorText() { return QColor::fromRgba(0xFFE53E3E); }

QColor DashboardStyle::settingsBarrier() { return AppTheme::blackAt(0.32); }

QColor DashboardStyle::drawerBarrier() { return AppTheme::blackAt(0.25); }

QColor DashboardStyle::addWidgetBarrier() { return AppTheme::blackAt(0.32); }

// Tones 1, 2 and 3 use the same blue, green and orange as info, success and warning in
// statToneColor. Zero, negative and larger numbers all get the tertiary text colour, the one case
// that reads the context.
QColor DashboardStyle::goalTone(int tone, const QWidget *context)
{
    switch (tone) {
    case 1: return QColor::fromRgba(0xFF0078D4);
    case 2: return QColor::fromRgba(0xFF2D8B3D);
    case 3: return QColor::fromRgba(0xFFD97548);
    default: return AppTheme::txtTertiary(context);
    }
}

QColor DashboardStyle::monogramBreathing(const QWidget *context)
{
    // The dark branch returns the theme's colour as it is; the 0.8 alpha belongs to the fixed
    // indigo alone.
    if (AppTheme::isDark(context))
        return AppTheme::txtSecondary(context);
    QColor c = QColor::fromRgba(0xFF3D4A94);
    c.setAlphaF(0.8);
    return c;
}

QColor DashboardStyle::monogramSettled(const QWidget *context)
{
    return withAlpha(AppTheme::txtPrimary(context), 0.85);
}

// Each style starts from a theme preset and overrides just what differs, so a change to the
// preset's other properties carries through to the dashboard.
DashboardStyle DashboardStyle::forWidget(const QWidget *)
{
    DashboardStyle s;
    s.tileTitle = AppTheme::labelLarge().withWeight(600);
    s.tileSubtitle = AppTheme::labelMedium().withWeight(500);
    s.rowTitle = AppTheme::labelMedium();
    s.rowSubtitle = AppTheme::labelSmall().withSize(13);
    s.caption = AppTheme::sectionCaption();
    s.statValue = AppTheme::headlineSmall().withSize(25).withWeight(700).withLineHeight(1.05);
    s.heroTitle = AppTheme::headlineMedium();
    s.sheetTitle = AppTheme::headlineSmall();
    s.carouselHeader = AppTheme::labelSmallStrong().withSize(11);
    s.monospace = AppTheme::labelSmall().withWeight(400);
    // audioTitle and trailingChip are built the same way as footer but stay separate fields, so
    // that one can change without the others.
    s.footer = AppTheme::labelMedium().withSize(13).withWeight(500);
    s.analysisHeadline = AppTheme::labelLarge().withWeight(400).withLineHeight(1.4);
    s.suggestionTitle = AppTheme::labelMedium().withSize(13).withWeight(600).withLineHeight(1.3);
    s.suggestionDescription = AppTheme::labelSmall().withWeight(400);
    s.audioTitle = AppTheme::labelMedium().withSize(13).withWeight(500);
    s.audioTime = AppTheme::labelSmall().withWeight(400).withLetterSpacing(0);
    s.actionButton = AppTheme::labelSmall().withWeight(600).withLetterSpacing(0.3);
    s.sizeLabel = AppTheme::labelSmall().withSize(11).withWeight(600);
    s.sizeSegment = AppTheme::labelSmall().withWeight(500).withLetterSpacing(0.1);
    // Built from sizeSegment, which must be set first. The selected label thus differs from the
    // others in weight alone, 600 against 500, and follows later changes to their size or spacing.
    s.sizeSegmentSelectedText = s.sizeSegment.withWeight(600);
    s.trailingChip = AppTheme::labelMedium().withSize(13).withWeight(500);
    s.dateMonth = AppTheme::labelSmall().withSize(10).withWeight(500).withLetterSpacing(0.4).withLineHeight(1.0);
    s.dateDay = AppTheme::labelLarge().withWeight(500).withLetterSpacing(0).withLineHeight(1.0);
    s.fileBadge = AppTheme::labelSmall().withSize(10).withWeight(700).withLetterSpacing(0.3);
    s.detailLabel = AppTheme::labelSmall().withSize(11).withWeight(600).withLetterSpacing(0.4);
    s.detailValue = AppTheme::labelMedium().withSize(13).withLineHeight(1.4);
    s.meterPercent = AppTheme::labelMedium().withSize(13).withWeight(600);
    s.detailRowTitle = AppTheme::labelMedium().withSize(13).withLineHeight(1.3);
    s.detailRowSubtitle = AppTheme::labelSmall().withWeight(400);
    return s;
}

} // namespace solmek
