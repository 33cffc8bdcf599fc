/*
 * Supplies the text styles and accent colours the contact screens draw with. forWidget() fills one
 * struct of text styles from the theme, and the static functions each return a colour. The plain
 * accents are fixed values that ignore the widget, while the error red, the selection ink and the
 * fallback of platformColor() come from AppTheme.
 */
#include "features/contacts/contacts_style.h"

namespace solmek {

ContactsStyle ContactsStyle::forWidget(const QWidget *)
{
    ContactsStyle s;
    s.name = AppTheme::headlineSmall().withWeight(700);
    s.subtitle = AppTheme::bodyMedium();
    s.cardHeading = AppTheme::sectionCaption();
    s.rowLabel = AppTheme::labelSmall();
    s.rowValue = AppTheme::labelMediumStrong();
    s.body = AppTheme::bodyMedium();
    s.chip = AppTheme::labelSmallStrong();
    s.countdown = AppTheme::labelSmallStrong();
    s.formNote = AppTheme::bodySmall();
    return s;
}

// QColor drops the alpha byte of a QRgb value and makes the colour opaque, so the leading FF has
// no effect here; a translucent accent needs setAlphaF(), as in tint().
QColor ContactsStyle::indigo(const QWidget *) { return QColor(0xFF3D4A94); }
QColor ContactsStyle::violet(const QWidget *) { return QColor(0xFF8B7BB8); }
QColor ContactsStyle::blue(const QWidget *) { return QColor(0xFF0078D4); }
QColor ContactsStyle::green(const QWidget *) { return QColor(0xFF0F7B0F); }
QColor ContactsStyle::whatsapp(const QWidget *) { return QColor(0xFF25D366); }
QColor ContactsStyle::orange(const QWidget *) { return QColor(0xFFCA5D00); }
QColor ContactsStyle::switchAccent(const QWidget *) { return QColor(0xFFD97548); }
QColor ContactsStyle::onAccent(const QWidget *) { return QColor(Qt::white); }
QColor ContactsStyle::removeRed(const QWidget *) { return AppTheme::schemeError(); }
QColor ContactsStyle::selectionInk(const QWidget *widget) { return AppTheme::accentAdapted(indigo(widget), widget); }

QColor ContactsStyle::specialDayAccent(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QColor(0xFFD97548);
    case SpecialDayType::WORK_ANNIVERSARY: return QColor(0xFF0078D4);
    case SpecialDayType::WEDDING_ANNIVERSARY: return QColor(0xFFE91E63);
    // Leaves the switch to share the return below with any value outside the enum.
    case SpecialDayType::OTHER: break;
    }
    return QColor(0xFF8B7BB8);
}

QColor ContactsStyle::platformColor(const QString &label, const QWidget *widget)
{
    // Lowercasing makes the match ignore case, and contains() accepts longer labels: "My GitHub"
    // becomes "my github" and gives 0xFF333333. The tests run top down and the first hit wins.
    const QString l = label.toLower();
    if (l.contains(QLatin1String("twitter")) || l.contains(QLatin1Char('x')))
        return QColor(0xFF1DA1F2);
    if (l.contains(QLatin1String("linkedin")))
        return QColor(0xFF0A66C2);
    if (l.contains(QLatin1String("facebook")))
        return QColor(0xFF1877F2);
    if (l.contains(QLatin1String("instagram")))
        return QColor(0xFFE4405F);
    if (l.contains(QLatin1String("github")))
        return QColor(0xFF333333);
    if (l.contains(QLatin1String("youtube")))
        return QColor(0xFFFF0000);
    return AppTheme::txtSecondary(widget);
}

QColor ContactsStyle::tint(QColor accent)
{
    // The alpha is replaced, not scaled: 0.12 is about 31 of 255 whatever the accent had before.
    // The argument is a copy, so the caller's colour stays as it was.
    accent.setAlphaF(0.12f);
    return accent;
}

} // namespace solmek
