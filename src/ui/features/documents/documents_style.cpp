/*
 * Copies the theme's colours and text styles into one flat struct that the document library page
 * and the picker paint from. Two small helpers derive the translucent shades, and forWidget fills
 * in every group in a single pass. Most colours are looked up for the given widget, while text
 * styles, accent and status inks take none. The colours are stored as plain values, so a struct
 * kept across a theme change still holds the earlier ones until forWidget runs again.
 */
#include "features/documents/documents_style.h"

namespace solmek {

namespace {
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The braces fill Badge in declaration order, and since its three members share one type,
// reordering them there would swap colours without a compile error.
DocumentsStyle::Badge badge(const QColor &fill, const QColor &ink) { return {fill, ink, faded(ink, 0.3)}; }
} // namespace

DocumentsStyle DocumentsStyle::forWidget(const QWidget *widget)
{
    DocumentsStyle s;
    s.ready = badge(AppTheme::successBg(widget), AppTheme::toastSuccess());
    s.processing = badge(AppTheme::infoBg(widget), AppTheme::toastInfo());
    s.failed = badge(AppTheme::errorBg(widget), AppTheme::schemeError());
    s.queued = badge(AppTheme::warningBg(widget), AppTheme::toastWarning());
    s.badgeText = AppTheme::labelSmall().withSize(11).withWeight(600).withLetterSpacing(0.4);

    s.cardTitle = AppTheme::labelMediumStrong();
    s.cardDescription = AppTheme::labelMedium().withSize(13);
    s.cardMeta = AppTheme::labelSmall();
    s.cardFill = AppTheme::bgCard(widget);
    s.cardBorder = AppTheme::bdrLight(widget);
    s.cardHover = AppTheme::subtleOverlay(0.04, widget);
    s.errorFill = AppTheme::errorBg(widget);
    s.errorInk = AppTheme::schemeError();
    s.skeletonTitleBar = faded(AppTheme::bdrNeutral(widget), 0.25);
    s.skeletonLineBar = faded(AppTheme::bdrNeutral(widget), 0.15);
    s.emptyIcon = AppTheme::txtSecondary(widget);
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyLine = AppTheme::labelMedium();

    s.pickerTitle = AppTheme::headlineSmall();
    s.pickerRowName = AppTheme::labelMedium().withWeight(500);
    s.pickerRowMeta = AppTheme::labelSmall().withWeight(400);
    s.pickerRowHover = AppTheme::subtleOverlay(0.06, widget);
    s.pickerSpinner = AppTheme::accent();
    s.pickerSearchFill = AppTheme::bg(widget);
    s.pickerSearchBorder = AppTheme::bdrNeutral(widget);
    s.chipText = AppTheme::labelSmall().withWeight(500);
    s.chipTextSelected = AppTheme::labelSmall().withWeight(600);
    // Fill, border and ink of a selected chip are one accent at 0.12, 0.4 and full strength.
    s.chipSelectedFill = faded(AppTheme::accent(), 0.12);
    s.chipSelectedBorder = faded(AppTheme::accent(), 0.4);
    s.chipSelectedInk = AppTheme::accent();
    s.chipBorder = AppTheme::bdrNeutral(widget);
    s.chipInk = AppTheme::txtSecondary(widget);
    return s;
}

} // namespace solmek
