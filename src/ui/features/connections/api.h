#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

// Lends the X link guard its hand-off sheet; the root calls it once at start-up.
void installXLinkHandoffSheet();

// Follows a card's "oauthInitiateUrl" when its provider has no connect in place: a safe in-app
// path the router knows is pushed, an https address on the auth host opens in the browser, and
// anything else (or a browser that does not open) pushes the accounts page. Nothing happens once
// `context` has no router any more.
void openOAuthInitiateUrl(QWidget *context, const QString &oauthInitiateUrl);

// Opens the full-page set-up wizard of "razorpay", "app_store_connect" or "google_play_console"
// over `from` and completes when it closes: true from its done step, nothing on any other way out
// (and at once for any other slug).
QCoro::Task<std::optional<bool>> openConnectorSetupWizard(QWidget *from, QString slug);

} // namespace solmek
