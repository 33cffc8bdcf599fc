// The detail page's typed views and the calls that only they make: the e-mail reply, the
// recipients, the decision draft and the calendar hand-offs.
#include "app/service_locator.h"
#include "features/pending_actions/decision_draft_detail.h"
#include "features/pending_actions/pending_action_detail_page.h"
#include "features/pending_actions/pending_action_format.h"
#include "features/pending_actions/pending_action_prompt_bar.h"
#include "features/pending_actions/pending_action_recipients_view.h"
#include "features/pending_actions/pending_action_style.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "platform/router/url_router.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_exception.h"
#include "services/pending_actions/pending_actions_api.h"

#include <QDebug>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace B = PendingActionBlocks;
namespace F = PendingActionFormat;
namespace V = PendingActionTypedViews;

namespace {

// Entries that are not objects are dropped, so the view may get fewer recipients than the array
// has entries. A missing key or a value that is not an array gives an empty list.
QList<QJsonObject> recipientsOf(const QJsonObject &action)
{
    QList<QJsonObject> out;
    for (const QJsonValue &r : B::payloadOf(action).value(QStringLiteral("recipients")).toArray()) {
        if (r.isObject())
            out.append(r.toObject());
    }
    return out;
}

// An approve call's outcome: done, or the status of the HTTP answer that refused it.
struct Outcome {
    // Set once the awaited call has returned without throwing. The reload is decided from it after
    // the try block, because co_await is not allowed inside a catch handler.
    bool ok = false;
    // Stays empty after an exception that is not a DioException. An empty optional never equals
    // 409 or 501, so such a failure ends in the general error toast.
    std::optional<int> status;
    QJsonValue body;
};

} // namespace

// Bundles the page's operations as callbacks for the view builders. They capture `this` unguarded,
// so they must not run after the page is gone. Those that decide go through start(), since a
// button press cannot await a task.
V::Handlers PendingActionDetailPage::typedHandlers()
{
    V::Handlers h;
    h.approve = [this] { start(approveGeneralized()); };
    h.showRejectDialog = [this] { start(confirmThenDecline(&PendingActionDetailPage::rejectGeneralized)); };
    h.tracker = tracker();
    h.watchBusy = [this](QWidget *widget, std::function<void(bool)> apply) {
        // Applied at once as well as recorded: a widget built while a decision is being sent would
        // otherwise look idle until the flag next changes. The list holds the widget by QPointer,
        // so a deleted one reads as null there.
        apply(m_isSubmitting);
        m_busyWatchers.append({widget, std::move(apply)});
    };
    // Read once, when the handlers are built; a session that changes later does not alter views
    // already built.
    h.isLeader = isLeaderForCalendar();
    h.openCalendarForEdit = [this] { openCalendarForEdit(); };
    h.openProposeAlternative = [this] { openProposeAlternative(); };
    return h;
}

