#include "features/onboarding/onboarding_flavor_strip.h"

#include "theme/app_theme.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

QStringList OnboardingFlavorStrip::linesFor(const PersonaRole &role) { return role.flavorLines; }

OnboardingFlavorStrip::OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QWidget *parent)
    : QWidget(parent), m_lines(linesFor(role))
{
    setObjectName(QStringLiteral("onboardingFlavorStrip"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setFont(AppTheme::bodySmall().font());
    column->addWidget(m_label);
    pick();
    if (m_lines.size() > 1) {
        m_timer = new QTimer(this);
        m_timer->setInterval(periodMs);
        connect(m_timer, &QTimer::timeout, this, &OnboardingFlavorStrip::pick);
        m_timer->start();
    }
    setVisible(!m_lines.isEmpty());
}

QString OnboardingFlavorStrip::currentLine() const { return m_current >= 0 ? m_lines.at(m_current) : QString(); }

void OnboardingFlavorStrip::pick()
{
    if (m_lines.isEmpty())
        return;
    int next = int(QRandomGenerator::global()->bounded(qsizetype(m_lines.size())));
    if (m_lines.size() > 1 && next == m_current)
        next = (next + 1) % int(m_lines.size());
    m_current = next;
    m_label->setText(m_lines.at(m_current));
    m_label->setAccessibleName(m_label->text());
}

} // namespace solmek
