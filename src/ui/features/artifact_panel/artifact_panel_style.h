#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QFont>
#include <QStringList>

namespace solmek {

// Type and colours of the document panel's viewers.
struct ArtifactPanelStyle {
    // A grid's column letter above its title.
    static TextStyle columnLetter() { return AppTheme::labelSmall().withWeight(700); }
    // The PDF strip's compact buttons.
    static TextStyle stripButton() { return AppTheme::labelSmall().withWeight(500); }
    // The file name on a document that can't be shown inline.
    static TextStyle fallbackTitle() { return AppTheme::labelLarge().withWeight(600); }
    // A sheet's tab under an XLSX grid, bolder when it is the one shown.
    static TextStyle sheetTab(bool active)
    {
        return AppTheme::labelSmall().withWeight(active ? 600 : 500).withSize(11);
    }
    // Every other row of a grid.
    static QColor gridAlternateRow(bool dark)
    {
        return dark ? QColor::fromRgba(0xFF252525) : QColor::fromRgba(0xFFF7F7F7);
    }
    // Behind a video, whatever the mode.
    static QColor videoBackdrop() { return Qt::black; }
    // The Markdown source editor: a monospaced face at the body size.
    static QFont markdownSource()
    {
        QFont mono(QStringLiteral("Menlo"));
        mono.setFamilies({QStringLiteral("Menlo"), QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                          QStringLiteral("Courier New"), QStringLiteral("monospace")});
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(AppTheme::bodyMedium().pixelSize);
        mono.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
        return mono;
    }
};

} // namespace solmek
