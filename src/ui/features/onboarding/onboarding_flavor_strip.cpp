/*
 * Shows one line of a role's text beside a pulsing dot and swaps it for another at intervals. Two
 * labels lie on top of each other: tick() copies the old text to the back one, showLine() puts the
 * new text in the front one, and a single animation drives both opacities. The show event creates
 * the timer and the hide event drops it and settles a half-done fade, so each showing starts with
 * one fully opaque line. The index and the list of lines are shared by all these steps.
 */
#include "features/onboarding/onboarding_flavor_strip.h"

#include "features/onboarding/onboarding_finish_style.h"
#include "features/onboarding/onboarding_strips_style.h"
#include "kit/elegant_surface_label.h"
#include "kit/shown_loop.h"
#include "platform/poll_clock.h"
#include "theme/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

using Style = OnboardingFinishStyle;

// A small indigo circle breathing between 0.35 and full opacity, only while it is shown.
class FlavorDot : public QWidget {
public:
    explicit FlavorDot(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("flavorDot"));
        setFixedSize(OnboardingStripsStyle::dotSize, OnboardingStripsStyle::dotSize);
        m_pulse = new QVariantAnimation(this);
        m_pulse->setDuration(OnboardingStripsStyle::dotPulseMs);
        // The first and last keys are equal, so the endless loop restarts without a jump; the peak
        // lies halfway.
        m_pulse->setKeyValueAt(0, OnboardingStripsStyle::dotLow);
        m_pulse->setKeyValueAt(0.5, 1.0);
        m_pulse->setKeyValueAt(1, OnboardingStripsStyle::dotLow);
        m_pulse->setEasingCurve(QEasingCurve::InOutSine);
        m_pulse->setLoopCount(-1);
        connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_opacity = v.toReal();
            update();
        });
        new ShownLoop(this, m_pulse);
    }
    bool pulsing() const { return m_pulse->state() == QAbstractAnimation::Running; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setOpacity(m_opacity);
        p.setBrush(OnboardingStripsStyle::dot());
        p.drawEllipse(QRectF(rect()));
    }

private:
    QVariantAnimation *m_pulse = nullptr;
    qreal m_opacity = OnboardingStripsStyle::dotLow;
};

QLabel *lineLabel(QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(QString(), Style::flavorLine(), &AppTheme::txtSecondary, parent);
    label->setTextFormat(Qt::PlainText);
    // One short line beside its dot; a wrapped label would shrink to a narrow column.
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignCenter);
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    // Each label gets an effect of its own, because an effect can sit on only one widget; the
    // label owns it.
    label->setGraphicsEffect(new QGraphicsOpacityEffect(label));
    return label;
}

void setOpacity(QLabel *label, qreal opacity)
{
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect()))
        effect->setOpacity(opacity);
}

// Looked up when the strip is shown, so a clock set after that counts only from the next showing.
PollClock &clockOf(PollClock *clock) { return clock ? *clock : PollClock::system(); }

} // namespace

QStringList OnboardingFlavorStrip::linesFor(const PersonaRole &role) { return role.flavorLines; }

OnboardingFlavorStrip::OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QWidget *parent)
    : OnboardingFlavorStrip(role, periodMs, QMargins(), parent)
{
}

// Without a given random source, a new generator is seeded from the global one, so strips differ
// from each other.
OnboardingFlavorStrip::OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QMargins padding, QWidget *parent)
    : OnboardingFlavorStrip(role, periodMs, padding, QRandomGenerator(QRandomGenerator::global()->generate()), parent)
{
}

