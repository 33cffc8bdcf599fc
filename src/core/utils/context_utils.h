#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace solmek {

// Runs navigation, toasts and callbacks only while the context (a page or any QObject that
// stands for one) is still alive, so late asynchronous steps do nothing instead of failing.
class ContextUtils {
public:
    // Replaces the current location (no extra); completes at once.
    static QCoro::Task<void> safeNavigate(QObject *context, const QString &location);
    // An error toast with the message as title, 4 s, no actions.
    static void safeShowSnackBar(QObject *context, const QString &message);
    static void safeExecute(QObject *context, const std::function<void(QObject *)> &callback);

    // Awaits the operation. On failure calls onError only when the context is still alive;
    // either way answers nothing and does not rethrow.
    template <typename T>
    static QCoro::Task<std::optional<T>> safeAsyncOperation(QObject *context, std::function<QCoro::Task<T>()> operation,
                                                            std::function<void(const std::exception &)> onError = {})
    {
        QPointer<QObject> guard(context);
        std::optional<std::runtime_error> failure;
        try {
            auto awaited = co_await operation();
            co_return awaited;
        } catch (const std::exception &e) {
            failure.emplace(e.what());
        } catch (...) {
            failure.emplace("unknown error");
        }
        if (guard && onError)
            onError(*failure);
        co_return std::nullopt;
    }
};

} // namespace solmek
