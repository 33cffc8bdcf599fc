/*
 * Runs the page's data side: reading the sheets, polling while they are being written, approving a
 * sheet, and editing its rows. The frame's bootstrap callback starts two reads side by side, goal
 * names and sheets, and the cards are shown once both have ended. Replies are turned into one
 * working state per sheet in m_sheets; edits and approvals change that state first and then redraw
 * a row, a card or the whole page. The reads and the approval are coroutines, so after each wait
 * they check that the page still exists before touching it, and approval looks its sheet up again
 * by id.
 */
#include "features/onboarding_plan/onboarding_plan_sheet_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "platform/poll_clock.h"
#include "services/records/goal_service.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QDebug>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
const QString kTag = QStringLiteral("OnboardingPlanSheetPage");
const QString kFailed = QStringLiteral("Something went wrong. Please try again.");

} // namespace

OnboardingPlanSheetPage::OnboardingPlanSheetPage(QString routePath, QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingPlanSheetPage"));
    m_frame = new OnboardingPlanFrame(this, std::move(routePath),
                                      {kTag, [this] { rebuild(); }, [this] { return bootstrap(); }},
                                      {.redrawOnThemeChange = false});
    // Started only once m_frame is assigned, because what the callbacks lead to, such as
    // startPolling, goes through that pointer.
    m_frame->start();
}

// The poll's callback captures this page, so the poll ends before the other members are torn down.
OnboardingPlanSheetPage::~OnboardingPlanSheetPage() { m_poll.reset(); }

// The frame holds the clock and startPolling asks for it at each start, so a clock set here
// governs the polls started afterwards.
void OnboardingPlanSheetPage::setClock(PollClock &clock) { m_frame->setClock(clock); }

RowEditAffordance *OnboardingPlanSheetPage::rowEditor(const QString &sheetId, const QString &rowKey) const
{
    // An unknown sheet or row yields null without adding an entry, and so does an editor that has
    // since been deleted, since the map holds QPointers.
    return m_rowEditors.value(sheetId).value(rowKey);
}

// Points into m_sheets, or is null for an unknown id. The pointer holds only until the list is
// refilled, so look it up again after a co_await.
OnboardingPlanSheetPage::SheetState *OnboardingPlanSheetPage::stateOf(const QString &sheetId)
{
    for (SheetState &s : m_sheets) {
        if (s.sheet.sheetId == sheetId)
            return &s;
    }
    return nullptr;
}

OnboardingPlanSheetPage::SheetState OnboardingPlanSheetPage::stateFor(const PlanSheet &sheet)
{
    SheetState state;
    state.sheet = sheet;
    // Only budget questions get seeded. "yes:1,200" gives choice true and amount "1200", "yes"
    // gives true with an empty amount, and "no" gives false. Any other answer leaves the key out
    // of budgetChoice, which approve() reads as not yet answered.
    for (const PlanSheetQuestion &q : sheet.questions) {
        if (q.kind != QLatin1String("budget"))
            continue;
        QString amount;
        if (q.answer && q.answer->startsWith(QLatin1String("yes"))) {
            state.budgetChoice.insert(q.key, true);
            const QStringList parts = q.answer->split(u':');
            if (parts.size() >= 2) {
                // Whole units only: "2500.50" seeds "2500", not the digits of both parts.
                const QString whole = parts.at(1).trimmed().section(u'.', 0, 0);
                for (const QChar c : whole) {
                    if (c.isDigit())
                        amount.append(c);
                }
            }
        } else if (q.answer && *q.answer == QLatin1String("no")) {
            state.budgetChoice.insert(q.key, false);
        }
        state.amounts.insert(q.key, amount);
    }
    return state;
}

QString OnboardingPlanSheetPage::lockedInLine(const std::optional<QString> &approvedAt)
{
    if (!approvedAt)
        return QStringLiteral("Locked in.");
    QDateTime at = QDateTime::fromString(*approvedAt, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*approvedAt, Qt::ISODate);
    if (!at.isValid())
        return QStringLiteral("Locked in.");
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The day is the user's local one: 23:30 UTC on 5 March reads "Locked in on 6 Mar." two hours
    // east of UTC.
    const QDate day = at.toLocalTime().date();
    return QStringLiteral("Locked in on ") + QString::number(day.day()) + u' ' +
           QLatin1String(months[day.month() - 1]) + u'.';
}

