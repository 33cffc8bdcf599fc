/*
 * Takes the place of the user interface in tests by appending what it is asked for to public lists
 * and answering at once, without showing anything. Tests read the lists afterwards and call
 * clear() between cases.
 */
#pragma once

#include "platform/ui_host.h"

#include <QStringList>
#include <QUrl>

namespace solmek::test {

// Keeps what core asked the user interface for, so tests can check it.
class RecordingUiHost : public UiHost {
public:
    QList<ToastRequest> toasts;
    QStringList locations;
    QList<DialogRequest> dialogs;
    QList<QUrl> openedUrls;
    QList<QUrl> browserSessions;
    // Set by the test before the browser sign-in starts; authenticateInBrowser returns it whatever
    // the URL.
    QUrl browserCallback;

    void clear()
    {
        toasts.clear();
        locations.clear();
        dialogs.clear();
        openedUrls.clear();
        browserSessions.clear();
        browserCallback = QUrl();
    }

    // "variant|title" for each toast, in order.
    QStringList toastLines() const
    {
        // An error toast titled Oops gives error|Oops; message, duration and actions are left out.
        QStringList out;
        for (const ToastRequest &t : toasts)
            out << variantName(t.variant) + QLatin1Char('|') + t.title;
        return out;
    }

    static QString variantName(ToastVariant v)
    {
        switch (v) {
        case ToastVariant::success: return QStringLiteral("success");
        case ToastVariant::error: return QStringLiteral("error");
        case ToastVariant::info: return QStringLiteral("info");
        case ToastVariant::warning: return QStringLiteral("warning");
        }
        // Reached by a value outside the four above, which gives a null QString.
        return {};
    }

    void showToast(const ToastRequest &request) override { toasts.append(request); }
    void go(const QString &location, const QVariant &) override { locations.append(location); }
    QCoro::Task<void> showDialog(const DialogRequest &request) override
    {
        // Finishes at once without pressing a button; tests call onPressed on the recorded actions
        // themselves.
        dialogs.append(request);
        co_return;
    }
    bool openExternalUrl(const QUrl &url) override
    {
        // Reports success though no browser opens.
        openedUrls.append(url);
        return true;
    }
    QCoro::Task<QUrl> authenticateInBrowser(const QUrl &url, const QString &) override
    {
        browserSessions.append(url);
        co_return browserCallback;
    }
};

} // namespace solmek::test
