#pragma once

#include "theme/app_theme.h"

#include <QBrush>
#include <QColor>

class QRectF;
class QWidget;

namespace solmek {

// The two input bars of the composer: frames, the send/dictate button, the attachment tiles.
struct ComposerStyle {
    QColor frameFill;
    // The desktop frame's border: the accent in the "You" mode, the neutral border otherwise.
    QColor youBorder;
    qreal youBorderWidth = 1;
    QColor otherBorder;
    qreal otherBorderWidth = 0.5;
    ShadowList frameShadows; // none in the dark theme
    ShadowList homeFrameShadows;
    QColor fieldText;
    QColor hintText;
    QColor attachGlyph;
    QColor attachGlyphDisabled;
    QColor onButton;
    QColor paleSpinner;
    QColor buttonShadow; // the accent's shadow under the home bar's button, light theme only
    QColor tileFill;
    QColor tileBorder;
    QColor tileFailedBorder;
    QColor tileAlert;
    QColor tileText;
    QColor veil;
    QColor ringTrack;
    QColor ringColour;
    QColor failedLabel;
    QColor removeFill;
    QColor removeRing;
    QColor removeGlyph;
    QColor imageGlyph;
    QColor videoGlyph;
    QColor documentGlyph;
    QColor audioGlyph;
    QColor disclaimer;
    QColor sheetSubtitle;
    QColor optionTile;
    QColor optionGlyph;
    QColor optionSubtitle;

    TextStyle fieldType = AppTheme::bodyMedium();
    TextStyle tileExtensionType;     // desktop tile: 10 px semi-bold
    TextStyle homeTileExtensionType; // home tile: 9 px semi-bold
    TextStyle tileNameType;          // the file's name under its extension: 9 px
    TextStyle failedType;            // "Failed": 9 px semi-bold
    TextStyle disclaimerType;        // 11 px
    TextStyle optionTitleType;       // 17 px medium
    TextStyle optionSubtitleType;    // 14 px
    TextStyle sheetTitleType;        // 20 px semi-bold

    int desktopRadius = 16;
    int homeRadius = 24;
    int desktopButton = 36;
    int homeButton = 44;
    int desktopTile = 56;
    int desktopBand = 60;
    int homeTile = 72;
    int homeBand = 76;
    int tileGap = 8;
    int tileRadius = 8;
    int desktopRemove = 18;
    int homeRemove = 20;
    int desktopFieldMax = 150;
    int homeFieldMax = 120;
    int desktopWaveform = 28;
    int homeWaveform = 24;
    int glyph = 18;
    int homeSendGlyph = 22;
    int homeStopGlyph = 24;
    int tileAlertGlyph = 22;
    int homeFileGlyph = 28;
    int ring = 24;
    int optionSquare = 48;

    // The accent gradient (top left to bottom right) and the grey one of a blocked button.
    static QBrush accentGradient(const QRectF &rect);
    static QBrush greyGradient(const QRectF &rect);

    static ComposerStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
