#pragma once

#include "platform/ui_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <optional>
#include <stdexcept>

class QDialog;

namespace solmek {

// The browser sign-in was closed before it reached the callback.
class WebAuthCancelled : public BrowserSignInCanceled {};

// The sign-in window could not open: the web engine did not start.
class WebAuthUnavailable : public std::runtime_error {
public:
    explicit WebAuthUnavailable(const QString &reason)
        : std::runtime_error((QStringLiteral("The sign-in window could not start: ") + reason).toStdString())
    {
    }
};

// A modal sign-in window on the web engine. It opens the sign-in address and ends when a
// navigation reaches the callback scheme: that address is caught inside the window (it carries
// tokens) and is never handed to the operating system. The web engine loads on first use.
class WebAuthSession : public QObject {
    Q_OBJECT
public:
    // The brand's callback scheme, registered with the web engine when it loads; call it
    // before the first web view of the process.
    static void registerSchemes();
    static QString defaultCallbackScheme();
    // Where the window may go: https, or http to this machine only.
    static bool isAllowedAddress(const QUrl &url);

    explicit WebAuthSession(QObject *parent = nullptr);
    ~WebAuthSession() override;

    // Completes with the callback address, or none when the window was closed first or could
    // not open (then unavailableReason() says why; an address that is not allowed never opens). One run at a time; a second call while
    // open answers none at once.
    QCoro::Task<std::optional<QUrl>> run(const QUrl &url, const QString &callbackScheme, QWidget *parent = nullptr);
    // Closes the open window; run() completes with none.
    void cancel();

    bool isOpen() const { return m_open; }
    // Why the last run could not open its window; empty when it opened.
    QString unavailableReason() const { return m_unavailableReason; }
    // The window and its web view while open (tests drive and inspect them).
    QDialog *window() const;
    QWidget *view() const { return m_view; }

    // The convenience of UiHost::authenticateInBrowser: throws WebAuthCancelled when closed and
    // WebAuthUnavailable when the window could not open.
    static QCoro::Task<QUrl> authenticate(const QUrl &url, const QString &callbackScheme, QWidget *parent = nullptr);

Q_SIGNALS:
    void opened();
    void finished();

private:
    void open(const QUrl &url, const QString &callbackScheme, QWidget *parent);
    void complete(const std::optional<QUrl> &callback);
    void tearDown();

    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_view;
    std::optional<QUrl> m_result;
    QString m_unavailableReason;
    bool m_open = false;
};

} // namespace solmek
