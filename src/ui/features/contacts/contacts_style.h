#pragma once

#include "models/contact.h"
#include "theme/app_theme.h"

#include <QColor>

class QWidget;

namespace solmek {

// Looks of the contact page and the contact forms. The colour functions have the shape of a
// theme token so that glyph buttons and texts can take them.
struct ContactsStyle {
    TextStyle name;
    TextStyle subtitle;
    TextStyle cardHeading;
    TextStyle rowLabel;
    TextStyle rowValue;
    TextStyle body;
    TextStyle chip;
    TextStyle countdown;
    TextStyle formNote;

    static ContactsStyle forWidget(const QWidget *widget = nullptr);

    static QColor indigo(const QWidget * = nullptr);   // list chips, save button, organization
    static QColor violet(const QWidget * = nullptr);   // avatar gradient end, title row
    static QColor blue(const QWidget * = nullptr);     // e-mail, websites, "Public"
    static QColor green(const QWidget * = nullptr);    // phone, far countdowns
    static QColor whatsapp(const QWidget * = nullptr); // WhatsApp row
    static QColor orange(const QWidget * = nullptr);   // near countdowns
    static QColor switchAccent(const QWidget * = nullptr);
    static QColor onAccent(const QWidget * = nullptr); // text on the avatar and filled buttons
    static QColor specialDayAccent(SpecialDayType type);
    // The network colour of a social profile label; the secondary text colour when unknown.
    static QColor platformColor(const QString &label, const QWidget *widget);
    // The tint of an icon square: the accent faint.
    static QColor tint(QColor accent);

    static constexpr int avatarSize = 80;
    static constexpr int iconSquare = 36;
    static constexpr int iconGlyph = 18;
    static constexpr int actionGlyph = 18;
    static constexpr int chipGlyph = 14;
    static constexpr int cardPadding = 16;
    static constexpr int cardGap = 16;
    static constexpr int rowGap = 12;
    static constexpr int chipRadius = 14;
    static constexpr int sheetListLimit = 100;
    static constexpr int skeletonBar = 14;
    static constexpr int skeletonSquare = 36;
    static constexpr int skeletonRows = 4;
    static constexpr int countdownWindow = 30;
    static constexpr int countdownNear = 7;

    // The contact list page and its add-members sheet.
    static QColor removeRed(const QWidget * = nullptr);
    // Ticks and selected rows: indigo, lifted for the dark theme.
    static QColor selectionInk(const QWidget *widget = nullptr);
    static constexpr int memberAvatar = 32;
    static constexpr int memberMarker = 20;
    static constexpr int memberActionColumn = 56;
    static constexpr int memberRowPadding = 10;
    static constexpr int tablePadding = 16;
    static constexpr int focusRing = 2;
    static constexpr int listAvatar = 56;
    static constexpr int listAvatarGlyph = 26;
    static constexpr int visibilityGlyph = 20;
    static constexpr int errorGlyph = 40;
    static constexpr int sheetRowHeight = 56;
    static constexpr int sheetBox = 20;
    static constexpr int sheetBoxRadius = 5;
    static constexpr int sheetBoxStroke = 2;
    static constexpr int sheetCheckGlyph = 14;
    // The add-members sheet opens at this share of the window's height.
    static constexpr qreal sheetHeightShare = 0.85;
};

} // namespace solmek