QWidget *PendingActionDetailPage::buildTypedContent(const QJsonObject &action)
{
    const QString type = B::actionType(action);
    const V::Handlers h = typedHandlers();
    // The view follows m_view, not the action, so m_view has to match `action` before this is
    // called.
    switch (m_view) {
    case PendingActionView::recipients: {
        PendingActionRecipientsView::Handlers r;
        r.toggle = [this](const QString &id) { toggleRecipient(id); };
        r.approveSelected = [this] { start(approveSelectedRecipients()); };
        r.approveAll = [this](qsizetype count) { start(approveAllWithFriction(count)); };
        r.declineAll = h.showRejectDialog;
        r.tracker = h.tracker;
        auto *view = new PendingActionRecipientsView(action, recipientsOf(action), m_selectedRecipientIds, r);
        m_recipientsView = view;
        // The callback reads m_selectedRecipientIds when it runs, not when it is registered, so
        // one hook brings the view both the busy state and the current ticks.
        h.watchBusy(view, [this, view](bool busy) { view->setState(busy, m_selectedRecipientIds); });
        return view;
    }
    case PendingActionView::commentReply: return V::buildCommentReplyContent(action, h);
    case PendingActionView::dmReply: return V::buildDmReplyContent(action, h);
    case PendingActionView::reviewReply: return V::buildReviewReplyContent(action, h);
    case PendingActionView::emailReply:
        // The send callback carries no text: approveEmailReply reads m_emailDraft when it runs.
        return V::buildEmailReplyContent(action, h, m_emailDraft, [this] { start(approveEmailReply()); });
    case PendingActionView::adSpendChange: return V::buildAdSpendChangeContent(action, h);
    case PendingActionView::budgetShift: return V::buildBudgetShiftContent(action, h);
    case PendingActionView::inviteAnswer: return V::buildCalendarRsvpContent(action, type, h);
    case PendingActionView::calendarConflict: return V::buildCalendarConflictContent(action, h);
    case PendingActionView::calendarAction: return V::buildCalendarActionContent(action, type, h);
    case PendingActionView::decisionDraft: {
        const QString status = B::textOf(action.value(QStringLiteral("status")));
        const bool settled = B::isFinal(status);
        // A choice survives rebuilds of the same load; a reload starts afresh.
        const std::optional<QString> carried = m_decisionDraft ? m_decisionDraft->chosenOption() : std::nullopt;
        DecisionDraftDetail *view = nullptr;
        // A settled draft gets empty callbacks, so it cannot send another decision. An open one
        // declines through rejectGeneralized directly, without the reason dialog that
        // showRejectDialog opens first.
        if (settled)
            view = new DecisionDraftDetail(
                B::payloadOf(action), true, false, [](std::optional<QString>) {}, [] {}, [] {}, carried);
        else
            view = new DecisionDraftDetail(
                B::payloadOf(action), m_isSubmitting, true,
                [this](std::optional<QString> chosen) { start(approveDecisionDraft(std::move(chosen))); },
                [this] { start(rejectGeneralized()); }, [this] { start(promptForDecisionDraftRefine()); }, carried);
        // Has to come after `carried` is read, since it replaces the pointer to the earlier view.
        // As a QPointer it turns null when that view is deleted, and the next build then carries
        // no choice.
        m_decisionDraft = view;
        if (!settled) {
            h.watchBusy(view, [view](bool busy) { view->setBusy(busy); });
            return view;
        }
        auto *column = new QWidget;
        column->setObjectName(QStringLiteral("pendingActionDecisionDraftSettled"));
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(PendingActionStyle::gap);
        layout->addWidget(view);
        layout->addWidget(B::processedCard(status));
        return column;
    }
    case PendingActionView::post:
    case PendingActionView::generic: break;
    }
    // Reached for post and generic, which have no typed view.
    return buildGenericContent(action);
}

bool PendingActionDetailPage::isLeaderForCalendar() const
{
    // Without a session context the answer is false; with one, having an own workspace decides.
    const std::optional<SessionContext> &session = ServiceLocator::instance().authService().sessionContext();
    return session && session->hasOwnWorkspace;
}

void PendingActionDetailPage::openCalendarForEdit()
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/calendar"));
}

void PendingActionDetailPage::openProposeAlternative()
{
    showInfo(this, QStringLiteral("Open the calendar to propose a different time."));
    openCalendarForEdit();
}

// ---- recipients ----

void PendingActionDetailPage::toggleRecipient(const QString &id)
{
    if (id.isEmpty())
        return;
    // Ticked again, an id moves to the end: the approval sends them in ticking order.
    if (!m_selectedRecipientIds.removeOne(id))
        m_selectedRecipientIds.append(id);
    refreshBusy();
}

QCoro::Task<void> PendingActionDetailPage::approveSelectedRecipients()
{
    // The busy flag is the lock against a second decision. No await lies between this test and
    // setSubmitting(true), so two quick presses cannot both get through.
    if (m_isSubmitting || m_selectedRecipientIds.isEmpty())
        co_return;
    // The page may be deleted while a call is awaited, and the coroutine still resumes. After a
    // co_await, members may be touched only once this pointer has proved non-null.
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    bool ok = false;
    try {
        auto call = PendingActionsApi::approveRecipients(m_id, m_selectedRecipientIds);
        co_await std::move(call);
        ok = true;
    } catch (...) {
    }
    if (!ok)
        showError(guard.data(), QStringLiteral("Could not approve those recipients"),
                  QStringLiteral("Please try again."));
    if (!guard)
        co_return;
    if (ok) {
        // Cleared on success alone, so a failed request keeps the ticks for another try. It is
        // done before the reload because a recipients view built from then on is handed this list.
        m_selectedRecipientIds.clear();
        showSuccess(this, QStringLiteral("Approved"));
        auto load = loadPendingAction();
        co_await std::move(load);
    }
    // The flag stays set through the reload, so no new decision can start against the old state.
    // The load is one more await, hence the renewed check of the guard.
    if (guard)
        setSubmitting(false);
}

