#include "features/onboarding/ingestion_progress_strip.h"

#include "theme/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kPadH = 12;
constexpr int kPadV = 8;
constexpr qreal kRadius = 8;
} // namespace

IngestionProgressStrip::IngestionProgressStrip(const QString &message, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ingestionProgressStrip"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setFont(AppTheme::labelSmall().font());
    layout->addWidget(m_label);
    setMessage(message);
}

void IngestionProgressStrip::setMessage(const QString &message)
{
    m_label->setText(message);
    setAccessibleName(message);
}

void IngestionProgressStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrNeutral(this));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace solmek
