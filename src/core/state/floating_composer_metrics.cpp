/*
 * Holds one shared height and announces accepted moves.
 */
#include "state/floating_composer_metrics.h"

#include <cmath>

namespace solmek {

FloatingComposerMetrics *FloatingComposerMetrics::instance()
{
    static FloatingComposerMetrics metrics;
    return &metrics;
}

void FloatingComposerMetrics::setHeight(double height)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(std::abs(height - m_height) >= 0.5))
        return;
    m_height = height;
    Q_EMIT heightChanged(m_height);
}

} // namespace solmek
