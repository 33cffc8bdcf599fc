/*
 * Supplies the colours and fonts of the associates page, its cards and its status badges. Badge
 * colours are worked out on each call from the status and the widget's theme: fixed tones on
 * light, softened ones on dark, and neutral theme colours for a declined supporter.
 */
#include "features/supporters/associates_style.h"

namespace solmek {

using supporter::SupporterStatus;

QColor AssociatesStyle::accent() { return AppTheme::schemeSecondary(); }

namespace {

QColor statusTone(SupporterStatus status)
{
    switch (status) {
    // fromRgba reads alpha, red, green, blue: 0xFFCA5D00 is opaque, with red 202, green 93 and
    // blue 0.
    case SupporterStatus::pending: return QColor::fromRgba(0xFFCA5D00);
    case SupporterStatus::confirmed: return QColor::fromRgba(0xFF0F7B0F);
    // Declined has no tone of its own, so an invalid colour is returned; badgeText() and
    // badgeFill() deal with that status before asking.
    case SupporterStatus::declined: return {};
    case SupporterStatus::suspended:
    case SupporterStatus::terminated: return QColor::fromRgba(0xFFE53E3E);
    }
    // Reached just for a value outside the listed statuses. With no default case, a compiler can
    // warn when a new status is left out.
    return {};
}

QColor lightFill(SupporterStatus status)
{
    switch (status) {
    case SupporterStatus::pending: return QColor::fromRgba(0xFFFFF4E1);
    case SupporterStatus::confirmed: return QColor::fromRgba(0xFFE1F5E1);
    case SupporterStatus::declined: return {};
    case SupporterStatus::suspended:
    case SupporterStatus::terminated: return QColor::fromRgba(0xFFFFE7E8);
    }
    return {};
}

} // namespace

QColor AssociatesStyle::badgeText(SupporterStatus status, const QWidget *widget)
{
    if (status == SupporterStatus::declined)
        return AppTheme::txtSecondary(widget);
    const QColor tone = statusTone(status);
    // The fixed tones are used as they are on light; on dark they pass through toneText() first.
    return AppTheme::isDark(widget) ? AppTheme::toneText(tone, widget) : tone;
}

QColor AssociatesStyle::badgeFill(SupporterStatus status, const QWidget *widget)
{
    if (status == SupporterStatus::declined)
        return AppTheme::bgSecondary(widget);
    // The pale fills would glare on a dark card: the tone's soft tint there.
    if (AppTheme::isDark(widget)) {
        // Confirmed, for example, becomes its green 0x0F7B0F at 22 percent opacity, letting the
        // card show through.
        QColor tint = statusTone(status);
        tint.setAlphaF(0.22);
        return tint;
    }
    return lightFill(status);
}

// The widget is not used, so the fonts do not vary with it; the colours are asked for separately.
AssociatesStyle AssociatesStyle::forWidget(const QWidget *)
{
    AssociatesStyle s;
    s.heading = AppTheme::headlineSmall();
    s.line = AppTheme::labelMedium();
    s.tab = AppTheme::labelMediumStrong();
    s.chip = AppTheme::labelMedium();
    s.chipSelected = AppTheme::labelMediumStrong();
    s.cardTitle = AppTheme::headlineSmall();
    s.body = AppTheme::labelMedium();
    s.stepTitle = AppTheme::labelMediumStrong();
    s.stepLine = AppTheme::labelSmall().withWeight(400);
    s.stepNumber = AppTheme::labelSmallStrong();
    s.name = AppTheme::labelMediumStrong();
    s.email = AppTheme::labelSmall().withWeight(400);
    s.initials = AppTheme::labelLarge().withWeight(600);
    s.badge = AppTheme::labelSmall().withWeight(600).withSize(11);
    s.detail = AppTheme::labelSmall().withWeight(400);
    s.emptyTitle = AppTheme::headlineSmall();
    s.emptyLine = AppTheme::labelMedium();
    return s;
}

} // namespace solmek
