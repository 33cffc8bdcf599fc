#pragma once

#include "platform/ui_host.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace solmek::test {

// Keeps what core asked the user interface for, so tests can check it.
class RecordingUiHost : public UiHost {
public:
    QList<ToastRequest> toasts;
    QStringList locations;
    QVariantList extras; // the extra given with each location
    QList<DialogRequest> dialogs;
    QList<QUrl> openedUrls;
    // The schemes canOpenExternalUrl answers true for (lower case).
    QStringList openableSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    QList<QUrl> browserSessions; // the addresses the browser sign-in was opened on
    // openExternalUrl answers false, as a platform without a browser does.
    bool openFails = false;

    // What the browser sign-in returns: `callbackFor` of the address when set, else `browserCallback`.
    QUrl browserCallback;
    std::function<QUrl(const QUrl &)> callbackFor;
    // The person closes the sign-in window instead: it throws as the real window does.
    bool browserCanceled = false;
    // The labels of the actions to press in the dialogs to come, one per dialog and in order;
    // a dialog with none left (or an unknown label) closes as if tapped outside.
    QStringList dialogAnswers;
    // Called for each location after it is recorded, e.g. to follow it in a router.
    std::function<void(const QString &location, const QVariant &extra)> onGo;

    // Forgets what was recorded and what the browser sign-in returns.
    void clear()
    {
        toasts.clear();
        locations.clear();
        extras.clear();
        dialogs.clear();
        dialogAnswers.clear();
        openedUrls.clear();
        openableSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
        browserSessions.clear();
        browserCallback = QUrl();
        callbackFor = nullptr;
        browserCanceled = false;
        openFails = false;
    }

    // "variant|title" for each toast, in order.
    QStringList toastLines() const
    {
        QStringList out;
        for (const ToastRequest &t : toasts)
            out << variantName(t.variant) + QLatin1Char('|') + t.title;
        return out;
    }

    int toastsTitled(const QString &title) const
    {
        int n = 0;
        for (const ToastRequest &t : toasts)
            n += t.title == title ? 1 : 0;
        return n;
    }

    static QString variantName(ToastVariant v)
    {
        switch (v) {
        case ToastVariant::success: return QStringLiteral("success");
        case ToastVariant::error: return QStringLiteral("error");
        case ToastVariant::info: return QStringLiteral("info");
        case ToastVariant::warning: return QStringLiteral("warning");
        }
        return {};
    }

    void showToast(const ToastRequest &request) override { toasts.append(request); }
    void go(const QString &location, const QVariant &extra) override
    {
        locations.append(location);
        extras.append(extra);
        if (onGo)
            onGo(location, extra);
    }
    QCoro::Task<void> showDialog(const DialogRequest &request) override
    {
        dialogs.append(request);
        const QString answer = dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
        for (const DialogAction &action : request.actions) {
            if (action.label == answer && action.onPressed) {
                action.onPressed();
                break;
            }
        }
        co_return;
    }
    bool openExternalUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return !openFails;
    }
    bool canOpenExternalUrl(const QUrl &url) override { return openableSchemes.contains(url.scheme().toLower()); }
    QCoro::Task<QUrl> authenticateInBrowser(const QUrl &url, const QString &) override
    {
        browserSessions.append(url);
        if (browserCanceled)
            throw BrowserSignInCanceled();
        const QUrl answer = callbackFor ? callbackFor(url) : browserCallback;
        co_return answer;
    }
};

} // namespace solmek::test
