/*
 * Hands the content to ElegantCard with equal padding on all four sides.
 */
#include "kit/form_card.h"

namespace solmek {

FormCard::FormCard(QWidget *content, QWidget *parent)
    : ElegantCard(content, QMargins(kPadding, kPadding, kPadding, kPadding), ElegantElevation::standard, parent)
{
}

} // namespace solmek