QCoro::Task<void> PendingActionDetailPage::approveAllWithFriction(qsizetype count)
{
    if (m_isSubmitting)
        co_return;
    // A count of 20 is sent without a question; 21 first needs the summary and a confirmed dialog.
    if (count <= 20) {
        auto silent = doApproveAll(std::nullopt, true);
        co_await std::move(silent);
        co_return;
    }
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    QJsonObject answer;
    bool failed = false;
    try {
        auto call = PendingActionsApi::recipientsSummary(this, m_id);
        answer = co_await std::move(call);
    } catch (...) {
        failed = true;
    }
    if (!guard)
        co_return;
    // Released before the dialog opens: doApproveAll returns at once while the flag is set, so a
    // confirmed send would silently do nothing if it were still held.
    setSubmitting(false);
    if (failed) {
        showError(this, QStringLiteral("Could not load the recipient summary"), QStringLiteral("Please try again."));
        co_return;
    }
    const QJsonValue data = answer.value(QStringLiteral("data"));
    if (!PendingActionsApi::isSuccessEnvelope(answer) || !data.isObject()) {
        showError(this, QStringLiteral("No recipient summary available"));
        co_return;
    }
    const QJsonObject summary = data.toObject();
    const QJsonValue hashValue = summary.value(QStringLiteral("recipientsHash"));
    const std::optional<QString> hash =
        hashValue.isUndefined() || hashValue.isNull() ? std::nullopt : std::optional<QString>(B::textOf(hashValue));
    const QJsonValue total = summary.value(QStringLiteral("totalCount"));
    // The summary's total wins over the count the view passed in: with a total of 42 and a count
    // of 40 the dialog says 42. A missing or non-numeric total falls back to the count.
    const qint64 shownCount = total.isDouble() ? qint64(std::trunc(total.toDouble())) : qint64(count);
    const QString mix = F::formatChannelMix(summary.value(QStringLiteral("channelMix")).toObject());

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    QWidget *line = B::textLabel(F::sendToAllText(shownCount), false, false, body);
    line->setObjectName(QStringLiteral("pendingActionSendToAllText"));
    layout->addWidget(line);
    if (!mix.isEmpty()) {
        QWidget *mixLine = B::textLabel(mix, false, true, body);
        mixLine->setObjectName(QStringLiteral("pendingActionChannelMix"));
        layout->addWidget(mixLine);
    }
    body->setMinimumWidth(360);
    ElegantConfirmOptions options;
    options.bodyWidget = body;
    auto dialog =
        showElegantConfirm(this, QStringLiteral("Send to all of them?"), QStringLiteral("Send to all"), options);
    const std::optional<bool> confirmed = co_await std::move(dialog);
    // A dialog that ends without an answer yields nullopt, which counts as no.
    if (!guard || !confirmed.value_or(false))
        co_return;
    // Passes on the hash from the summary the user has just confirmed. With skipConfirm false no
    // newer one is fetched, so the request stays tied to the list that was shown; a missing hash
    // travels as an empty string.
    auto send = doApproveAll(hash.value_or(QString()), false);
    co_await std::move(send);
}

QCoro::Task<void> PendingActionDetailPage::doApproveAll(std::optional<QString> recipientsHash, bool skipConfirm)
{
    // Tested again although approveAllWithFriction did so: that method frees the flag for its
    // dialog, and another decision may have started meanwhile.
    if (m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    std::optional<QString> hash = std::move(recipientsHash);
    if (!hash && skipConfirm) {
        // The small list's silent summary: only its hash is read, and any failure is ignored.
        try {
            auto call = PendingActionsApi::recipientsSummary(this, m_id);
            const QJsonObject answer = co_await std::move(call);
            const QJsonValue value =
                answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("recipientsHash"));
            if (!value.isUndefined() && !value.isNull())
                hash = B::textOf(value);
        } catch (...) {
        }
        if (!guard)
            co_return;
    }
    Outcome outcome;
    // Taken after the summary await, where the guard has shown the page to be alive, and before
    // approveAll, during which the page may go. The callback can still run then.
    const std::function<void()> publish = publishDecided(QStringLiteral("APPROVED"));
    try {
        // An empty hash is turned into nullopt, so the request gets a filled hash or none.
        auto call = PendingActionsApi::approveAll(m_id, hash && !hash->isEmpty() ? hash : std::optional<QString>());
        co_await std::move(call);
        outcome.ok = true;
        publish();
    } catch (const DioException &e) {
        outcome.status = e.statusCode();
    } catch (...) {
    }
    if (!outcome.ok && outcome.status == 409)
        showWarning(guard.data(), QStringLiteral("Recipients updated \u2014 review again"),
                    QStringLiteral("The list changed since I checked. Pull up the latest below."));
    else if (!outcome.ok)
        showError(guard.data(), QStringLiteral("Could not approve all"), QStringLiteral("Please try again."));
    if (!guard)
        co_return;
    if (outcome.ok) {
        m_selectedRecipientIds.clear();
        showSuccess(this, QStringLiteral("Sent to everyone"));
    }
    // A 409 reloads too, because the list on screen is out of date; the ticks are kept in that
    // case. Other failures leave the page as it is.
    if (outcome.ok || outcome.status == 409) {
        auto load = loadPendingAction();
        co_await std::move(load);
    }
    if (guard)
        setSubmitting(false);
}

