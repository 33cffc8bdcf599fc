#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

class QDialog;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace solmek {

// The browser sign-in was closed before it reached the callback.
class WebAuthCancelled : public std::runtime_error {
public:
    WebAuthCancelled() : std::runtime_error("The sign-in window was closed") {}
};

// A modal sign-in window on the web engine. It opens the sign-in address and ends when a
// navigation reaches the callback scheme: that address is caught inside the window (it carries
// tokens) and is never handed to the operating system. The web engine loads on first use.
class WebAuthSession : public QObject {
    Q_OBJECT
public:
    // Must run before the application object is made: the brand's callback scheme is registered
    // with the web engine so that its navigations reach this window.
    static void registerSchemes();
    static QString defaultCallbackScheme();

    explicit WebAuthSession(QObject *parent = nullptr);
    ~WebAuthSession() override;

    // Completes with the callback address, or none when the window was closed first.
    // One run at a time; a second call while open answers none at once.
    QCoro::Task<std::optional<QUrl>> run(const QUrl &url, const QString &callbackScheme, QWidget *parent = nullptr);
    // Closes the open window; run() completes with none.
    void cancel();

    bool isOpen() const { return m_open; }
    // The window while open (tests drive and inspect it).
    QDialog *window() const;
    QWebEngineView *view() const;

    // The convenience of UiHost::authenticateInBrowser: throws WebAuthCancelled when closed.
    static QCoro::Task<QUrl> authenticate(const QUrl &url, const QString &callbackScheme, QWidget *parent = nullptr);

Q_SIGNALS:
    void opened();
    void finished();

private:
    void open(const QUrl &url, const QString &callbackScheme, QWidget *parent);
    void complete(const std::optional<QUrl> &callback);
    void tearDown();

    // Held by their base types so this header needs no web engine headers.
    QPointer<QWidget> m_dialog;
    QPointer<QWidget> m_view;
    QPointer<QObject> m_page;
    QPointer<QObject> m_profile;
    std::optional<QUrl> m_result;
    bool m_open = false;
};

} // namespace solmek
