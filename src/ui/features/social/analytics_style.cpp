/*
 * Supplies the text styles and colours that the analytics widgets ask for when they build or paint
 * themselves. Nothing is cached: each call makes its result anew, so values taken from AppTheme
 * are read at the time of the call.
 */
#include "features/social/analytics_style.h"

namespace solmek {

// Returns a copy, so a caller that changes a field affects no one else.
AnalyticsStyle AnalyticsStyle::get()
{
    AnalyticsStyle s;
    s.pill = TextStyle{12, 400};
    s.pillChosen = TextStyle{12, 600};
    s.tileLabel = TextStyle{12, 400};
    s.tileValue = TextStyle{18, 600};
    s.sectionTitle = TextStyle{16, 600};
    s.axisLeft = TextStyle{10, 400};
    s.axisBottom = TextStyle{9, 400};
    s.legend = TextStyle{11, 400};
    s.groupTitle = TextStyle{14, 600};
    s.cardName = TextStyle{14, 500};
    s.cardRow = TextStyle{11, 400};
    s.cardValue = TextStyle{11, 500};
    s.stateText = AppTheme::bodySmall();
    s.placeholderTitle = TextStyle{17, 600};
    s.placeholderText = AppTheme::bodySmall();
    return s;
}

QColor AnalyticsStyle::pillSelected() { return QColor::fromRgba(0xFF3D4A94); }

// The name is lowered first, so "LinkedIn" matches "linkedin" and gives 0xFF0077B5. The match is
// on the whole name; "twitter ads" falls through to the last return.
QColor AnalyticsStyle::platformColor(const QString &platform)
{
    const QString key = platform.toLower();
    if (key == u"twitter")
        return QColor::fromRgba(0xFF1DA1F2);
    if (key == u"facebook")
        return QColor::fromRgba(0xFF4267B2);
    if (key == u"instagram")
        return QColor::fromRgba(0xFFE1306C);
    if (key == u"linkedin" || key == u"linkedincommunity")
        return QColor::fromRgba(0xFF0077B5);
    if (key == u"youtube")
        return QColor::fromRgba(0xFFFF0000);
    if (key == u"meta")
        return QColor::fromRgba(0xFF1877F2);
    if (key == u"google")
        return QColor::fromRgba(0xFF34A853);
    if (key == u"snapchat")
        return QColor::fromRgba(0xFFFFFC00);
    // The same value is written out in pillSelected and postsColor; changing it here leaves those
    // two as they are.
    return QColor::fromRgba(0xFF3D4A94);
}

// The theme is looked up for the given widget at each call, so a stored result does not follow a
// later theme change.
QColor AnalyticsStyle::groupTitleColor(const QWidget *context)
{
    return AppTheme::isDark(context) ? QColor::fromRgba(0xFF909090) : QColor::fromRgba(0xFF555B64);
}

QColor AnalyticsStyle::followersColor() { return QColor::fromRgba(0xFF0078D4); }
QColor AnalyticsStyle::engagementColor() { return QColor::fromRgba(0xFF0F7B0F); }
QColor AnalyticsStyle::postsColor() { return QColor::fromRgba(0xFF3D4A94); }
QColor AnalyticsStyle::impressionsColor() { return QColor::fromRgba(0xFFCA5D00); }
QColor AnalyticsStyle::errorColor() { return QColor::fromRgba(0xFFE53E3E); }

} // namespace solmek
