/*
 * Turns a Routine into a card, with the wording kept in free functions and the widgets put
 * together once in the constructor. The status picks the chip, and the schedule line joins the
 * cadence with the last run measured against the caller's clock. The card has no refresh path
 * here: its texts are those of the moment it was built. Pressing "Manage" only emits
 * manageRequested, and menuActions and actionLabel supply entries for a menu the card itself
 * doesn't open.
 */
#include "features/routines/routine_card.h"

#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/text_color.h"
#include "theme/glyphs.h"
#include "utils/cadence_label.h"
#include "utils/format_utils.h"
#include "widgets/kept_list_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace routine_texts {

Chip statusChip(RoutineStatus status)
{
    // With no default case, a compiler that checks enum switches can point out a status added
    // later. Unknown, or a value outside the enum, reaches the neutral "Unknown" chip below.
    switch (status) {
    case RoutineStatus::scheduled: return {QStringLiteral("Active"), ElegantTone::success};
    case RoutineStatus::paused: return {QStringLiteral("Paused"), ElegantTone::warning};
    case RoutineStatus::completed: return {QStringLiteral("Done"), ElegantTone::neutral};
    case RoutineStatus::cancelled: return {QStringLiteral("Stopped"), ElegantTone::critical};
    case RoutineStatus::unknown: break;
    }
    return {QStringLiteral("Unknown"), ElegantTone::neutral};
}

// Pause and resume exclude each other, and the list order is fixed: a paused routine gives resume,
// runNow, remove, while a completed one gives just runNow, remove.
QList<Action> menuActions(RoutineStatus status)
{
    QList<Action> out;
    if (status == RoutineStatus::scheduled)
        out.append(Action::pause);
    if (status == RoutineStatus::paused)
        out.append(Action::resume);
    out.append(Action::runNow);
    out.append(Action::remove);
    return out;
}

QString actionLabel(Action action)
{
    switch (action) {
    case Action::pause: return QStringLiteral("Pause");
    case Action::resume: return QStringLiteral("Resume");
    case Action::runNow: return QStringLiteral("Run now");
    case Action::remove: return QStringLiteral("Remove");
    }
    // Reached only by a value outside the enum, which gets an empty label.
    return {};
}

QString scheduleLine(const Routine &routine, const QDateTime &now)
{
    const QString ran = routine.lastFiredAt ? QStringLiteral("Last run ") + formatRelativeTime(routine.lastFiredAt, now)
                                            : QStringLiteral("Not run yet");
    return cadenceLabel(routine.cronExpression, routine.intervalMinutes) + QStringLiteral(" · ") + ran;
}

} // namespace routine_texts

namespace {
using Style = KeptListStyle;
constexpr int kRowGap = 8;
QMargins cardInsets() { return {Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding}; }
} // namespace

// The routine parameter is moved into m_routine, so the body must read m_routine; the parameter is
// left in a moved-from state.
RoutineCard::RoutineCard(Routine routine, const QDateTime &now, QWidget *parent)
    : ElegantCard(new QWidget, cardInsets(), ElegantElevation::standard, parent), m_routine(std::move(routine))
{
    setObjectName(QStringLiteral("routineCard"));
    const Style style = Style::forWidget(this);
    QWidget *column = child();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowGap);

    const routine_texts::Chip chip = routine_texts::statusChip(m_routine.status);
    auto *top = new QHBoxLayout;
    top->setSpacing(kRowGap);
    // The stretch of 1 gives the name the row's spare width, keeping the chip and button at the
    // right edge.
    m_name = new ElidedText(m_routine.name, style.heading, AppTheme::txtPrimary, 2, column);
    m_name->setObjectName(QStringLiteral("routineName"));
    top->addWidget(m_name, 1, Qt::AlignVCenter);
    m_chip = new ElegantToneChip(chip.label, chip.tone, false, column);
    top->addWidget(m_chip, 0, Qt::AlignVCenter);
    m_manage = new GlyphButton(Glyph::moreVertical, QStringLiteral("Manage"), column);
    m_manage->setObjectName(QStringLiteral("routineManage"));
    m_manage->setToolTip(QStringLiteral("Manage"));
    connect(m_manage, &QAbstractButton::clicked, this, &RoutineCard::manageRequested);
    top->addWidget(m_manage, 0, Qt::AlignTop);
    layout->addLayout(top);

    // A missing description and one of only spaces are treated alike: no line is added, so no
    // empty gap shows.
    const QString description = m_routine.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        layout->addWidget(new ElidedText(description, style.body, AppTheme::txtSecondary, 2, column));

    m_schedule =
        new ElidedText(routine_texts::scheduleLine(m_routine, now), style.small, AppTheme::txtSecondary, 2, column);
    m_schedule->setObjectName(QStringLiteral("routineSchedule"));
    layout->addWidget(m_schedule);

    // A blank message counts as no error, and m_error then stays null, so callers of errorLine()
    // must check it.
    if (!m_routine.lastErrorMessage.value_or(QString()).trimmed().isEmpty()) {
        // The message itself is the server's; the user is told what happens next instead.
        m_error = new QLabel(QStringLiteral("Last time it didn't finish. I'll try again on the next run."), column);
        m_error->setObjectName(QStringLiteral("routineError"));
        m_error->setWordWrap(true);
        QFont font = style.small.font();
        font.setItalic(true);
        m_error->setFont(font);
        setPaletteColor(m_error, QPalette::WindowText, [](const QWidget *w) { return Style::forWidget(w).warning; });
        // In a list view over a Base background a label would ink itself with Text.
        m_error->setForegroundRole(QPalette::WindowText);
        layout->addWidget(m_error);
    }
    // Joins name and state for screen readers, such as "Morning check, Paused".
    setAccessibleName(m_routine.name + QStringLiteral(", ") + chip.label);
}

} // namespace solmek
