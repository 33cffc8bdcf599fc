#pragma once

#include "platform/router/url_router.h"

#include <memory>
#include <optional>

namespace solmek {

class AuthState;
class CoreServices;

// Builds the application's one router: the route table, the first location, the page
// for unmatched locations and the redirect that keeps signed-out users on the sign-in
// and public pages and sends a signed-in user on "/" or "/login" home.
class AppRouter {
public:
    AppRouter() = delete;

    // The root navigator becomes a child of `parent`; the caller lays it out and keeps the
    // router (dropping it removes every page). Redirects run again on every change of the
    // services' AuthState, which must outlive the router.
    static std::unique_ptr<UrlRouter> createRouter(CoreServices &services, QWidget *parent);

    // The top-level redirect, run for every location before the routes' own redirects.
    static std::optional<QString> redirect(const AuthState &auth, QWidget *context, const RouterState &state);

    // Paths a signed-out user may open besides sign-in, onboarding and e-mail collection.
    static bool isPublicPath(const QString &fullPath);

private:
    static QString getInitialLocation(CoreServices &services);
};

} // namespace solmek
