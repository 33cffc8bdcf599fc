/*
 * Tells the user about failed requests through toasts and one dialog, all shown by the UiHost. A
 * missing host makes the notices do nothing, and the host is looked up anew at each use because
 * actions and coroutines run long after the first check. The reconnect offer reports whether it
 * took over the failure, so that its caller can leave out the general status toast. Work that
 * outlasts the call, reconnecting and the open dialog, runs detached.
 */
#include "services/http/dio_notices.h"

#include "config/brand_config.h"
#include "models/brand_mismatch_exception.h"
#include "platform/ui_host.h"
#include "services/auth/oauth_connection_service.h"
#include "services/http/dio_error_text.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QJsonObject>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DioClient");

// Where a failure is the page's own business (it shows its own message).
const QStringList &noStatusToastPaths()
{
    static const QStringList paths{QStringLiteral("/auth/login"),           QStringLiteral("/auth/signup"),
                                   QStringLiteral("/auth/reset-password"),  QStringLiteral("/auth/change-password"),
                                   QStringLiteral("/auth/update-password"), QStringLiteral("/auth/twitter"),
                                   QStringLiteral("/auth/google"),          QStringLiteral("/auth/facebook")};
    return paths;
}

// A toast that throws is dropped here, so that it cannot replace the request failure being
// reported.
void showToastSafely(const ToastRequest &request)
{
    UiHost *host = UiHost::instance();
    if (!host)
        return;
    try {
        host->showToast(request);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DioClient] toast failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
}

ToastRequest toast(ToastVariant variant, const QString &title, std::optional<QString> message = std::nullopt,
                   std::optional<int> durationMs = std::nullopt)
{
    ToastRequest request;
    request.variant = variant;
    request.title = title;
    request.message = std::move(message);
    // Without a duration the request keeps the default of ToastRequest.
    if (durationMs)
        request.durationMs = *durationMs;
    return request;
}

// The reconnect toast's action; failures are silent.
QCoro::Task<void> reconnectProvider(QString provider)
{
    try {
        if (!UiHost::instance())
            co_return;
        const auto result = co_await OAuthConnectionService::connect(provider);
        // The host is checked again because the UI may have gone away while the connection was
        // awaited.
        if (result.value(QStringLiteral("status")) == QStringLiteral("success") && UiHost::instance())
            showToastSafely(toast(ToastVariant::success, QStringLiteral("Reconnected")));
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[DioClient] Reconnect failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
}

// Holds its own copy of the request while the dialog is open.
QCoro::Task<void> showDialogOf(DialogRequest request)
{
    // The request is a by-value parameter and so lives in the coroutine frame; a reference would
    // dangle once the detached caller has returned.
    if (UiHost *host = UiHost::instance())
        co_await host->showDialog(request);
}

} // namespace

// Acts on the body alone, whatever the status. Returning true makes the error step suppress the
// status toast; each false leaves the failure to the usual handling.
bool DioNotices::offerReconnect(const DioException &error)
{
    try {
        if (!UiHost::instance())
            return false;
        const QJsonValue data = error.body();
        if (!data.isObject())
            return false;
        const QJsonObject o = data.toObject();
        static const QStringList codes{QStringLiteral("OAUTH_EXPIRED"), QStringLiteral("OAUTH_NOT_FOUND"),
                                       QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("TOKEN_REVOKED")};
        const QJsonValue code = o.value(QStringLiteral("code"));
        const QJsonValue providerValue = o.value(QStringLiteral("provider"));
        // Both fields have to be strings, and the code must match the list exactly, including
        // upper case.
        if (!code.isString() || !codes.contains(code.toString()) || !providerValue.isString())
            return false;
        const QString provider = providerValue.toString();
        if (provider.isEmpty())
            return false;
        // Only the first letter is changed: "google" gives "Google connection expired", shown for
        // 6000 ms.
        ToastRequest request = toast(
            ToastVariant::warning, provider.left(1).toUpper() + provider.mid(1) + QStringLiteral(" connection expired"),
            QStringLiteral("Reconnect to continue."), 6000);
        // The provider is captured by value because the button may be pressed long after the error
        // and its body are gone.
        request.actions.append(ToastAction{QStringLiteral("Reconnect"), [provider] {
                                               if (!UiHost::instance())
                                                   return;
                                               runDetached(reconnectProvider(provider), nullptr, kTag);
                                           }});
        showToastSafely(request);
        return true;
    } catch (...) {
        // A failure while preparing the offer counts as no offer, so the user can still get the
        // status toast.
        return false;
    }
}