// ---- e-mail reply and decision draft ----

QCoro::Task<void> PendingActionDetailPage::approveEmailReply()
{
    if (m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    // Read before the request, so edits made while it runs do not change what is sent. A blank
    // draft leaves the body as {} instead of sending an empty draftText.
    const QString text = m_emailDraft.text.trimmed();
    QJsonObject body;
    if (!text.isEmpty())
        body.insert(QStringLiteral("draftText"), text);
    Outcome outcome;
    try {
        const std::function<void()> publish = publishDecided(QStringLiteral("APPROVED"));
        auto call = PendingActionsApi::approve(m_id, body);
        co_await std::move(call);
        outcome.ok = true;
        publish();
    } catch (const DioException &e) {
        outcome.status = e.statusCode();
        outcome.body = e.body();
    } catch (...) {
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (!outcome.ok && outcome.status == 501) {
        // 501 means the server does not implement this send, so trying again would not help: it
        // gets a warning of its own, and the answer's body goes to the debug log.
        qDebug().noquote() << QStringLiteral("email-reply approve 501: ") + B::textOf(outcome.body);
        showWarning(guard.data(), QStringLiteral("Not ready to send yet"),
                    QStringLiteral("We are still wiring this up. Your draft is saved."));
    } else if (!outcome.ok) {
        showError(guard.data(), QStringLiteral("Failed to send"), QStringLiteral("Please try again."));
    }
    if (!guard)
        co_return;
    if (outcome.ok) {
        showSuccess(this, QStringLiteral("Reply sent"));
        auto load = loadPendingAction();
        co_await std::move(load);
    }
    if (guard)
        setSubmitting(false);
}

QCoro::Task<void> PendingActionDetailPage::approveDecisionDraft(std::optional<QString> chosenChannel)
{
    if (m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    QJsonObject body;
    // No choice and an empty choice are treated alike: the key is left out. A choice of "email"
    // gives {"chosenChannel":"email"}.
    if (chosenChannel && !chosenChannel->isEmpty())
        body.insert(QStringLiteral("chosenChannel"), *chosenChannel);
    Outcome outcome;
    try {
        const std::function<void()> publish = publishDecided(QStringLiteral("APPROVED"));
        auto call = PendingActionsApi::approve(m_id, body);
        co_await std::move(call);
        outcome.ok = true;
        publish();
    } catch (const DioException &e) {
        outcome.status = e.statusCode();
        outcome.body = e.body();
    } catch (...) {
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (!outcome.ok && outcome.status == 501) {
        qDebug().noquote() << QStringLiteral("decision-draft approve 501: ") + B::textOf(outcome.body);
        showWarning(guard.data(), QStringLiteral("Not ready to send yet"),
                    QStringLiteral("We are still wiring this up. Your draft is saved."));
    } else if (!outcome.ok) {
        showError(guard.data(), QStringLiteral("Failed to approve"), QStringLiteral("Please try again."));
    }
    if (!guard)
        co_return;
    if (outcome.ok) {
        showSuccess(this, QStringLiteral("Approved"));
        auto load = loadPendingAction();
        co_await std::move(load);
    }
    if (guard)
        setSubmitting(false);
}

QCoro::Task<void> PendingActionDetailPage::promptForDecisionDraftRefine()
{
    QPointer<PendingActionDetailPage> guard(this);
    // Shared between this coroutine and the field's change callback, so the text can be read after
    // the dialog has ended without touching the field, which may be deleted by then.
    const auto typed = std::make_shared<QString>();
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("What should I change?");
    options.hint = QStringLiteral("e.g. shorter; lead with the question; pick a softer tone");
    options.minLines = 3;
    options.maxLines = 6;
    options.autofocus = true;
    options.onChanged = [typed](const QString &text) { *typed = text; };
    auto *field = new ElegantTextField(options);
    field->setObjectName(QStringLiteral("decisionDraftRefineField"));
    field->setMinimumWidth(360);
    ElegantConfirmOptions confirm;
    confirm.bodyWidget = field;
    auto dialog = showElegantConfirm(this, QStringLiteral("What should I change?"), QStringLiteral("Send"), confirm);
    const std::optional<bool> answer = co_await std::move(dialog);
    if (!guard || !answer.value_or(false))
        co_return;
    const QString instruction = typed->trimmed();
    // A confirmed dialog with blank text ends here quietly, and the prompt bar keeps what it held.
    if (instruction.isEmpty())
        co_return;
    // The instruction goes through the prompt bar's own call, with its toasts.
    m_promptBar->field()->setPlainText(instruction);
    auto copy = requestNewCopy();
    co_await std::move(copy);
}

} // namespace solmek
