/*
 * Lays out one goal as a centred line, built once in the constructor: which parts appear depends
 * on the goal's state at that moment and nothing here updates them later, so a changed goal needs
 * a new label. The words come from GoalDot::stateWords and the chip's colour from toneOf, which
 * test the state in the same order.
 */
#include "features/onboarding_plan/active_goal_label.h"

#include "features/onboarding_plan/goal_dots_row.h"
#include "features/onboarding_plan/onboarding_strategize_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingStrategizeStyle;

// First match wins, so a ratified or skipped goal keeps its tone even if its sessionStatus still
// reads "in_progress". Keep the order in step with GoalDot::stateWords, or the chip's words and
// colour could disagree.
ElegantTone toneOf(const StrategizeGoalEntry &goal)
{
    if (goal.isRatified())
        return ElegantTone::success;
    if (goal.isSkipped())
        return ElegantTone::warning;
    if (goal.sessionStatus == QLatin1String("in_progress"))
        return ElegantTone::info;
    return ElegantTone::neutral;
}

} // namespace

ActiveGoalLabel::ActiveGoalLabel(const StrategizeGoalEntry &goal, std::function<void()> onSkip, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("activeGoalLabel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    row->addStretch(1);
    if (goal.isVigilance()) {
        auto *icon = new PaintedGlyph(Glyph::shieldAlert, Style::labelGlyph,
                                      AppTheme::accentAdapted(Style::accent(), this), this);
        icon->setObjectName(QStringLiteral("vigilanceIcon"));
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    // One line, cut with an ellipsis: a long name leaves room for the chip and the skip.
    m_name = new ElidedText(goal.goalName, Style::goalName(), AppTheme::txtPrimary, 1, this);
    m_name->setObjectName(QStringLiteral("activeGoalName"));
    m_name->setAccessibleName(goal.goalName);
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->addWidget(m_name, 0, Qt::AlignVCenter);
    m_chip = new ElegantToneChip(GoalDot::stateWords(goal), toneOf(goal), false, this);
    m_chip->setObjectName(QStringLiteral("activeGoalState"));
    row->addWidget(m_chip, 0, Qt::AlignVCenter);
    // A resolved goal gets no button: m_skip stays null and onSkip is dropped uncalled.
    if (!goal.isResolved()) {
        m_skip = new TextActionButton(QStringLiteral("Skip for now"), std::move(onSkip), this);
        m_skip->setObjectName(QStringLiteral("skipGoalButton"));
        row->addWidget(m_skip, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
}

} // namespace solmek