// Expects "day|channel|tone", of which only the day is required: "3|email|polite" gives "Day 3: a
// friendly reminder by email.", less the full stop, and "7" alone gives "Day 7: a reminder". An
// unlisted tone is put into the phrase in lower case. Without a day there is no line.
std::optional<QString> OnboardingPlanSheetPage::ladderStepLine(const QString &text)
{
    const QStringList parts = text.split(u'|');
    const QString day = parts.at(0).trimmed();
    if (day.isEmpty())
        return std::nullopt;
    const QString channel = parts.size() >= 2 ? parts.at(1).trimmed() : QString();
    const QString tone = parts.size() >= 3 ? parts.at(2).trimmed().toLower() : QString();
    QString phrase;
    if (tone == QLatin1String("polite"))
        phrase = QStringLiteral("a friendly reminder");
    else if (tone == QLatin1String("firm"))
        phrase = QStringLiteral("a firmer nudge");
    else if (tone == QLatin1String("urgent"))
        phrase = QStringLiteral("an urgent follow-up");
    else if (!tone.isEmpty())
        phrase = QStringLiteral("a ") + tone + QStringLiteral(" reminder");
    else
        phrase = QStringLiteral("a reminder");
    QString line = QStringLiteral("Day ") + day + QStringLiteral(": ") + phrase;
    if (!channel.isEmpty())
        line += QStringLiteral(" by ") + channel;
    return line;
}

// ---- loading and polling ----

QCoro::Task<void> OnboardingPlanSheetPage::bootstrap()
{
    QPointer<OnboardingPlanSheetPage> self(this);
    m_loading = true;
    m_loadError.reset();
    m_noGoals = false;
    rebuild();
    // Goes ahead of the sheets read so that the goal read is already counted in m_goalReadsOut
    // when the sheets reply asks whether to wait for it.
    runDetached(fetchGoalNames(), this, kTag);
    auto sheets = fetchSheets(false);
    co_await std::move(sheets);
}

QCoro::Task<void> OnboardingPlanSheetPage::fetchGoalNames()
{
    QPointer<OnboardingPlanSheetPage> self(this);
    // A count rather than a flag, since a second bootstrap can start a read while an earlier one
    // is still out; the cards wait for the last of them.
    ++m_goalReadsOut;
    std::optional<QHash<QString, QString>> names;
    try {
        auto list = GoalService::listGoals(this, 50);
        const QList<Goal> goals = co_await std::move(list);
        names.emplace();
        for (const Goal &goal : goals)
            names->insert(goal.id, goal.name);
    } catch (const std::exception &) {
        // the chips stay out
    }
    if (!self)
        co_return;
    // A failed read keeps the names from an earlier one, but it still counts down below, so sheets
    // that are waiting get shown either way.
    if (names)
        m_goalNames = *names;
    --m_goalReadsOut;
    if (m_goalReadsOut == 0 && m_sheetsHeld)
        showHeldSheets();
}

// Reached from whichever of the two reads ends last. Loading stays on until here, even when the
// sheets themselves have long arrived.
void OnboardingPlanSheetPage::showHeldSheets()
{
    m_sheetsHeld = false;
    m_loading = false;
    m_generating = false;
    rebuild();
}

