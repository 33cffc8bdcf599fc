#pragma once

#include "platform/ui_host.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace solmek {

// The UI side of core's requests: toasts through the kit's queue, dialogs in the kit's
// dialog frame, navigation through the router's callback, the browser sign-in window.
class WidgetUiHost : public UiHost {
public:
    using Navigate = std::function<void(const QString &location, const QVariant &extra)>;

    // `window`: the main window whose overlay host shows toasts and dialogs (nullptr: the
    // first window with an overlay host).
    explicit WidgetUiHost(QWidget *window = nullptr);

    void setWindow(QWidget *window) { m_window = window; }
    QWidget *window() const { return m_window; }
    // The router installs its go() here; until then navigations are only logged.
    void setNavigate(Navigate navigate) { m_navigate = std::move(navigate); }

    void showToast(const ToastRequest &request) override;
    void go(const QString &location, const QVariant &extra = {}) override;
    QCoro::Task<void> showDialog(const DialogRequest &request) override;
    bool openExternalUrl(const QUrl &url) override;
    bool canOpenExternalUrl(const QUrl &url) override;
    QCoro::Task<QUrl> authenticateInBrowser(const QUrl &url, const QString &callbackScheme) override;

    // Whether an outside address may be handed to the platform: http, https and mailto, and the
    // app schemes of the known social platforms.
    static bool isOpenableExternally(const QUrl &url);
    // The fixed colour of a dialog icon tone.
    static QColor toneColor(DialogTone tone);

private:
    QPointer<QWidget> m_window;
    Navigate m_navigate;
};

} // namespace solmek
