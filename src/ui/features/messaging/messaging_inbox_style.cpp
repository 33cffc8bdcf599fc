/*
 * Builds one complete style value from the app theme. Text styles are the theme's label and body
 * styles with a weight or size replaced, and most colours are read for the given widget. Nothing
 * is kept between calls, so code that needs the colours in force now has to call again.
 */
#include "features/messaging/messaging_inbox_style.h"

namespace solmek {

MessagingInboxStyle MessagingInboxStyle::forWidget(const QWidget *widget)
{
    MessagingInboxStyle s;
    s.name = AppTheme::labelLarge().withSize(15);
    s.nameUnread = s.name.withWeight(700);
    s.time = AppTheme::labelSmall().withWeight(400);
    s.account = AppTheme::labelSmall().withWeight(400);
    s.snippet = AppTheme::labelMedium();
    s.snippetUnread = AppTheme::labelMedium().withWeight(600);
    s.avatarLetter = AppTheme::labelLarge().withWeight(600);
    s.badge = AppTheme::labelSmall().withWeight(600).withSize(11);
    s.intro = AppTheme::bodySmall().withWeight(400);
    s.stateText = AppTheme::bodyMedium();
    s.primary = AppTheme::txtPrimary(widget);
    s.secondary = AppTheme::txtSecondary(widget);
    QColor faded = AppTheme::txtSecondary(widget);
    // Only this copy is faded, to 0.75; the secondary colour stored above keeps its own alpha.
    faded.setAlphaF(float(fadedAlpha));
    s.faded = faded;
    s.accent = AppTheme::accent();
    QColor tint = AppTheme::accent();
    tint.setAlphaF(float(avatarTintAlpha));
    s.avatarFill = tint;
    s.badgeText = AppTheme::onAccent();
    s.divider = AppTheme::bdrLight(widget);
    s.hover = AppTheme::bgSecondary(widget);
    s.stateIconColor = AppTheme::txtTertiary(widget);
    s.errorColor = AppTheme::toneCritical();
    return s;
}

} // namespace solmek
