/*
 * Builds the dialog looks from AppTheme anew on each call; the plain choice text colour is the one
 * value looked up for the given widget.
 */
#include "features/input_streams/input_streams_style.h"

namespace solmek {

InputStreamsStyle InputStreamsStyle::forWidget(const QWidget *widget)
{
    InputStreamsStyle s;
    s.choiceLabel = AppTheme::labelMedium();
    s.choiceCurrentLabel = AppTheme::labelMediumStrong();
    s.choiceText = AppTheme::txtPrimary(widget);
    s.choiceCurrent = AppTheme::accent();
    s.stopLabel = AppTheme::bodyMedium().withWeight(600);
    s.stopInk = AppTheme::toneCritical();
    return s;
}

} // namespace solmek
