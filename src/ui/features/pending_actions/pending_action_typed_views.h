#pragma once

#include "features/pending_actions/pending_action_blocks.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class QWidget;

namespace solmek {

// The typed views of the detail page: replies, calendar and ads. They keep nothing between
// builds; approving and declining go through the page's handlers.
namespace PendingActionTypedViews {

struct Handlers {
    std::function<void()> approve;          // the generalised approve
    std::function<void()> showRejectDialog; // the generalised decline, after its dialog
    PendingActionBlocks::BusyTracker tracker;
    // A control that follows the page's submitting flag (applied at once and on every change).
    std::function<void(QWidget *, std::function<void(bool busy)>)> watchBusy;
    // Calendar: whether the user decides, and the two ways to the calendar page.
    bool isLeader = false;
    std::function<void()> openCalendarForEdit;
    std::function<void()> openProposeAlternative;
};

// The page's reply editor of an e-mail: its text, and whether it was filled from the payload.
struct EmailDraft {
    QString text;
    bool seeded = false;
};

// A label-and-value row, the label in a column of `labelWidth`.
QWidget *kvRow(const QString &label, const QString &value, int labelWidth, QWidget *parent = nullptr);

QWidget *buildDmReplyContent(const QJsonObject &action, const Handlers &h);
QWidget *buildCommentReplyContent(const QJsonObject &action, const Handlers &h);
QWidget *buildReviewReplyContent(const QJsonObject &action, const Handlers &h);
// Fills the editor from a loaded e-mail reply's draft: once, later only when it was emptied.
void seedEmailDraft(const QJsonObject &action, EmailDraft &draft);
// The editor shows and edits `draft`.
QWidget *buildEmailReplyContent(const QJsonObject &action, const Handlers &h, EmailDraft &draft,
                                std::function<void()> send);

QWidget *buildCalendarActionContent(const QJsonObject &action, const QString &type, const Handlers &h);
QWidget *buildCalendarConflictContent(const QJsonObject &action, const Handlers &h);
QWidget *buildCalendarRsvpContent(const QJsonObject &action, const QString &type, const Handlers &h);

QWidget *buildBudgetShiftContent(const QJsonObject &action, const Handlers &h);
QWidget *buildAdSpendChangeContent(const QJsonObject &action, const Handlers &h);

} // namespace PendingActionTypedViews

} // namespace solmek
