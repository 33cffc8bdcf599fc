#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

class Clipboard;
class PollClock;
struct User;

// Administrators see the upload: the user's role, upper-cased, is "ADMIN" or "DEBUG".
bool isDiagnosticsAdmin(const std::optional<User> &user);

// Whose user id support gets: the leader while acting in a leader's workspace (named by the
// membership, else "Leader"), otherwise the signed-in user (named, else "You"; no id when
// nobody is signed in).
struct DiagnosticsTarget {
    std::optional<QString> id;
    QString label;

    static DiagnosticsTarget of(const QWidget *context);
    QString copiedText() const { return QStringLiteral("Copied ") + label + QStringLiteral("'s User ID"); }
};

// Sends the log file to support behind a progress card, then tells the user: "Logs uploaded",
// or "Failed to upload logs" with the reason. The wait gives up after 30 s on `clock` (the
// upload goes on); a request while an upload runs joins it and sends nothing. Hiding the card
// does not stop it; a context gone meanwhile gets no toast. Never throws.
QCoro::Task<void> handleUploadLogs(QWidget *context);
QCoro::Task<void> handleUploadLogs(QWidget *context, PollClock &clock);
// The same, not awaited. A menu item's tap: told in `context`'s window, which outlives the
// menu's tiles.
void handleUploadLogsDetached(QWidget *context);
// A page's row: told while the page is there.
void handleUploadLogsDetached(QWidget *context, PollClock &clock);

// Opens the "Copy" sheet of the user id, the access token and the version; returns at once.
// `clipboard` null: the system's.
void showCopyOptionsSheet(QWidget *context, Clipboard *clipboard = nullptr);

} // namespace solmek
