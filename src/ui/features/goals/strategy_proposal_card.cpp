/*
 * Presents a drafted strategy and runs its acceptance. The constructor builds the content once
 * from its own copy of the strategy, using static helpers for counts, durations and check-in lines
 * that other strategy widgets call too. Accepting starts a coroutine that awaits the caller's
 * task, and sync() carries m_accepting over to both buttons. The card does not close itself: what
 * happens after accepting or skipping is left to the callbacks.
 */
#include "features/goals/strategy_proposal_card.h"

#include "features/goals/strategy_proposal_style.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/wrap_row_layout.h"
#include "utils/cron_label.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

ElegantSurfaceLabel *wrapped(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                             QWidget *parent)
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    l->setWordWrap(true);
    // Names and narratives are data, so tags in them show as typed instead of being rendered as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

bool StrategyProposalCard::hasCadence(const Strategy &s)
{
    // A timing counts when it is present, even at 0, while an empty schedule counts as none.
    // cadenceLines() makes the same three tests, and they must stay alike, or the check-in heading
    // could stand above no lines.
    return s.expectedTimeToFirstSignalMin || s.expectedTimeToOutcomeMin ||
           (s.reviewCronSchedule && !s.reviewCronSchedule->isEmpty());
}

QString StrategyProposalCard::pluralise(int count, const QString &singular, const QString &plural)
{
    // Only exactly 1 takes the singular, so 0 reads "0 goals".
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

QString StrategyProposalCard::humanise(int m)
{
    if (m < 60)
        return QString::number(m) + QLatin1Char('m');
    // The unit is chosen before rounding: 1439 minutes are 23.98 hours and read "24h", while 1440
    // read "1d".
    if (m < 1440)
        return QString::number(std::lround(m / 60.0)) + QLatin1Char('h');
    return QString::number(std::lround(m / 1440.0)) + QLatin1Char('d');
}

QStringList StrategyProposalCard::cadenceLines(const Strategy &s)
{
    QStringList lines;
    if (s.expectedTimeToFirstSignalMin)
        lines << QStringLiteral("First signal expected in ") + humanise(*s.expectedTimeToFirstSignalMin);
    if (s.expectedTimeToOutcomeMin)
        lines << QStringLiteral("Outcome expected in ") + humanise(*s.expectedTimeToOutcomeMin);
    if (s.reviewCronSchedule && !s.reviewCronSchedule->isEmpty())
        lines << QStringLiteral("Review on ") + cronToLabel(*s.reviewCronSchedule);
    return lines;
}

StrategyProposalCard::StrategyProposalCard(Strategy strategy, OnAccept onAccept, std::function<void()> onSkip,
                                           bool canManage, QWidget *parent)
    : QWidget(parent), m_strategy(std::move(strategy)), m_onAccept(std::move(onAccept))
{
    setObjectName(QStringLiteral("strategyProposalCard"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const int pad = StrategyProposalStyle::padding;
    outer->addWidget(new ElegantCard(body, QMargins(pad, pad, pad, pad), ElegantElevation::standard, this));

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    top->addWidget(new ElegantToneChip(QStringLiteral("Draft strategy"), ElegantTone::info, false, body), 0,
                   Qt::AlignVCenter);
    // Read from the member, because the parameter was moved from in the initialiser list.
    const QString name = m_strategy.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : m_strategy.name;
    top->addWidget(wrapped(name, StrategyProposalStyle::name(), &AppTheme::txtPrimary, body), 1);
    col->addLayout(top);

    col->addSpacing(AppTheme::space16);
    col->addWidget(new ElegantSectionLabel(QStringLiteral("Here's how I'd get you there"), body));
    col->addSpacing(AppTheme::space6);
    col->addWidget(wrapped(m_strategy.narrative.isEmpty() ? QStringLiteral("I'll fill the play in once you share more.")
                                                          : m_strategy.narrative,
                           StrategyProposalStyle::narrative(), &AppTheme::txtPrimary, body));

    col->addSpacing(AppTheme::space16);
    auto *scope = new QWidget(body);
    auto *wrap = new WrapRowLayout(scope, AppTheme::space6, AppTheme::space6);
    // The three chips show even at zero, so an empty scope reads "0 goals", "0 subjects", "0
    // playbooks".
    for (const QString &chip :
         {pluralise(int(m_strategy.goalIds.size()), QStringLiteral("goal"), QStringLiteral("goals")),
          pluralise(int(m_strategy.subjectIds.size()), QStringLiteral("subject"), QStringLiteral("subjects")),
          pluralise(int(m_strategy.playbookIds.size()), QStringLiteral("playbook"), QStringLiteral("playbooks"))}) {
        auto *tone = new ElegantToneChip(chip, ElegantTone::neutral, false, scope);
        tone->setAccessibleName(chip);
        wrap->addWidget(tone);
    }
    col->addWidget(scope);

    if (hasCadence(m_strategy)) {
        col->addSpacing(AppTheme::space16);
        col->addWidget(new ElegantSectionLabel(QStringLiteral("When I'd check in"), body));
        col->addSpacing(AppTheme::space6);
        for (const QString &line : cadenceLines(m_strategy)) {
            col->addWidget(new ElegantBulletRow(line, body));
            col->addSpacing(AppTheme::space4);
        }
    }

    col->addSpacing(AppTheme::space20);
    // The buttons exist only for someone who may manage strategies; otherwise m_accept and m_skip
    // stay null, and users of the accessors must expect that.
    if (canManage) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space12);
        row->addStretch(1);
        m_skip = new TextActionButton(QStringLiteral("Skip for now"), std::move(onSkip), body);
        // The click handler holds a guarded pointer, so a click that arrives after the card is
        // gone starts nothing.
        QPointer<StrategyProposalCard> self(this);
        m_accept = new PrimaryButton(
            QStringLiteral("Accept and run this"),
            [self] {
                if (self)
                    runDetached(self->accept(), self, QStringLiteral("StrategyProposalCard"));
            },
            body);
        row->addWidget(m_skip, 0, Qt::AlignVCenter);
        row->addWidget(m_accept);
        col->addLayout(row);
    } else {
        auto *line = wrapped(QStringLiteral("View only — ask the owner to accept or refine this draft."),
                             StrategyProposalStyle::viewOnly(), &AppTheme::txtSecondary, body);
        line->setObjectName(QStringLiteral("strategyProposalViewOnly"));
        col->addWidget(line);
    }
    sync();
}

void StrategyProposalCard::sync()
{
    // Both buttons are made in the same branch, so this one test covers m_skip as well.
    if (!m_accept)
        return;
    m_accept->setText(m_accepting ? QStringLiteral("Starting…") : QStringLiteral("Accept and run this"));
    m_accept->setEnabled(!m_accepting);
    m_skip->setEnabled(!m_accepting);
}

QCoro::Task<void> StrategyProposalCard::accept()
{
    // A second call during a running acceptance ends here, as does one without a handler.
    if (m_accepting || !m_onAccept)
        co_return;
    // Raised before the handler is called, so the buttons are already disabled while its task
    // runs.
    m_accepting = true;
    sync();
    QPointer<StrategyProposalCard> self(this);
    try {
        auto accepting = m_onAccept();
        co_await std::move(accepting);
    } catch (...) {
        // The card may have been destroyed during the wait; its members may be touched only while
        // self is set.
        if (self) {
            m_accepting = false;
            sync();
        }
        // Rethrown even when the card is gone, so the failure still reaches whoever runs this
        // task.
        throw;
    }
    if (!self)
        co_return;
    // Success enables the buttons again too; the card keeps no record of having been accepted.
    m_accepting = false;
    sync();
}

} // namespace solmek
