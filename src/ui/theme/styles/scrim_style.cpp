/*
 * Returns a one-colour struct for each kind of layer; the positional braces need color to stay the
 * first field.
 */
#include "theme/styles/scrim_style.h"

#include "theme/app_theme.h"

namespace solmek {

ScrimStyle ScrimStyle::dialog() { return {AppTheme::blackAt(0.54)}; }
ScrimStyle ScrimStyle::picker() { return {AppTheme::blackAt(0.35)}; }
ScrimStyle ScrimStyle::sheet() { return {AppTheme::blackAt(0.03)}; }
ScrimStyle ScrimStyle::clear() { return {QColor(Qt::transparent)}; }

} // namespace solmek