void DioNotices::showNetworkError(const DioException &error)
{
    if (!UiHost::instance())
        return;
    // Matches anywhere in the path, so a prefix or a query string around "/auth/login" does not
    // bring the toast back.
    if (dio::containsAny(error.requestOptions().path, noStatusToastPaths()))
        return;
    // Transport failures are settled by their type first. The remaining types, such as badResponse
    // and badCertificate, go on to the status check.
    switch (error.type()) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Request timed out. Please try again.")));
        return;
    case DioExceptionType::connectionError:
        showToastSafely(
            toast(ToastVariant::error, QStringLiteral("Unable to reach the server. Please try again later.")));
        return;
    case DioExceptionType::cancel:
        // The app itself gave the request up (its page closed): nothing went wrong for the user.
        return;
    default: break;
    }
    const auto status = error.statusCode();
    // Here are left the failures with neither a type handled above nor a status, such as a
    // rejected certificate.
    if (!status) {
        showToastSafely(
            toast(ToastVariant::error, QStringLiteral("Network error. Please check your connection and try again.")));
        return;
    }
    // No general toast for these two; a 403 has its own notices in showPermissionDenied and
    // checkBrandMismatch.
    if (*status == 403 || *status == 429)
        return;
    // 404 is picked out before the ranges: a 422 then gives the "Request failed" warning, a 503
    // the "Server error" toast.
    if (*status == 404)
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Resource not found.")));
    else if (*status < 500)
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Request failed. Please try again.")));
    else
        showToastSafely(toast(ToastVariant::error, QStringLiteral("Server error. Please try again later.")));
}

void DioNotices::showPermissionDenied(const DioException &error)
{
    if (!UiHost::instance())
        return;
    QString title;
    const QJsonValue data = error.body();
    if (data.isObject()) {
        const QJsonObject o = data.toObject();
        // "message" is preferred, and "error" is read only when it is missing or null. Values that
        // are not strings are shown as text too.
        QJsonValue v = o.value(QStringLiteral("message"));
        if (v.isUndefined() || v.isNull())
            v = o.value(QStringLiteral("error"));
        if (!v.isUndefined() && !v.isNull())
            title = dio::jsonAsText(v);
    }
    // Covers a body that is no object, one with neither field, and an empty text.
    if (title.isEmpty())
        title = QStringLiteral("Access denied. You don't have permission to access this resource.");
    showToastSafely(toast(ToastVariant::error, title));
}

void DioNotices::showWrongAppSession()
{
    if (UiHost::instance())
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Wrong app session"),
                              QStringLiteral("Your session is for a different app. Please sign in again.")));
}

void DioNotices::showSessionExpired()
{
    if (UiHost::instance())
        showToastSafely(toast(ToastVariant::warning, QStringLiteral("Session expired"),
                              QStringLiteral("Please log in again."), 3000));
}

void DioNotices::checkBrandMismatch(const DioException &error)
{
    const QJsonValue data = error.body();
    // errorCode lower-cases the value, so "BRAND_MISMATCH" matches as well. A body without an
    // error gives an empty optional, which is unequal to the text and ends here; past this line
    // the body is known to be an object.
    if (dio::errorCode(data) != QStringLiteral("brand_mismatch"))
        return;
    const QJsonObject o = data.toObject();
    // An empty string is treated like a missing field, so the dialog has no blank brand or
    // message.
    const auto textOr = [&o](const QString &key, const QString &fallback) {
        const QJsonValue v = o.value(key);
        return v.isString() && !v.toString().isEmpty() ? v.toString() : fallback;
    };
    // Built only to carry the two texts into the debug line and the dialog; it is not thrown.
    const BrandMismatchException mismatch(
        textOr(QStringLiteral("message"), QStringLiteral("Your account is registered on a different app.")),
        textOr(QStringLiteral("registrationBrand"), QStringLiteral("unknown")));
    qDebug().noquote() << QStringLiteral("[DioClient] ") + mismatch.toString();
    showBrandMismatchDialog(mismatch.registrationBrand);
}

void DioNotices::showBrandMismatchDialog(const QString &brand)
{
    if (!UiHost::instance())
        return;
    const QString name = BrandConfig::displayNameFor(brand);
    // Looked up now and captured by value below, since the button is pressed after this function
    // has returned.
    const QString link = BrandConfig::storeLink(brand);
    DialogRequest dialog;
    dialog.title = QStringLiteral("Wrong App");
    dialog.iconAsset = QStringLiteral("assets/icons/triangle-alert.svg");
    dialog.iconTone = DialogTone::warning;
    dialog.content = QStringLiteral("Your account is registered on ") + name +
                     QStringLiteral(". Please download and use the ") + name + QStringLiteral(" app to sign in.");
    // A tap beside the dialog does not close it; the user has to choose one of the two actions.
    dialog.barrierDismissible = false;
    dialog.actions.append(DialogAction{QStringLiteral("OK"), {}, false});
    dialog.actions.append(DialogAction{QStringLiteral("Get ") + name,
                                       [link] {
                                           // Strict parsing turns a malformed link into an invalid
                                           // URL. That, or a link without a scheme, makes the
                                           // button do nothing instead of passing it to the
                                           // system.
                                           const QUrl url(link, QUrl::StrictMode);
                                           UiHost *host = UiHost::instance();
                                           if (!host || !url.isValid() || url.scheme().isEmpty())
                                               return;
                                           try {
                                               host->openExternalUrl(url);
                                           } catch (...) {
                                           }
                                       },
                                       true});
    // The error goes on while the dialog is open.
    runDetached(showDialogOf(dialog), nullptr, kTag);
}

} // namespace solmek
