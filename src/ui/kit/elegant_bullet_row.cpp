#include "kit/elegant_bullet_row.h"

#include "kit/elegant_surface_label.h"
#include "kit/kit_style.h"

#include <QHBoxLayout>
#include <QPainter>

namespace solmek {

ElegantBulletRow::ElegantBulletRow(const QString &text, QWidget *parent) : QWidget(parent)
{
    // The dot is painted in the left margin, so the text alone takes part in the layout.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kDot + kDotGap, 0, 0, 0);
    layout->setSpacing(0);
    m_text = new ElegantSurfaceLabel(text, KitStyle::bulletRow(),
                                     [](const QWidget *ctx) { return AppTheme::bodyColor(ctx); });
    m_text->setWordWrap(true);
    // A fresh policy would drop the height-for-width that wrapping set.
    QSizePolicy policy = m_text->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    m_text->setSizePolicy(policy);
    layout->addWidget(m_text, 1, Qt::AlignTop);
    setMinimumHeight(kDotTop + kDot);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QRect ElegantBulletRow::dotRect() const { return QRect(0, kDotTop, kDot, kDot); }

void ElegantBulletRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::txtPrimary(this));
    painter.drawEllipse(QRectF(dotRect()));
}

} // namespace solmek
