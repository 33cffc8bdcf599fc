#pragma once

#include "platform/overlay_host.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace solmek {

class ElidedText;

// The card of the loading dialog: spinner and message.
class ElegantLoadingDialog : public OverlayEntry {
    Q_OBJECT
public:
    explicit ElegantLoadingDialog(const QString &message, bool barrierDismissible, QWidget *parent = nullptr);
    void setMessage(const QString &message);
    QString message() const;

protected:
    void layoutContent() override;

private:
    ElidedText *m_text = nullptr;
};

// Shows and closes the loading dialog. Construction shows nothing; a disposed controller
// never shows again; dismissing a closed one does nothing.
class ElegantLoadingController : public QObject {
    Q_OBJECT
public:
    ElegantLoadingController(QWidget *context, const QString &message, bool barrierDismissible,
                             QObject *parent = nullptr);
    ~ElegantLoadingController() override;

    // Opens the dialog (counted as an open modal); completes when it has closed.
    QCoro::Task<void> show();
    // The same without waiting; closed() follows from the event loop.
    void open();
    void dismiss();
    void dispose();
    void setMessage(const QString &message);
    // Deletes the controller once its dialog has closed (at once when it is not showing).
    void releaseWhenClosed();

    bool isShowing() const { return m_showing; }

Q_SIGNALS:
    void closed();

public:
    bool isDisposed() const { return m_disposed; }
    ElegantLoadingDialog *dialog() const { return m_dialog; }

private:
    void onDialogClosed();

    QPointer<QWidget> m_context;
    bool m_barrierDismissible;
    QString m_message;
    QPointer<ElegantLoadingDialog> m_dialog;
    bool m_showing = false;
    bool m_closePending = false;
    bool m_disposed = false;
    bool m_releaseWhenClosed = false;
};

// Runs `action` behind the loading card and returns its value, or rethrows its error. The
// card shows at once and closes as soon as the action ends.
template <typename T>
QCoro::Task<T> withElegantLoading(QWidget *context, QString message, std::function<QCoro::Task<T>()> action,
                                  bool barrierDismissible = false)
{
    auto *controller = new ElegantLoadingController(context, message, barrierDismissible);
    QPointer<ElegantLoadingController> guard(controller);
    // Not awaited: the dialog closes on its own when dismissed.
    controller->open();
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await action();
        } catch (...) {
            error = std::current_exception();
        }
        if (guard) {
            guard->dismiss();
            guard->dispose();
            guard->releaseWhenClosed();
        }
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> value;
        try {
            value.emplace(co_await action());
        } catch (...) {
            error = std::current_exception();
        }
        if (guard) {
            guard->dismiss();
            guard->dispose();
            guard->releaseWhenClosed();
        }
        if (error)
            std::rethrow_exception(error);
        co_return std::move(*value);
    }
}

} // namespace solmek
