/*
 * Gathers the fonts and colours of the template pages from the app theme and works out the status
 * chip's colours. forWidget() fills a style for one widget, including the private theme values
 * that chip() reads later. The result is a snapshot, so code that must follow a theme change has
 * to ask for a new one.
 */
#include "features/messaging/template_pages_style.h"

namespace solmek {

namespace {
// Replaces the alpha and does not multiply it. The colour comes by value, so the caller's own is
// unchanged.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}
} // namespace

TemplatePagesStyle::Chip TemplatePagesStyle::chip(MessageTemplateStatus status) const
{
    const Chip light = lightChip(status);
    // Draft and failed use colours already taken from the widget's theme, so they need no dark
    // variant.
    if (!m_dark || status == MessageTemplateStatus::draft || status == MessageTemplateStatus::failed)
        return light;
    // The pale fills of the light theme glare on a dark card: a tint of the text colour instead.
    const QColor text = AppTheme::accentAdapted(light.text);
    // A rejected chip on dark gets its adapted red as text and the same red at 16 percent as fill.
    return {text, faded(text, 0.16)};
}

TemplatePagesStyle::Chip TemplatePagesStyle::lightChip(MessageTemplateStatus status) const
{
    switch (status) {
    case MessageTemplateStatus::pendingApproval:
        return {QColor::fromRgba(0xFFCA5D00), faded(QColor::fromRgba(0xFFFFF4E1), 0.55)};
    // The values are in alpha, red, green, blue order. The fill's alpha of 0x0A is 10 of 255,
    // about 4 percent.
    case MessageTemplateStatus::approved: return {QColor::fromRgba(0xFF0F7B0F), QColor::fromRgba(0x0A2D8B3D)};
    case MessageTemplateStatus::rejected:
        return {QColor::fromRgba(0xFFE53E3E), faded(QColor::fromRgba(0xFFFFE7E8), 0.60)};
    case MessageTemplateStatus::paused:
        return {QColor::fromRgba(0xFF8C837A), faded(QColor::fromRgba(0xFFFFF4E1), 0.35)};
    case MessageTemplateStatus::draft:
    case MessageTemplateStatus::failed: break;
    }
    return {m_tertiary, faded(m_neutral, 0.10)};
}

TemplatePagesStyle TemplatePagesStyle::forWidget(const QWidget *widget)
{
    TemplatePagesStyle s;
    s.m_tertiary = AppTheme::txtTertiary(widget);
    s.m_neutral = AppTheme::bdrNeutral(widget);
    s.m_dark = AppTheme::isDark(widget);
    s.rowName = AppTheme::labelMediumStrong();
    s.rowSubtitle = AppTheme::labelSmall().withSize(13).withWeight(400);
    s.chipText = AppTheme::labelSmallStrong().withSize(11);
    // Uses the default alpha declared in the struct, as s was made just above.
    s.stripe = AppTheme::subtleOverlay(s.stripeAlpha, widget);
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyText = AppTheme::labelMedium();
    s.noMatch = AppTheme::labelMedium();
    s.emptyIcon = AppTheme::accent();
    s.sectionHeading = AppTheme::labelLarge().withWeight(600);
    s.sectionLine = AppTheme::labelSmall().withSize(13).withWeight(400);
    s.pickerLabel = AppTheme::labelSmall();
    s.pickerValue = AppTheme::labelMedium();
    s.pickerFill = AppTheme::bgCard(widget);
    s.pickerBorder = AppTheme::bdrLight(widget);
    s.blankAction = AppTheme::accent();
    s.warning = AppTheme::accentAdapted(QColor::fromRgba(0xFFCA5D00));
    s.counter = AppTheme::labelSmall().withWeight(400);
    s.buttonType = AppTheme::labelMedium().withWeight(600);
    return s;
}

} // namespace solmek
