#include "features/onboarding/onboarding_progress_strip.h"

#include "theme/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kPadH = 16;
constexpr int kPadV = 8;
constexpr int kBar = 3;
} // namespace

OnboardingProgressStrip::OnboardingProgressStrip(int completed, int total, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingProgressStrip"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadH, kPadV, kPadH, kPadV + kBar);
    m_label = new QLabel(this);
    m_label->setFont(AppTheme::labelSmall().font());
    layout->addWidget(m_label);
    setProgress(completed, total);
}

QString OnboardingProgressStrip::textFor(int completed, int total)
{
    return QStringLiteral("Setup progress: %1 of %2 steps")
        .arg(qBound(0, completed, qMax(total, 0)))
        .arg(qMax(total, 0));
}

void OnboardingProgressStrip::setProgress(int completed, int total)
{
    m_total = qMax(total, 0);
    m_completed = qBound(0, completed, m_total);
    m_label->setText(textFor(m_completed, m_total));
    setAccessibleName(m_label->text());
    update();
}

void OnboardingProgressStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect track(kPadH, height() - kPadV - kBar, width() - 2 * kPadH, kBar);
    p.fillRect(track, AppTheme::bdrNeutral(this));
    if (m_total > 0) {
        QRect done = track;
        done.setWidth(track.width() * m_completed / m_total);
        p.fillRect(done, AppTheme::accent());
    }
}

} // namespace solmek
