/*
 * Lets a user copy support details (a user id, the auth token, the app version) from a sheet, and
 * upload the log file behind a progress card. Both jobs are coroutines started through
 * runDetached, so the widgets that began them may be gone when they resume; they hold these in
 * QPointer and look again after each await. The sheet closes with a short key that runCopySheet
 * turns into a copy, while the token row does its own asynchronous read and copy. Upload requests
 * share one card and join one flight.
 */
#include "shell/diagnostics_actions.h"

#include "app/service_locator.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "models/user.h"
#include "platform/clipboard.h"
#include "platform/poll_clock.h"
#include "services/app/app_version.h"
#include "services/auth/auth_service.h"
#include "services/logging/file_logger.h"
#include "shell/copy_sheet_row.h"
#include "shell/copy_sheet_style.h"
#include "shell/log_upload_card.h"
#include "shell/log_upload_flight.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/team_context_view_model.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace solmek {

namespace {

// A function static lives until the program exits, so a detached copy can keep the pointer after
// its caller has returned.
Clipboard &systemClipboard()
{
    static QtClipboard clipboard;
    return clipboard;
}

// The card of the running upload, while it shows: one at a time, whoever asked.
QPointer<LogUploadCard> &openCard()
{
    // The pointer clears itself when the card is deleted, so null here means that a new one may be
    // opened.
    static QPointer<LogUploadCard> card;
    return card;
}

// The token row: read the token, close the sheet, then copy it or say there is none.
QCoro::Task<void> copyToken(QPointer<QWidget> context, QPointer<QWidget> sheetBody, Clipboard *clipboard)
{
    auto reading = ServiceLocator::instance().authService().getAccessToken();
    const std::optional<QString> token = co_await std::move(reading);
    // The sheet may have been dismissed during the read. This pop carries no key, so runCopySheet
    // adds no message of its own.
    if (sheetBody)
        ElegantModalSheet::pop(sheetBody.data());
    const QWidget *where = context.data();
    if (token && !token->isEmpty()) {
        clipboard->setText(*token);
        showSuccess(where, QStringLiteral("Copied Auth Token"));
    } else {
        showError(where, QStringLiteral("No auth token found"));
    }
}

QCoro::Task<void> runCopySheet(QPointer<QWidget> context, Clipboard *clipboard)
{
    // Captured as the sheet opens.
    const DiagnosticsTarget target = DiagnosticsTarget::of(context);
    // Target and version stay in the coroutine, so what is copied later is what the rows showed,
    // even if the team changes while the sheet is open.
    const QString version = AppVersion::displayString();

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("copySheet"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, CopySheetStyle::endGap);
    column->setSpacing(0);
    auto *idRow = new CopySheetRow(Glyph::idCard, QStringLiteral("User ID"), target.id.value_or(QString()), body);
    idRow->setObjectName(QStringLiteral("copyUserId"));
    // Without an id the row is disabled, so the "id" key comes back only when there is something
    // to copy.
    idRow->setEnabled(target.id.has_value());
    QObject::connect(idRow, &QAbstractButton::clicked, body, [body] { popElegantSheet(body, QStringLiteral("id")); });
    column->addWidget(idRow);
    auto *tokenRow = new CopySheetRow(Glyph::keyRound, QStringLiteral("Auth Token"), QString(), body);
    tokenRow->setObjectName(QStringLiteral("copyAuthToken"));
    QObject::connect(tokenRow, &QAbstractButton::clicked, body, [body, tokenRow, context, clipboard] {
        // One read per sheet.
        tokenRow->setEnabled(false);
        // The row closes nothing itself: the sheet stays up until copyToken has its answer.
        runDetached(copyToken(context, body, clipboard), nullptr, QStringLiteral("Diagnostics"));
    });
    column->addWidget(tokenRow);
    auto *versionRow = new CopySheetRow(Glyph::info, QStringLiteral("Version Number"), version, body);
    versionRow->setObjectName(QStringLiteral("copyVersion"));
    QObject::connect(versionRow, &QAbstractButton::clicked, body,
                     [body] { popElegantSheet(body, QStringLiteral("version")); });
    column->addWidget(versionRow);

    ElegantSheetOptions options;
    options.title = QStringLiteral("Copy");
    auto showing = showElegantSheet<QString>(context, body, options);
    const std::optional<QString> chosen = co_await std::move(showing);
    if (!chosen)
        co_return;
    // Read only now, because the context can be destroyed while the sheet is open.
    const QWidget *where = context.data();
    if (*chosen == u"id" && target.id) {
        clipboard->setText(*target.id);
        showSuccess(where, target.copiedText());
    } else if (*chosen == u"version") {
        clipboard->setText(version);
        if (version.isEmpty())
            showError(where, QStringLiteral("No version available"));
        else
            showSuccess(where, QStringLiteral("Copied ") + version);
    }
}

} // namespace