OnboardingFlavorStrip::OnboardingFlavorStrip(const PersonaRole &role, int periodMs, QMargins padding,
                                             QRandomGenerator random, QWidget *parent)
    : QWidget(parent), m_roleId(role.id), m_lines(linesFor(role)), m_random(random), m_periodMs(periodMs)
{
    setObjectName(QStringLiteral("onboardingFlavorStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding);
    row->setSpacing(AppTheme::space8);
    row->addStretch(1);
    m_dot = new FlavorDot(this);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    auto *lines = new QWidget(this);
    auto *stack = new QStackedLayout(lines);
    // StackAll keeps both labels visible in the same place; the default mode shows one at a time
    // and would leave nothing to cross-fade.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_previous = lineLabel(lines);
    m_previous->setObjectName(QStringLiteral("flavorPrevious"));
    m_label = lineLabel(lines);
    stack->addWidget(m_previous);
    stack->addWidget(m_label);
    m_previous->hide();
    row->addWidget(lines, 0, Qt::AlignVCenter);
    row->addStretch(1);

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(Style::flavorFadeMs);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    // Both lines stay strong in the middle of the change: at t = 0.5 the new one is at 1 - 0.125 =
    // 0.875 and the old one also at 1 - 0.125 = 0.875.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        // The new line eases out in, the old one eases in out.
        const qreal t = v.toReal();
        setOpacity(m_label, QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
        setOpacity(m_previous, 1.0 - QEasingCurve(QEasingCurve::InCubic).valueForProgress(t));
    });
    // Comes only when the fade runs to its end. A fade stopped midway does not get here, so
    // hideEvent() hides the old line itself.
    connect(m_fade, &QVariantAnimation::finished, this, [this] { m_previous->hide(); });

    seedIndex();
    showLine(false);
}

OnboardingFlavorStrip::~OnboardingFlavorStrip() = default;

void OnboardingFlavorStrip::setClock(PollClock &clock) { m_clock = &clock; }

QString OnboardingFlavorStrip::currentLine() const
{
    return m_lines.isEmpty() ? QString() : m_lines.at(m_index % m_lines.size());
}

QString OnboardingFlavorStrip::lineKey() const { return QStringLiteral("flavor-") + currentLine(); }

bool OnboardingFlavorStrip::isFading() const { return m_fade->state() == QAbstractAnimation::Running; }

// The cast holds because the constructor puts nothing but a FlavorDot in m_dot.
bool OnboardingFlavorStrip::isPulsing() const { return static_cast<FlavorDot *>(m_dot)->pulsing(); }

void OnboardingFlavorStrip::seedIndex()
{
    const int n = int(m_lines.size());
    // bounded(n) gives 0 to n - 1, so an empty list needs its own case.
    m_index = n == 0 ? 0 : int(m_random.bounded(n));
}

void OnboardingFlavorStrip::setRole(const PersonaRole &role)
{
    m_lines = linesFor(role);
    // The same id keeps its index, so refreshed data for a role does not jump to a random line.
    if (role.id != m_roleId) {
        m_roleId = role.id;
        seedIndex();
    }
    showLine(false);
}

void OnboardingFlavorStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // With fewer than two lines there is nothing to turn to.
    if (m_lines.size() >= 2 && !m_timer)
        m_timer = clockOf(m_clock).every(m_periodMs, this, [this] { tick(); });
}

void OnboardingFlavorStrip::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Dropping the timer ends the ticks and lets the next show event create a new one.
    m_timer.reset();
    m_fade->stop();
    m_previous->hide();
    // Stopping the fade leaves the label at whatever opacity it had reached, so it is set back to
    // full for the next showing.
    setOpacity(m_label, 1.0);
}

void OnboardingFlavorStrip::tick()
{
    const int n = int(m_lines.size());
    if (!isVisible() || n == 0)
        return;
    // Drawing the current line moves on by one: with 3 lines at index 2, a drawn 2 becomes (2 + 1)
    // % 3 = 0. The following line is therefore twice as likely as any other.
    int r = int(m_random.bounded(n));
    if (n > 1 && r == m_index % n)
        r = (r + 1) % n;
    // With a single line the draw is 0 again, and fading a line into itself is skipped.
    if (r == m_index)
        return;
    // The old text must be copied before showLine() overwrites the front label.
    m_previous->setText(m_label->text());
    m_previous->show();
    m_index = r;
    showLine(true);
}

void OnboardingFlavorStrip::showLine(bool fade)
{
    if (m_lines.isEmpty()) {
        // An explicit hide also holds when the parent is shown later, so a strip without lines
        // stays away.
        hide();
        return;
    }
    m_label->setText(currentLine());
    m_label->setObjectName(lineKey());
    m_label->setAccessibleName(currentLine());
    m_previous->setAccessibleName(QString());
    if (!fade) {
        setOpacity(m_label, 1.0);
        return;
    }
    // The starting opacities are set before the animation runs, so the new line does not flash at
    // full strength over the old one.
    setOpacity(m_label, 0.0);
    setOpacity(m_previous, 1.0);
    m_fade->start();
}

} // namespace solmek
