#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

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

// What core code asks of the user interface (toasts, dialogs, navigation) without
// knowing widgets. The UI layer installs the real host at start-up; tests install a recorder.
class UiHost {
public:
    virtual ~UiHost() = default;

    virtual void showToast(const ToastRequest &request) = 0;
    // Replaces the current location (the router's go).
    virtual void go(const QString &location, const QVariant &extra = {}) = 0;
    // Shows the brand-mismatch dialog for an account of another brand; completes when it closes.
    virtual QCoro::Task<void> showBrandMismatchDialog(const QString &message, const QString &registrationBrand) = 0;

    // nullptr until a host is installed; callers then skip what they would have shown.
    static UiHost *instance();
    static void setInstance(UiHost *host);
};

} // namespace solmek
