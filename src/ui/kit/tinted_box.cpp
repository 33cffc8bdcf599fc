/*
 * Fills a rounded rectangle with the colour its function returns at each paint, or with
 * transparent when it has none.
 */
#include "kit/tinted_box.h"

#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

void TintedBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill ? m_fill(this) : QColor(Qt::transparent));
    p.drawRoundedRect(rect(), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

} // namespace solmek
