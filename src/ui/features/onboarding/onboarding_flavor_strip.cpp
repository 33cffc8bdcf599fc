#include "features/onboarding/onboarding_flavor_strip.h"

#include "features/onboarding/onboarding_finish_style.h"
#include "kit/elegant_surface_label.h"
#include "theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QRandomGenerator>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingFinishStyle;

class FlavorDot : public QWidget {
public:
    explicit FlavorDot(QWidget *parent) : QWidget(parent) { setFixedSize(Style::flavorDot, Style::flavorDot); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        p.drawEllipse(QRectF(rect()));
    }
};

QLabel *lineLabel(QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(QString(), Style::flavorLine(), &AppTheme::txtSecondary, parent);
    label->setTextFormat(Qt::PlainText);
    // One short line beside its dot; a wrapped label would shrink to a narrow column.
    label->setWordWrap(false);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    label->setGraphicsEffect(new QGraphicsOpacityEffect(label));
    return label;
}

void setOpacity(QLabel *label, qreal opacity)
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect()))
        effect->setOpacity(opacity);
}

} // namespace

QStringList OnboardingFlavorStrip::linesFor(const PersonaRole &role) { return role.flavorLines; }

OnboardingFlavorStrip::OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QWidget *parent)
    : OnboardingFlavorStrip(role, periodMs, QMargins(), parent)
{
}

OnboardingFlavorStrip::OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QMargins padding, QWidget *parent)
    : QWidget(parent), m_lines(linesFor(role))
{
    setObjectName(QStringLiteral("onboardingFlavorStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(AppTheme::space8);
    row->addStretch(1);
    row->addWidget(new FlavorDot(this), 0, Qt::AlignVCenter);
    auto *lines = new QWidget(this);
    auto *stack = new QStackedLayout(lines);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_previous = lineLabel(lines);
    m_previous->setObjectName(QStringLiteral("flavorPrevious"));
    m_label = lineLabel(lines);
    m_label->setObjectName(QStringLiteral("flavorLine"));
    stack->addWidget(m_previous);
    stack->addWidget(m_label);
    m_previous->hide();
    row->addWidget(lines, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(Style::flavorFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        setOpacity(m_label, v.toReal());
        setOpacity(m_previous, 1.0 - v.toReal());
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] { m_previous->hide(); });

    if (!m_lines.isEmpty()) {
        m_current = int(QRandomGenerator::global()->bounded(qsizetype(m_lines.size())));
        m_label->setText(m_lines.at(m_current));
        m_label->setAccessibleName(m_label->text());
    }
    if (m_lines.size() > 1) {
        m_timer = new QTimer(this);
        m_timer->setInterval(periodMs);
        connect(m_timer, &QTimer::timeout, this, &OnboardingFlavorStrip::pick);
    }
    if (m_lines.isEmpty())
        hide();
}

QString OnboardingFlavorStrip::currentLine() const { return m_current >= 0 ? m_lines.at(m_current) : QString(); }

bool OnboardingFlavorStrip::isTicking() const { return m_timer && m_timer->isActive(); }

void OnboardingFlavorStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_timer)
        m_timer->start();
}

void OnboardingFlavorStrip::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_timer)
        m_timer->stop();
    m_fade->stop();
}

void OnboardingFlavorStrip::pick()
{
    if (m_lines.size() < 2)
        return;
    // Any line but the one shown.
    int next = int(QRandomGenerator::global()->bounded(qsizetype(m_lines.size() - 1)));
    if (next >= m_current)
        ++next;
    m_previous->setText(m_label->text());
    m_previous->setAccessibleName(QString());
    m_previous->show();
    m_current = next;
    m_label->setText(m_lines.at(m_current));
    m_label->setAccessibleName(m_label->text());
    setOpacity(m_label, 0.0);
    setOpacity(m_previous, 1.0);
    m_fade->start();
}

} // namespace solmek
