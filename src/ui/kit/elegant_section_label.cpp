/*
 * Builds a surface label from fixed choices, the section caption style and the primary text
 * colour.
 */
#include "kit/elegant_section_label.h"

namespace solmek {

ElegantSectionLabel::ElegantSectionLabel(const QString &text, QWidget *parent)
    : ElegantSurfaceLabel(
          text, AppTheme::sectionCaption(), [](const QWidget *ctx) { return AppTheme::txtPrimary(ctx); }, parent)
{
}

} // namespace solmek
