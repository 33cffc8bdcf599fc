#include "features/onboarding_plan/goal_dots_row.h"

#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>

namespace solmek {

namespace {

using Style = OnboardingStrategizeStyle;

int dotSize(const StrategizeGoalEntry &goal) { return goal.isVigilance() ? Style::vigilanceDot : Style::dot; }

} // namespace

GoalDot::GoalDot(const StrategizeGoalEntry &goal, int number, bool active, QWidget *parent)
    : KitButton(parent), m_goal(goal), m_number(number), m_active(active)
{
    setObjectName(QStringLiteral("goalDot"));
    const QString words = stateWords(goal);
    // The name is the user's text: escaped, so a tooltip never reads it as markup.
    setToolTip(QStringLiteral("<qt>") + goal.goalName.toHtmlEscaped() + QStringLiteral("<br>") + words +
               QStringLiteral("</qt>"));
    setAccessibleName(goal.goalName + QStringLiteral(": ") + words);
    setCheckable(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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

QSize GoalDot::sizeHint() const
{
    const int side = dotSize(m_goal) + 2 * Style::dotHalo;
    return {side, side};
}

void GoalDot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = dotSize(m_goal);
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    const QColor accent = AppTheme::accentAdapted(Style::accent(), this);
    if (m_active) {
        QColor halo = accent;
        halo.setAlphaF(Style::haloAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(circle.adjusted(-Style::dotHalo, -Style::dotHalo, Style::dotHalo, Style::dotHalo));
    }
    QColor fill = AppTheme::bgCard(this);
    QColor border = AppTheme::bdrStrong(this);
    QColor content = AppTheme::txtSecondary(this);
    if (m_goal.isRatified()) {
        fill = border = Style::green();
        content = Style::onFill();
    } else if (m_goal.isSkipped()) {
        fill = accent;
        fill.setAlphaF(Style::skippedFade);
        border = fill;
        content = AppTheme::txtPrimary(this);
    } else if (m_goal.sessionStatus == QLatin1String("in_progress")) {
        border = accent;
        content = AppTheme::accentText(Style::accentDeep(), 1.0, this);
    }
    if (m_active && !m_goal.isRatified()) {
        // The plain accent in both modes: the white glyph keeps its contrast.
        fill = border = Style::accent();
        content = Style::onFill();
    }
    if (isHovered() && !m_active) {
        border = accent;
    }
    p.setPen(QPen(border, 1.5));
    p.setBrush(fill);
    p.drawEllipse(circle);
    if (m_goal.isRatified()) {
        LucideIcon::paint(p, circle, Glyph::check, Style::dotGlyph, content);
    } else if (m_goal.isVigilance()) {
        LucideIcon::paint(p, circle, Glyph::shieldAlert, Style::dotGlyph, content);
    } else {
        p.setFont(Style::dotNumber().font());
        p.setPen(content);
        p.drawText(circle, Qt::AlignCenter, QString::number(m_number));
    }
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::txtPrimary(this), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
}

GoalDotsRow::GoalDotsRow(const QList<StrategizeGoalEntry> &goals, int activeIndex, std::function<void(int)> onTap,
                         QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("goalDotsRow"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Style::dotGap);
    row->addStretch(1);
    for (int i = 0; i < goals.size(); ++i) {
        auto *dot = new GoalDot(goals.at(i), i + 1, i == activeIndex, strip);
        connect(dot, &QAbstractButton::clicked, this, [onTap, i] {
            if (onTap)
                onTap(i);
        });
        row->addWidget(dot, 0, Qt::AlignVCenter);
        m_dots.append(dot);
    }
    row->addStretch(1);
    setWidget(strip);
    // The area gives its widget a fill of its own; the row lies on the page's background.
    strip->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(Style::vigilanceDot + 2 * Style::dotHalo + horizontalScrollBar()->sizeHint().height() / 2);
}

QSize GoalDotsRow::sizeHint() const
{
    const QSize inner = widget() ? widget()->sizeHint() : QSize();
    return {inner.width(), height()};
}

} // namespace solmek
