#pragma once

#include "theme/app_theme.h"

#include <QColor>

namespace solmek {

// The type and the few fixed colours of the approval cards and the proposal frame.
struct ProposalCardStyle {
    static TextStyle header() { return TextStyle{12, 600, 1.2, 1.3}; }
    static TextStyle heading() { return TextStyle{16, 600, 0, 1.3}; }
    static TextStyle heroTitle() { return TextStyle{18, 600, -0.2, 1.2}; }
    static TextStyle fieldLabel() { return TextStyle{10, 500, 0.9, 1.2}; }
    static TextStyle fieldHint() { return TextStyle{14, 300, 0, 1.4}; }
    static TextStyle value() { return TextStyle{16, 400, 0, 1.4}; }
    static TextStyle valueMore() { return TextStyle{14, 400, 0, 1.4}; }
    static TextStyle badge() { return TextStyle{14, 500, 0, 1.4}; }
    static TextStyle toggle() { return TextStyle{12, 400, 0.2, 1.4}; }
    static TextStyle tile() { return TextStyle{14, 600, 0.2, 1.4}; }
    // A proposed value that leads its row (a stream's source).
    static TextStyle leadValue() { return value().withWeight(500).withLineHeight(1.3); }
    // A member's name and kind in a project's list.
    static TextStyle memberLine() { return AppTheme::labelSmall().withWeight(400); }
    // A follow-up step's "when" and its brief.
    static TextStyle stepWhen() { return AppTheme::labelSmall().withWeight(600).withLetterSpacing(0); }
    static TextStyle stepBrief() { return AppTheme::bodyMedium().withLineHeight(1.3).withLetterSpacing(0); }
    // The monospace line of a subject's matched id.
    static TextStyle matchedId() { return TextStyle{14, 400, 0, 1.4}; }
    // The family asked for first by the monospace lines, before the system's fixed font.
    static QString monospaceFamily() { return QStringLiteral("monospace"); }

    static QColor errorRed() { return QColor(0xD9, 0x53, 0x4F); }
    static QColor infoBlue() { return QColor(0x00, 0x78, 0xD4); }
    static QColor mutedLine(const QWidget *w)
    {
        return AppTheme::isDark(w) ? QColor(0x90, 0x90, 0x90) : QColor(0x55, 0x5B, 0x64);
    }
};

// The batch table of several proposals of one kind.
struct BatchTableStyle {
    static TextStyle title() { return TextStyle{16, 500, 0, 1.3}; }
    static TextStyle subtitle() { return TextStyle{14, 400, 0, 1.3}; }
    static TextStyle detail() { return TextStyle{14, 400, 0, 1.4}; }
    static QColor stripe() { return withAlpha(AppTheme::accent(), 0.04); }
    static QColor detailTint(bool striped) { return withAlpha(AppTheme::accent(), striped ? 0.06 : 0.02); }
    static QColor detailText(const QWidget *w)
    {
        return AppTheme::isDark(w) ? QColor::fromRgba(0xFF707070) : QColor::fromRgba(0xFF7D8590);
    }
    static constexpr int groupRadius = 6;
    static constexpr int chevronSize = 16;
    static constexpr int chevronPadding = 4;
    static constexpr int markSize = 14;
};

} // namespace solmek
