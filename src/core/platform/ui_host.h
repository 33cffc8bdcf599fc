#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>

namespace solmek {

enum class ToastVariant { success, error, info, warning };

struct ToastAction {
    QString label;
    std::function<void()> onPressed;
};

struct ToastRequest {
    QString title;
    std::optional<QString> message;
    ToastVariant variant = ToastVariant::success;
    int durationMs = 4000;
    QList<ToastAction> actions;
    std::optional<QString> iconAsset;
};

enum class DialogTone { neutral, info, success, warning, error };

struct DialogAction {
    QString label;
    std::function<void()> onPressed; // runs after the dialog has closed
    bool primary = false;
};

// A small dialog of title, text and actions; every action closes it.
struct DialogRequest {
    QString title;
    std::optional<QString> iconAsset; // "assets/icons/" name ".svg", shown before the title
    DialogTone iconTone = DialogTone::neutral;
    QString content;
    bool barrierDismissible = true; // false: a tap outside does not close it
    QList<DialogAction> actions;
};

// The browser sign-in window was closed before it reached the callback. Callers tell a cancel
// from a failure by "CANCELED" in the text, so the text keeps it.
class BrowserSignInCanceled : public std::runtime_error {
public:
    BrowserSignInCanceled() : std::runtime_error("CANCELED: the sign-in window was closed") {}
};

// What core code asks of the user interface (toasts, dialogs, navigation) without
// knowing widgets. The UI layer installs the real host at start-up; tests install a recorder.
class UiHost {
public:
    virtual ~UiHost() = default;

    virtual void showToast(const ToastRequest &request) = 0;
    // Replaces the current location (the router's go).
    virtual void go(const QString &location, const QVariant &extra = {}) = 0;
    // Completes when the dialog has closed.
    virtual QCoro::Task<void> showDialog(const DialogRequest &request) = 0;
    // Opens the address in an outside application; false when the platform cannot.
    virtual bool openExternalUrl(const QUrl &url) = 0;
    // Whether openExternalUrl would hand the address to an application: the address is allowed
    // and, for an application's own scheme, the system has a handler for it.
    virtual bool canOpenExternalUrl(const QUrl &url) = 0;
    // The platform's web-authentication session: opens `url` and completes with the callback
    // address once the browser reaches `callbackScheme` ("<scheme>://..."); throws
    // BrowserSignInCanceled when the window is closed first, anything else when it cannot open.
    virtual QCoro::Task<QUrl> authenticateInBrowser(const QUrl &url, const QString &callbackScheme) = 0;

    // nullptr until a host is installed; callers then skip what they would have shown.
    static UiHost *instance();
    static void setInstance(UiHost *host);
};

} // namespace solmek
