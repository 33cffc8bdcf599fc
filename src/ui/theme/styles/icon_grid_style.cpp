/*
 * Sets tile labels in small type at weight 400, ignoring the widget.
 */
#include "theme/styles/icon_grid_style.h"

namespace solmek {

IconGridStyle IconGridStyle::forWidget(const QWidget *) { return {AppTheme::labelSmall().withWeight(400)}; }

} // namespace solmek