QCoro::Task<void> OnboardingPlanSheetPage::fetchSheets(bool isPoll)
{
    // A poll waits its turn behind a read still out; a newer read makes an older reply stale.
    if (isPoll && m_readInFlight)
        co_return;
    QPointer<OnboardingPlanSheetPage> self(this);
    const int seq = ++m_readSeq;
    m_readInFlight = true;
    std::optional<PlanSheetsResponse> reply;
    std::exception_ptr failure;
    try {
        auto read = m_api.getPlanSheets();
        reply = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    // If read 2 starts while read 1 is out, reply 1 finds 1 != 2 and leaves without clearing
    // m_readInFlight, which by then belongs to read 2.
    if (!self || seq != m_readSeq)
        co_return;
    m_readInFlight = false;
    // This reply replaces whatever an earlier one left waiting; otherwise a goal read ending later
    // would show those sheets over the newer state.
    m_sheetsHeld = false;
    if (reply && reply->generating) {
        m_loading = false;
        m_generating = true;
        m_loadError.reset();
        startPolling();
        rebuild();
        co_return;
    }
    if (reply) {
        stopPolling();
        m_loadError.reset();
        m_degraded = reply->degraded;
        // Every working state is made anew, so open edits and unsent choices are dropped and
        // pointers from stateOf() no longer hold.
        m_sheets.clear();
        for (const PlanSheet &sheet : reply->sheets)
            m_sheets.append(stateFor(sheet));
        // The goal names go beside the titles: with their read still out, the cards wait for
        // it rather than being built twice.
        m_sheetsHeld = true;
        if (m_goalReadsOut == 0)
            showHeldSheets();
        co_return;
    }
    try {
        // Without a reply the read must have thrown, so there is an exception to rethrow; doing so
        // sorts the failures by type outside the co_await.
        std::rethrow_exception(failure);
    } catch (const PlanSheetsNoGoalsException &) {
        stopPolling();
        m_loading = false;
        m_generating = false;
        m_noGoals = true;
    } catch (const std::exception &e) {
        // A failed poll leaves the page and the timer as they are, and the next tick tries again.
        // Only a read that was not a poll turns its failure into the page's error.
        if (isPoll) {
            qDebug().noquote() << QStringLiteral("[PlanSheetPage] poll error (non-fatal): ") +
                                      QString::fromUtf8(e.what());
            co_return;
        }
        stopPolling();
        m_loading = false;
        m_generating = false;
        m_loadError = QString::fromUtf8(e.what());
    }
    rebuild();
}

void OnboardingPlanSheetPage::startPolling()
{
    // Each "generating" reply comes through here again; assigning over m_poll drops the earlier
    // handle, so the page holds one poll at a time.
    m_poll = m_frame->clock().every(Style::pollMs, this, [this] { runDetached(fetchSheets(true), this, kTag); });
}

void OnboardingPlanSheetPage::stopPolling() { m_poll.reset(); }

// ---- approval ----

QCoro::Task<void> OnboardingPlanSheetPage::approve(QString sheetId)
{
    // A second call while the first is still sending does nothing.
    SheetState *state = stateOf(sheetId);
    if (!state || state->approving)
        co_return;
    // An open number edit counts: what the card shows is what is approved.
    if (state->editingRowKey) {
        const QString key = *state->editingRowKey;
        commitEdit(sheetId, key);
        state = stateOf(sheetId);
        if (!state)
            co_return;
    }
    // Writes the card's choices back in the server's form: "no", "yes" without an amount, or
    // "yes:2500". A budget with no choice made keeps the answer it came with.
    for (PlanSheetQuestion &q : state->sheet.questions) {
        if (q.kind != QLatin1String("budget") || !state->budgetChoice.contains(q.key))
            continue;
        if (!state->budgetChoice.value(q.key)) {
            q.answer = QStringLiteral("no");
            continue;
        }
        QString digits;
        for (const QChar c : state->amounts.value(q.key)) {
            // isDigit() also accepts digits of other scripts, so the ASCII check keeps those out
            // of what is sent.
            if (c.isDigit() && c.unicode() < 128)
                digits.append(c);
        }
        q.answer = digits.isEmpty() ? QStringLiteral("yes") : QStringLiteral("yes:") + digits;
    }
    state->approving = true;
    state->error.reset();
    state->editingRowKey.reset();
    rebuildCard(sheetId);
    QPointer<OnboardingPlanSheetPage> self(this);
    std::optional<PlanSheetApproveResult> result;
    bool already = false;
    std::optional<QString> error;
    try {
        auto send = m_api.approvePlanSheet(sheetId, state->sheet.rows, state->sheet.questions);
        result = co_await std::move(send);
    } catch (const PlanSheetAlreadyApprovedException &) {
        already = true;
    } catch (const PlanSheetValidationException &e) {
        error = e.message();
    } catch (const std::exception &) {
        error = kFailed;
    }
    if (!self)
        co_return;
    // A sheets reply may have refilled m_sheets during the wait, which would leave the old pointer
    // dangling.
    state = stateOf(sheetId);
    if (!state)
        co_return;
    state->approving = false;
    if (result) {
        state->sheet.approved = true;
        state->sheet.approvedAt = result->approvedAt;
    } else if (already) {
        // The server already holds this sheet as approved, so it counts as done here too;
        // approvedAt stays as it was read.
        state->sheet.approved = true;
        state->alreadyApproved = true;
    } else {
        state->error = error;
        rebuildCard(sheetId);
        co_return;
    }
    rebuild();
    maybeReturnIfAllApproved();
}

void OnboardingPlanSheetPage::maybeReturnIfAllApproved()
{
    // all_of is true for an empty list, which would send the user back with nothing approved.
    if (m_sheets.isEmpty())
        return;
    if (std::all_of(m_sheets.cbegin(), m_sheets.cend(), [](const SheetState &s) { return s.sheet.approved; }))
        m_frame->returnToWalkerSoon();
}

// ---- edits ----

void OnboardingPlanSheetPage::startEdit(const QString &sheetId, const QString &rowKey)
{
    // One editText serves the whole sheet, so one row is open at a time. The state moves to the
    // new row before either row is redrawn, and an unknown key leaves it unchanged.
    SheetState *state = stateOf(sheetId);
    if (!state)
        return;
    const std::optional<QString> previous = state->editingRowKey;
    for (const PlanSheetRow &row : std::as_const(state->sheet.rows)) {
        if (row.key == rowKey) {
            state->editingRowKey = rowKey;
            state->editText = textOf(row.value);
        }
    }
    if (previous && *previous != rowKey)
        refreshRow(sheetId, *previous);
    refreshRow(sheetId, rowKey);
}

void OnboardingPlanSheetPage::commitEdit(const QString &sheetId, const QString &rowKey)
{
    SheetState *state = stateOf(sheetId);
    // Also stops a repeated commit: the first one clears editingRowKey, and an empty optional
    // differs from any key.
    if (!state || state->editingRowKey != rowKey)
        return;
    bool ok = false;
    // " 1200 " is stored as 1200. Empty text, "12.5", "abc" and "-3" leave the old value in place,
    // and the editor closes all the same.
    const qlonglong number = state->editText.trimmed().toLongLong(&ok);
    if (ok && number >= 0) {
        for (PlanSheetRow &row : state->sheet.rows) {
            if (row.key == rowKey)
                row.value = QJsonValue(double(number));
        }
    }
    state->editingRowKey.reset();
    // The focused field goes with the row's old content: the keyboard stays on the row.
    const FocusKeeper focus(this, rowEditor(sheetId, rowKey));
    refreshRow(sheetId, rowKey);
}

void OnboardingPlanSheetPage::applyPatch(const QString &sheetId, const QString &rowKey, const QJsonObject &patched)
{
    SheetState *state = stateOf(sheetId);
    if (!state)
        return;
    // Only the row this editor stands for, in its own sheet.
    const QJsonValue named = patched.value(QStringLiteral("key"));
    if (named.isString() && named.toString() != rowKey)
        return;
    QJsonObject json = patched;
    // A patch that names no key gets this row's, so the parsed row still answers to rowKey in
    // later lookups.
    json.insert(QStringLiteral("key"), rowKey);
    PlanSheetRow row;
    try {
        row = PlanSheetRow::fromJson(json);
    } catch (const std::exception &) {
        return;
    }
    for (PlanSheetRow &existing : state->sheet.rows) {
        if (existing.key == rowKey) {
            // The row is replaced whole, not merged: it holds what fromJson read from the patch.
            existing = row;
            refreshRow(sheetId, rowKey);
            return;
        }
    }
}

QString OnboardingPlanSheetPage::textOf(const std::optional<QJsonValue> &value)
{
    if (!value || value->isNull() || value->isUndefined())
        return {};
    if (value->isString())
        return value->toString();
    // Fixed notation without decimals keeps large numbers out of exponent form: 1000000 stays
    // "1000000". startEdit seeds the field with this text, and commitEdit can parse it back as an
    // integer.
    if (value->isDouble())
        return QString::number(value->toDouble(), 'f', 0);
    if (value->isBool())
        return value->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace solmek
