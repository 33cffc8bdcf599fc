/*
 * Supplies the console's fixed palette, its type and the colours of each log level. No widget is
 * taken anywhere, because the panel looks the same in both modes. get() covers the panel itself,
 * while the level colours are separate static calls that a row can make without building the whole
 * style.
 */
#include "theme/styles/console_style.h"

#include <QFontDatabase>

namespace solmek {

QColor ConsoleStyle::tagColor(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QColor::fromRgba(0xFF00AA00);
    case LogLevel::info: return QColor::fromRgba(0xFF00CC66);
    case LogLevel::warning: return QColor::fromRgba(0xFFFFB74D);
    case LogLevel::error: return QColor::fromRgba(0xFFEF5350);
    }
    // Reached only by a value outside the four enumerators, which then looks like info. Without a
    // default label, compilers can warn when a new level is not handled.
    return QColor::fromRgba(0xFF00CC66);
}

QColor ConsoleStyle::messageColor(LogLevel level)
{
    // Only info has a message brighter than its tag.
    return level == LogLevel::info ? QColor::fromRgba(0xFF00FF00) : tagColor(level);
}

QColor ConsoleStyle::allColor() { return QColor::fromRgba(0xFFE0E0E0); }

QFont ConsoleStyle::monospace(const TextStyle &style)
{
    QFont font = style.applyTo(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Must follow applyTo, so that these families win whatever family the style brought.
    font.setFamilies({QStringLiteral("Menlo"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    font.setStyleHint(QFont::Monospace);
    return font;
}

ConsoleStyle ConsoleStyle::get()
{
    ConsoleStyle s;
    s.background = QColor::fromRgba(0xFF000000);
    s.toolbar = QColor::fromRgba(0xFF111111);
    s.divider = QColor::fromRgba(0xFF2A2A2A);
    s.handleBar = QColor::fromRgba(0xFF555555);
    s.title = QColor::fromRgba(0xFFCCCCCC);
    s.dim = QColor::fromRgba(0xFF8A8A8A);
    s.bright = QColor::fromRgba(0xFFFFFFFF);
    // fromRgba keeps the alpha byte: 0x26 is 38 / 255, white at about 15 %.
    s.chipFill = QColor::fromRgba(0x26FFFFFF);
    s.fieldFill = QColor::fromRgba(0xFF1C1C1C);
    s.fieldText = QColor::fromRgba(0xFFE0E0E0);
    s.fieldHint = QColor::fromRgba(0xFF8A8A8A);
    s.emptyText = QColor::fromRgba(0xFF8A8A8A);
    s.selection = QColor::fromRgba(0xFF264F78);
    s.titleText = AppTheme::labelSmall().withWeight(600).withLetterSpacing(0.6);
    s.chipText = AppTheme::labelSmall().withSize(10).withWeight(600).withLetterSpacing(0.4);
    s.lineText = AppTheme::labelSmall().withSize(11).withWeight(400).withLetterSpacing(0).withLineHeight(1.2);
    return s;
}

} // namespace solmek
