/*
 * Assigns a theme text style to each kind of text in the mentions report and supplies its
 * sentiment colours. The struct is built afresh on every call to get(), so widgets that ask for it
 * while measuring or painting use the theme's current styles.
 */
#include "features/reports/mentions_report_style.h"

namespace solmek {

QColor MentionsReportStyle::positive(const QWidget *context) { return AppTheme::successClr(context); }

QColor MentionsReportStyle::negative() { return AppTheme::schemeError(); }

MentionsReportStyle MentionsReportStyle::get()
{
    MentionsReportStyle s;
    s.total = AppTheme::displaySmall().withWeight(700);
    s.totalWord = AppTheme::labelLarge();
    s.date = AppTheme::labelMedium();
    // The number and label of a pill share one base style and differ only in weight, which keeps
    // them matched on their common line.
    s.pillCount = AppTheme::labelMedium().withWeight(700);
    s.pillLabel = AppTheme::labelMedium();
    s.chip = AppTheme::labelSmall().withWeight(500);
    s.heading = AppTheme::headlineSmall();
    s.summary = AppTheme::bodyMedium();
    s.updated = AppTheme::labelSmall();
    s.pending = AppTheme::labelMedium();
    s.author = AppTheme::labelMediumStrong();
    s.meta = AppTheme::labelSmall();
    s.content = AppTheme::labelMedium();
    s.rationale = AppTheme::labelMedium();
    s.title = AppTheme::labelMediumStrong();
    s.snippet = AppTheme::labelMedium();
    s.time = AppTheme::labelSmall();
    s.emptyText = AppTheme::labelMedium();
    s.stateTitle = AppTheme::headlineSmall();
    s.stateText = AppTheme::bodySmall();
    return s;
}

} // namespace solmek
