/*
 * Shows goals as a centred, side-scrolling strip of round buttons, each animating between looks.
 * GoalDotsRow::setGoals either rebuilds the strip or hands a changed goal to its existing dot; the
 * dot then turns the goal's state into a target Look and blends towards it. GoalDot's paintEvent
 * draws m_from and m_to mixed by m_progress, so these three fields together make the picture and
 * have to be kept consistent. A click goes back to the owner as the goal's index.
 */
#include "features/onboarding_plan/goal_dots_row.h"

#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>

namespace solmek {

namespace {

using Style = OnboardingStrategizeStyle;

// Blends each channel, alpha included, in a straight line: alpha 0 to 1 at t 0.25 gives 0.25. An
// invalid start colour has nothing to blend from, so b is returned at once.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    if (!a.isValid())
        return b;
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor faded(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

} // namespace

GoalDot::GoalDot(const StrategizeGoalEntry &goal, bool active, QWidget *parent)
    : KitButton(parent), m_goal(goal), m_active(active)
{
    setObjectName(QStringLiteral("goalDot"));
    setCheckable(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Both ends are the same look, so a new dot is drawn finished, whatever the progress. The goal
    // and active flag that targetLook reads are already set in the initializer list.
    m_to = m_from = targetLook();
    m_move = new QVariantAnimation(this);
    m_move->setDuration(Style::dotAnimationMs);
    m_move->setStartValue(0.0);
    m_move->setEndValue(1.0);
    connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
    m_tipDelay.setSingleShot(true);
    m_tipDelay.setInterval(Style::tooltipDelayMs);
    connect(&m_tipDelay, &QTimer::timeout, this, [this] {
        if (underMouse())
            QToolTip::showText(mapToGlobal(QPoint(width() / 2, height())), toolTip(), this);
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        // Setting both ends drops any blend under way: the dot jumps to the new theme's colours,
        // and an animation still running makes no visible difference.
        m_to = m_from = targetLook();
        update();
    });
    describe();
}

void GoalDot::describe()
{
    const QString words = stateWords(m_goal);
    // The name is the user's text: escaped, so the tooltip never reads it as markup.
    setToolTip(QStringLiteral("<qt>") + m_goal.goalName.toHtmlEscaped() + QStringLiteral("<br>") + words +
               QStringLiteral("</qt>"));
    // Plain text, so the name goes in unescaped.
    setAccessibleName(m_goal.goalName + QStringLiteral(": ") + words);
}

void GoalDot::setGoal(const StrategizeGoalEntry &goal, bool active)
{
    const bool sizeMoves = goal.isVigilance() != m_goal.isVigilance();
    // From wherever the dot is drawn now.
    const qreal t = m_progress;
    // A side going from 30 to 40 and caught at progress 0.25 restarts from 32.5, so a quick second
    // change doesn't jump. The snapshot has to be taken before m_from and m_to are replaced.
    Look now{m_from.side + (m_to.side - m_from.side) * t,
             mix(m_from.fill, m_to.fill, t),
             mix(m_from.border, m_to.border, t),
             m_from.borderWidth + (m_to.borderWidth - m_from.borderWidth) * t,
             mix(m_from.glyph, m_to.glyph, t),
             mix(m_from.shadow, m_to.shadow, t)};
    m_goal = goal;
    m_active = active;
    m_from = now;
    m_to = targetLook();
    describe();
    m_progress = 0;
    m_move->stop();
    m_move->start();
    if (sizeMoves)
        updateGeometry();
}

int GoalDot::dotSide() const { return m_goal.isVigilance() ? Style::vigilanceDot : Style::dot; }

// Ratified comes before skipped, and both before active, so an active ratified goal stays green.
// Being active still shows there through the border width and shadow, which are chosen apart from
// the state.
GoalDot::Look GoalDot::targetLook() const
{
    const QColor accent = Style::accent();
    Look look;
    look.side = dotSide();
    look.borderWidth = m_active ? Style::activeBorder : Style::dotBorder;
    if (m_goal.isRatified()) {
        look.fill = look.border = Style::dotGreen();
        look.glyph = Style::onFill();
    } else if (m_goal.isSkipped()) {
        // The card's colour at alpha 0 rather than transparent black: mix() blends red, green and
        // blue too, so black would darken the fill halfway.
        look.fill = faded(AppTheme::bgCard(this), 0);
        look.border = faded(accent, Style::skippedBorderAlpha);
        look.glyph = AppTheme::accentText(accent, 1.0, this);
    } else if (m_active) {
        // The plain accent in both modes: the white glyph keeps its contrast.
        look.fill = look.border = accent;
        look.glyph = Style::onFill();
    } else {
        look.fill = faded(AppTheme::bgCard(this), 0);
        look.border = AppTheme::warmBorderSubtleClr(this);
        look.glyph = AppTheme::txtSecondary(this);
    }
    QColor shadow = look.border;
    shadow.setAlphaF(m_active ? Style::dotShadowAlpha : 0);
    look.shadow = shadow;
    return look;
}

QString GoalDot::stateWords(const StrategizeGoalEntry &goal)
{
    if (goal.isRatified())
        return QStringLiteral("Locked in");
    if (goal.isSkipped())
        return QStringLiteral("Skipped");
    if (goal.sessionStatus == QLatin1String("in_progress"))
        return QStringLiteral("Planning with you");
    return QStringLiteral("Ready to plan");
}

// Leaves room for the halo on both sides: a side of 30 with a halo of 6 would ask for 42. It uses
// the final side, not the animated one, so the layout moves once per change.
QSize GoalDot::sizeHint() const
{
    const int side = dotSide() + 2 * Style::dotHalo;
    return {side, side};
}

bool GoalDot::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: return true; // shown by our own, shorter delay
    case QEvent::Enter: m_tipDelay.start(); break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
        m_tipDelay.stop();
        QToolTip::hideText();
        break;
    default: break;
    }
    return KitButton::event(event);
}

void GoalDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_progress;
    const qreal side = m_from.side + (m_to.side - m_from.side) * t;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QColor shadow = mix(m_from.shadow, m_to.shadow, t);
    if (shadow.alpha() > 0) {
        // A soft glow of the dot's own colour.
        QRadialGradient glow(circle.center(), side / 2.0 + Style::dotHalo);
        // The gradient's radius reaches to the halo's rim, and inner is the share of it the dot
        // covers: a side of 30 with a halo of 6 would give 30 / 42, about 0.71. The fade thus
        // begins at the dot's edge, not under it.
        const qreal inner = side / (side + 2.0 * Style::dotHalo);
        glow.setColorAt(inner, shadow);
        glow.setColorAt(1.0, faded(shadow, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(circle.adjusted(-Style::dotHalo, -Style::dotHalo, Style::dotHalo, Style::dotHalo));
    }
    QColor border = mix(m_from.border, m_to.border, t);
    if (isHovered() && !m_active)
        border = Style::accent();
    const qreal width = m_from.borderWidth + (m_to.borderWidth - m_from.borderWidth) * t;
    p.setPen(QPen(border, width));
    p.setBrush(mix(m_from.fill, m_to.fill, t));
    p.drawEllipse(circle.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    char32_t glyph = Glyph::target;
    int glyphSize = Style::dotGlyph;
    // Vigilance is tested first, so such a goal keeps its shield even when ratified or skipped and
    // shows its state by colour. The glyph switches at once while its colour blends.
    if (m_goal.isVigilance()) {
        glyph = Glyph::shieldAlert;
        glyphSize = Style::vigilanceGlyph;
    } else if (m_goal.isRatified()) {
        glyph = Glyph::check;
    } else if (m_goal.isSkipped()) {
        glyph = Glyph::skipForward;
    }
    LucideIcon::paint(p, circle, glyph, glyphSize, mix(m_from.glyph, m_to.glyph, t));
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::txtPrimary(this), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
}

GoalDotsRow::GoalDotsRow(const QList<StrategizeGoalEntry> &goals, int activeIndex, std::function<void(int)> onTap,
                         QWidget *parent)
    : QScrollArea(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("goalDotsRow"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    build(goals, activeIndex);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Taken from vigilanceDot whatever goals are present, so the row keeps its height when goals
    // change; half a scroll bar's height is added below the halos.
    setFixedHeight(Style::vigilanceDot + 2 * Style::dotHalo + horizontalScrollBar()->sizeHint().height() / 2);
}

void GoalDotsRow::build(const QList<StrategizeGoalEntry> &goals, int activeIndex)
{
    // The old dots die with their strip in setWidget below, so no pointer to them may stay in the
    // list.
    m_dots.clear();
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Style::dotGap);
    row->addStretch(1);
    for (int i = 0; i < goals.size(); ++i) {
        auto *dot = new GoalDot(goals.at(i), i == activeIndex, strip);
        // The index is fixed at build time; setGoals rebuilds when the ids or their order change,
        // so it keeps pointing at the same goal.
        connect(dot, &QAbstractButton::clicked, this, [this, i] {
            if (m_onTap)
                m_onTap(i);
        });
        row->addWidget(dot, 0, Qt::AlignVCenter);
        m_dots.append(dot);
    }
    row->addStretch(1);
    // setWidget deletes the strip before.
    setWidget(strip);
    // The area gives its widget a fill of its own; the row lies on the page's background.
    strip->setAutoFillBackground(false);
}

void GoalDotsRow::setGoals(const QList<StrategizeGoalEntry> &goals, int activeIndex)
{
    // Dots are reused when the ids match in order; going from [a, b] to [b, a] rebuilds the strip
    // without animation. A difference in size already stops the loop, so m_dots isn't read past
    // its end.
    bool same = goals.size() == m_dots.size();
    for (qsizetype i = 0; same && i < goals.size(); ++i)
        same = goals.at(i).goalId == m_dots.at(i)->goal().goalId;
    if (!same) {
        build(goals, activeIndex);
        updateGeometry();
        return;
    }
    for (qsizetype i = 0; i < goals.size(); ++i) {
        GoalDot *dot = m_dots.at(i);
        const bool active = i == activeIndex;
        const StrategizeGoalEntry &goal = goals.at(i);
        // setGoal restarts the animation, so unchanged dots are left out: moving the active index
        // from 1 to 2 alone touches two dots. A further field that affects the look or the tip
        // must be compared here as well, or its change won't show.
        if (dot->isActive() != active || dot->goal().sessionStatus != goal.sessionStatus ||
            dot->goal().goalName != goal.goalName || dot->goal().category != goal.category)
            dot->setGoal(goal, active);
    }
}

QSize GoalDotsRow::sizeHint() const
{
    const QSize inner = widget() ? widget()->sizeHint() : QSize();
    return {inner.width(), height()};
}

} // namespace solmek
