#pragma once

#include "theme/app_theme.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QWidget>

namespace solmek {

// The width of a widget's one text in its font, measured once: a card's layout asks its facts
// for their size many times over while it is measured and laid out. The widths are shared by
// every fact: a board shows the same statuses, tags, dates and names on card after card.
class TaskTextWidth {
public:
    int of(const QWidget *widget, const QString &text) const
    {
        if (m_width < 0 || text != m_text || widget->font() != m_font) {
            m_text = text;
            m_font = widget->font();
            m_width = shared(widget, text);
        }
        return m_width;
    }

private:
    static int shared(const QWidget *widget, const QString &text);

    mutable QString m_text;
    mutable QFont m_font;
    mutable int m_width = -1;
};

// The task views' fixed colours and type: status tones, the tag palette, the priority dots
// and the filter sheet's accent. Theme-dependent text colours come from AppTheme.
struct TasksStyle {
    static QColor statusBlue() { return QColor::fromRgba(0xFF0078D4); }
    static QColor statusRed() { return QColor::fromRgba(0xFFE53E3E); }
    static QColor statusGreen() { return QColor::fromRgba(0xFF0F7B0F); }
    static QColor priorityMedium() { return QColor::fromRgba(0xFFCA5D00); }
    static QColor sheetAccent() { return QColor::fromRgba(0xFF3D4A94); }
    static QColor onSheetAccent() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor clearAll() { return QColor::fromRgba(0xFFE53E3E); }
    // Twelve colours a tag is hashed onto.
    static const QList<QRgb> &tagPalette();

    // A light tint of a tone (fills) and a slightly stronger one (borders).
    static QColor tint(const QColor &tone) { return withAlpha(tone, 0.12); }
    static QColor tintBorder(const QColor &tone) { return withAlpha(tone, 0.35); }
    static QColor withAlpha(QColor color, qreal alpha)
    {
        color.setAlphaF(alpha);
        return color;
    }

    static TextStyle pillLabel() { return AppTheme::labelSmall().withWeight(500); }
    static TextStyle chipLabel() { return AppTheme::labelSmall().withWeight(400); }
    static TextStyle sheetTitle() { return AppTheme::headlineSmall(); }
    static TextStyle sectionHeading() { return AppTheme::sectionCaption(); }
    static TextStyle sheetChip() { return AppTheme::labelMedium(); }
    static TextStyle sheetChipSelected() { return AppTheme::labelMediumStrong(); }
    static TextStyle rowLabel() { return AppTheme::labelMedium(); }
    static TextStyle avatarInitial() { return AppTheme::labelSmallStrong(); }

    static constexpr int pillHeight = 22;
    static constexpr int pillPadding = 8;
    static constexpr int pillRadius = 11;
    static constexpr int chipHeight = 22;
    static constexpr int chipDot = 6;
    static constexpr int sheetChipHeight = 32;
    static constexpr int sheetChipRadius = 16;
    static constexpr int priorityDot = 8;
    static constexpr int avatarSize = 28;
    static constexpr int rowHeight = 44;
    static constexpr int memberRowLimit = 10;
    static constexpr qreal sheetHeightShare = 0.85;

    // The tasks page, its list and its board.
    static QColor priorityLow() { return statusGreen(); }
    static QColor assigneeAccent() { return QColor::fromRgba(0xFF6A3D94); }
    static QColor boardTabAccent() { return QColor::fromRgba(0xFFD97548); }
    static QColor overdueFill() { return withAlpha(statusRed(), 0.03); }
    static QColor filterStripFill() { return withAlpha(sheetAccent(), 0.05); }
    static QColor doneCheck() { return QColor::fromRgba(0xFFFFFFFF); }
    static TextStyle cardTitle() { return AppTheme::bodyMedium().withWeight(600); }
    static TextStyle cardBody() { return AppTheme::bodySmall(); }
    static TextStyle cardNote() { return AppTheme::bodySmall(); }
    static TextStyle metaLabel() { return AppTheme::labelSmall(); }
    static TextStyle metaLabelStrong() { return AppTheme::labelSmallStrong(); }
    static TextStyle listSection() { return AppTheme::labelMediumStrong(); }
    static TextStyle countBadge() { return AppTheme::labelSmallStrong(); }
    static TextStyle boardColumnTitle() { return AppTheme::labelMediumStrong(); }
    static TextStyle stateHeading() { return AppTheme::headlineSmall(); }
    static TextStyle stateText() { return AppTheme::bodyMedium(); }
    static TextStyle retryLabel() { return AppTheme::labelLarge().withWeight(600); }
    static TextStyle stripText() { return AppTheme::labelMedium(); }

    static constexpr int depthIndent = 24;
    static constexpr int priorityBarWidth = 4;
    static constexpr int doneBox = 20;
    static constexpr int doneBoxRadius = 6;
    static constexpr int metaIcon = 12;
    static constexpr int metaAvatar = 18;
    static constexpr int cardRadius = 12;
    static constexpr int cardPadding = 12;
    static constexpr int cardGap = 8;
    static constexpr int tagChipsOnCard = 4;
    static constexpr int tagChipsOnBoard = 3;
    static constexpr int boardBreakpoint = 900;
    static constexpr int boardColumnWidth = 320;
    static constexpr int boardColumnGap = 20;
    static constexpr int tabAnimationMs = 220;
    static constexpr int doneAnimationMs = 150;
    static constexpr int sectionFadeMs = 150; // rows of a folding section fading in and out
    static constexpr int skeletonCards = 5;
    static constexpr int skeletonHeight = 100;
    static constexpr int skeletonRadius = 16;
    static constexpr int stateIcon = 64;
    static constexpr int listMaxWidth = 1280;
    static constexpr int filterDot = 8;
};

} // namespace solmek