// The role is compared without regard to case: "admin" and "Debug" pass, while a missing user or
// role does not.
bool isDiagnosticsAdmin(const std::optional<User> &user)
{
    if (!user || !user->role)
        return false;
    const QString role = user->role->toUpper();
    return role == QLatin1String("ADMIN") || role == QLatin1String("DEBUG");
}

// The current team's leader comes before the signed-in user. A leader id "42" with an empty name
// gives id "42" and the label "Leader"; with neither leader nor user the id stays unset and the
// label is "You".
DiagnosticsTarget DiagnosticsTarget::of(const QWidget *context)
{
    DiagnosticsTarget target;
    const TeamContextViewModel *team = context ? RoleBasedNavigation::teamContextOf(context) : nullptr;
    if (team && team->currentLeaderId() && !team->currentLeaderId()->isEmpty()) {
        target.id = *team->currentLeaderId();
        const std::optional<SessionTeamMembership> &membership = team->currentTeam();
        target.label =
            membership && !membership->leaderName.isEmpty() ? membership->leaderName : QStringLiteral("Leader");
        return target;
    }
    const std::optional<User> &user = ServiceLocator::instance().authService().currentUser();
    if (user && !user->id.isEmpty())
        target.id = user->id;
    target.label = user && user->name && !user->name->isEmpty() ? *user->name : QStringLiteral("You");
    return target;
}

QCoro::Task<void> handleUploadLogs(QWidget *context) { return handleUploadLogs(context, PollClock::system()); }

// The clock is held by reference across the wait, so it must outlive the upload.
QCoro::Task<void> handleUploadLogs(QWidget *context, PollClock &clock)
{
    QPointer<QWidget> guard(context);
    // The card shows again for a request that joins an upload whose card was hidden.
    if (!openCard() || openCard()->isFinished())
        openCard() = LogUploadCard::open(context);
    // Each request keeps its own pointer, since a later one may put a new card in the shared slot
    // before this one resumes.
    QPointer<LogUploadCard> card = openCard();
    LogUploadFlight *flight = LogUploadFlight::join([] { return FileLogger::uploadLogFileToBackend(); });
    std::optional<QString> failure;
    try {
        auto waiting = flight->wait(clock);
        co_await std::move(waiting);
    } catch (const std::exception &e) {
        // The text is kept rather than shown here, so that success and failure both pass through
        // closing the card first.
        failure = QString::fromUtf8(e.what());
    }
    // The card goes in any case; a context gone meanwhile gets no toast.
    if (card)
        card->finish();
    if (!guard)
        co_return;
    if (failure)
        showError(guard, QStringLiteral("Failed to upload logs"), *failure);
    else
        showSuccess(guard, QStringLiteral("Logs uploaded"));
}

void handleUploadLogsDetached(QWidget *context)
{
    // A menu rebuilds its tiles freely: the answer follows the window that asked.
    QWidget *window = context ? context->window() : nullptr;
    runDetached(handleUploadLogs(window), nullptr, QStringLiteral("handleUploadLogs"));
}

// Unlike the overload without a clock, this follows the given widget itself, so its toast is lost
// once that widget is destroyed.
void handleUploadLogsDetached(QWidget *context, PollClock &clock)
{
    runDetached(handleUploadLogs(context, clock), nullptr, QStringLiteral("handleUploadLogs"));
}

// A null clipboard selects the system one. A given one is used after this returns, so it must
// outlive the sheet and any token read.
void showCopyOptionsSheet(QWidget *context, Clipboard *clipboard)
{
    runDetached(runCopySheet(context, clipboard ? clipboard : &systemClipboard()), nullptr,
                QStringLiteral("Diagnostics"));
}

} // namespace solmek
