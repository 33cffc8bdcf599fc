#pragma once

#include "services/http/dio_exception.h"

#include <QString>

namespace solmek {

// What the HTTP client tells the user through UiHost: the status toasts, the offer to reconnect
// an expired connection, the permission toast, the brand dialog and the session toasts. Each is
// skipped while no host is installed, and a failing host never fails the request.
class DioNotices {
public:
    // The reconnect toast when the body names an expired connection of a provider; true when
    // it was shown (the status toast is then left out).
    bool offerReconnect(const DioException &error);
    // The status toast of a failure; none for a cancel, a 403 or 429, or where the page shows
    // its own message.
    void showNetworkError(const DioException &error);
    // The server's own words for a 401 that is about permissions, not the session.
    void showPermissionDenied(const DioException &error);
    // A 401 that says the token belongs to another app.
    void showWrongAppSession();
    // After the session expiry signed the user out.
    void showSessionExpired();
    // A 403 "brand_mismatch": the dialog that names the app the account is registered on.
    void checkBrandMismatch(const DioException &error);

private:
    void showBrandMismatchDialog(const QString &brand);
};

} // namespace solmek
