/*
 * Swaps the button's label for a ring and back. The constructor copies the label into the
 * accessible name, and `setBusy(false)` restores the text from there, so that name must stay
 * unchanged.
 */
#include "features/ads/save_busy_ring.h"

#include "features/ads/ads_schedule_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/progress_indicator.h"

namespace solmek {

SaveBusyRing::SaveBusyRing(PrimaryButton *save) : m_save(save)
{
    m_save->setAccessibleName(m_save->text());
    m_ring = new CircularLoader(m_save);
    m_ring->setFixedSize(AdsScheduleStyle::busyRing, AdsScheduleStyle::busyRing);
    m_ring->setStrokeWidth(AdsScheduleStyle::busyRingStroke);
    m_ring->setColor(AppTheme::onAccent());
    m_ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ring->hide();
}

void SaveBusyRing::setBusy(bool busy)
{
    if (!m_save || busy == m_busy)
        return;
    m_busy = busy;
    // Pins the current width before the text is emptied; with 0 the button may shrink again.
    m_save->setMinimumWidth(busy ? m_save->width() : 0);
    m_save->setText(busy ? QString() : m_save->accessibleName());
    m_save->setAccessibleDescription(busy ? QStringLiteral("Busy") : QString());
    m_ring->move((m_save->width() - m_ring->width()) / 2, (m_save->height() - m_ring->height()) / 2);
    m_ring->setVisible(busy);
}

} // namespace solmek
