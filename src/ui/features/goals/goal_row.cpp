/*
 * Shows one goal as a card with its strategies beneath, and turns clicks into signals for the
 * owner to act on. The row's constructor builds the child widgets once from the goal and
 * strategies it was handed, and whether there is a strategy decides the heading, the pill's text
 * and glyph, and whether cards or a placeholder line follow. The status functions supply wording
 * and tone for the chips. Only the signal for an opened strategy carries an id, so a listener to
 * the others has to know which row it connected to.
 */
#include "features/goals/goal_row.h"

#include "features/goals/goals_style.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

QString goalStatusLabel(GoalStatus status)
{
    switch (status) {
    case GoalStatus::pending: return QStringLiteral("Pending");
    case GoalStatus::active: return QStringLiteral("Active");
    case GoalStatus::offPace: return QStringLiteral("Off pace");
    case GoalStatus::onPace: return QStringLiteral("On pace");
    case GoalStatus::achieved: return QStringLiteral("Achieved");
    case GoalStatus::abandoned: return QStringLiteral("Abandoned");
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum. Leaving
    // out a default label lets compilers warn when a new status has no case.
    return QStringLiteral("Pending");
}

// Several statuses share a tone, for instance pending with active and on pace with achieved, so
// the colour alone doesn't identify a status and the label must accompany it.
ElegantTone goalStatusTone(GoalStatus status)
{
    switch (status) {
    case GoalStatus::pending:
    case GoalStatus::active: return ElegantTone::neutral;
    case GoalStatus::offPace: return ElegantTone::warning;
    case GoalStatus::onPace:
    case GoalStatus::achieved: return ElegantTone::success;
    case GoalStatus::abandoned: return ElegantTone::critical;
    }
    return ElegantTone::neutral;
}

// Kept apart from the goal mapping because the same word differs in tone: an active strategy is
// success, an active goal neutral.
ElegantTone goalsPageStrategyTone(StrategyStatus status)
{
    switch (status) {
    case StrategyStatus::pending:
    case StrategyStatus::superseded: return ElegantTone::neutral;
    case StrategyStatus::active:
    case StrategyStatus::achieved: return ElegantTone::success;
    case StrategyStatus::paused: return ElegantTone::warning;
    case StrategyStatus::abandoned: return ElegantTone::critical;
    }
    return ElegantTone::neutral;
}

// ---- pill ----

GoalPillButton::GoalPillButton(const QString &label, char32_t glyph, QWidget *parent)
    : KitButton(parent), m_glyph(glyph)
{
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setFont(GoalsStyle::get().pill.applyTo(font()));
    // Has to come after the text and the font, since sizeHint() measures both. The size is fixed
    // at this point, so a later change of label wouldn't widen the pill.
    setFixedSize(sizeHint());
}

// The width adds padding on both sides, the glyph, a gap and the text. With padding 10, glyph 14,
// gap 6 and text 60 it would be 20 + 14 + 6 + 60 = 100. paintEvent lays its parts out with the
// same terms, so the two must change together.
QSize GoalPillButton::sizeHint() const
{
    const GoalsStyle style = GoalsStyle::get();
    const QFontMetrics metrics(font());
    return {style.pillPadding * 2 + style.pillGlyph + AppTheme::space6 + metrics.horizontalAdvance(text()),
            style.pillHeight};
}

void GoalPillButton::paintEvent(QPaintEvent *)
{
    const GoalsStyle style = GoalsStyle::get();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
    // the widget. At a height of 28 the box is 27 high and the radius 13.5, which makes the ends
    // full semicircles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    const QColor tone = AppTheme::accentAdapted(AppTheme::accent(), this);
    // Focus recolours the existing border instead of adding a ring, so the pill's geometry stays
    // the same.
    p.setPen(QPen(showsFocusRing() ? AppTheme::accent() : AppTheme::accentText(tone, 0.4, this), 1));
    p.setBrush(isHovered() || isDown() ? AppTheme::accentBgTint(tone, this) : QColor(Qt::transparent));
    p.drawRoundedRect(box, radius, radius);
    const QColor ink = AppTheme::accentText(tone, 1.0, this);
    const QRect glyphBox(style.pillPadding, 0, style.pillGlyph, height());
    LucideIcon::paint(p, glyphBox, m_glyph, style.pillGlyph, ink);
    p.setPen(ink);
    p.setFont(font());
    // QRect::right() is the last column inside the rectangle, hence the + 1: a glyph box at 10
    // with width 14 gives 23, and the gap starts at 24. The text is left-aligned, so the generous
    // rectangle width doesn't move it.
    p.drawText(QRect(glyphBox.right() + 1 + AppTheme::space6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

// ---- strategy card ----

StrategyInlineCard::StrategyInlineCard(Strategy strategy, QWidget *parent)
    : KitButton(parent), m_strategy(std::move(strategy))
{
    const GoalsStyle style = GoalsStyle::get();
    setObjectName(QStringLiteral("goalStrategyCard"));
    setFocusPolicy(Qt::StrongFocus);
    const QString name = m_strategy.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : m_strategy.name;
    const QString label = strategyStatusLabel(m_strategy.status);
    // Gives the button its text for code that reads it; paintEvent draws only the background, and
    // the visible name is the child label below.
    setText(name);
    setAccessibleName(name + QStringLiteral(", ") + label);
    auto *row = new QHBoxLayout(this);
    const int pad = style.strategyPadding;
    row->setContentsMargins(pad, AppTheme::space8, pad, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    m_name = new ElidedText(name, style.strategyName, &AppTheme::txtPrimary, 1, this);
    // Lets the mouse through to the card, as for the chip, so that hover and clicks work across
    // its whole surface.
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_name, 1);
    m_chip = new ElegantToneChip(label, goalsPageStrategyTone(m_strategy.status), false, this);
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_chip, 0, Qt::AlignVCenter);
    // Starts at the resting tint, so the first hover animates from what is already painted.
    m_tint = style.strategyTint;
    m_hover = new QVariantAnimation(this);
    m_hover->setDuration(style.hoverMs);
    connect(m_hover, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_tint = v.toReal();
        update();
    });
}

// Retargets the fade from the tint currently shown, so a quick reversal doesn't jump. With tints
// of 0.04 at rest and 0.08 on hover, leaving at 0.06 runs from 0.06 back to 0.04. That shorter way
// still takes the full duration.
void StrategyInlineCard::stateChanged()
{
    const GoalsStyle style = GoalsStyle::get();
    const qreal target = isHovered() || isDown() ? style.strategyHoverTint : style.strategyTint;
    m_hover->stop();
    m_hover->setStartValue(m_tint);
    m_hover->setEndValue(target);
    m_hover->start();
}

void StrategyInlineCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(showsFocusRing() ? QPen(AppTheme::accent(), 1) : Qt::NoPen);
    p.setBrush(AppTheme::subtleOverlay(m_tint, this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- goal card ----

GoalRow::GoalRow(Goal goal, QList<Strategy> strategies, QWidget *parent)
    : QWidget(parent), m_goal(std::move(goal)), m_strategies(std::move(strategies))
{
    const GoalsStyle style = GoalsStyle::get();
    setObjectName(QStringLiteral("goalRow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);
    const int pad = style.cardPadding;
    auto *card = new ElegantCard(body, QMargins(pad, pad, pad, pad), ElegantElevation::standard, this);
    card->setObjectName(QStringLiteral("goalCard"));
    const QString statusLabel = goalStatusLabel(m_goal.status);
    card->setAccessibleName(displayName() + QStringLiteral(", ") + statusLabel);
    outer->addWidget(card);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    m_name = new ElidedText(displayName(), style.goalName, &AppTheme::txtPrimary, 2, body);
    m_name->setObjectName(QStringLiteral("goalName"));
    top->addWidget(m_name, 1);
    m_status = new ElegantToneChip(statusLabel, goalStatusTone(m_goal.status), false, body);
    m_status->setObjectName(QStringLiteral("goalStatusChip"));
    m_status->setAccessibleName(statusLabel);
    top->addWidget(m_status, 0, Qt::AlignVCenter);
    m_menu = new GlyphButton(Glyph::ellipsis, QStringLiteral("Goal actions"), body);
    m_menu->setObjectName(QStringLiteral("goalMenuButton"));
    m_menu->setToolTip(QStringLiteral("Goal actions"));
    connect(m_menu, &QAbstractButton::clicked, this, [this] { Q_EMIT menuRequested(); });
    top->addWidget(m_menu, 0, Qt::AlignVCenter);
    column->addLayout(top);

    // A missing, empty or blank anchor becomes an empty string here and gets no line, while "
    // Algebra " reads "On Algebra".
    const QString anchor = m_goal.anchorSubjectName.value_or(QString()).trimmed();
    if (!anchor.isEmpty()) {
        m_anchor = new ElidedText(QStringLiteral("On ") + anchor, style.anchor, &AppTheme::txtSecondary, 1, body);
        m_anchor->setObjectName(QStringLiteral("goalAnchor"));
        column->addWidget(m_anchor);
    }
    m_target = new ElidedText(m_goal.targetLabel() + QStringLiteral(" · ") + m_goal.horizonLabel(), style.targetLine,
                              &AppTheme::txtSecondary, 2, body);
    m_target->setObjectName(QStringLiteral("goalTarget"));
    column->addWidget(m_target);

    column->addSpacing(AppTheme::space6);
    column->addWidget(new ElegantDivider(std::nullopt, body));
    column->addSpacing(AppTheme::space6);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(AppTheme::space8);
    m_heading = new ElidedText(hasStrategy() ? QStringLiteral("Strategies running") : QStringLiteral("Strategies"),
                               style.heading, &AppTheme::txtSecondary, 1, body);
    m_heading->setObjectName(QStringLiteral("goalStrategiesHeading"));
    heading->addWidget(m_heading, 1, Qt::AlignVCenter);
    m_pill = hasStrategy() ? new GoalPillButton(QStringLiteral("Restrategize"), Glyph::refreshCw, body)
                           : new GoalPillButton(QStringLiteral("Strategize"), Glyph::sparkles, body);
    m_pill->setObjectName(hasStrategy() ? QStringLiteral("goalRestrategize") : QStringLiteral("goalStrategize"));
    // The signal is chosen at click time but the pill's text at construction, both through
    // hasStrategy(). Were its answer to change in between, the text and the signal would disagree.
    connect(m_pill, &QAbstractButton::clicked, this, [this] {
        if (hasStrategy())
            Q_EMIT restrategizeRequested();
        else
            Q_EMIT strategizeRequested();
    });
    heading->addWidget(m_pill, 0, Qt::AlignVCenter);
    column->addLayout(heading);

    if (hasStrategy()) {
        // The const view keeps the range loop from detaching the implicitly shared list, which
        // could copy it.
        for (const Strategy &strategy : std::as_const(m_strategies)) {
            auto *c = new StrategyInlineCard(strategy, body);
            // The id is captured by value because the loop's reference ends with each iteration,
            // long before a click.
            connect(c, &QAbstractButton::clicked, this, [this, id = strategy.id] { Q_EMIT strategyOpened(id); });
            column->addWidget(c);
            m_cards.append(c);
        }
    } else {
        m_none = new ElidedText(QStringLiteral("No strategies running yet."), style.noStrategies,
                                &AppTheme::txtSecondary, 0, body);
        m_none->setObjectName(QStringLiteral("goalNoStrategies"));
        m_none->setItalic(true);
        column->addWidget(m_none);
    }
}

// Serves both the visible name and the card's accessible name, so the two agree. It reads m_goal,
// which the constructor's initialiser list has set before the first call.
QString GoalRow::displayName() const { return m_goal.name.isEmpty() ? QStringLiteral("(Untitled goal)") : m_goal.name; }

} // namespace solmek
