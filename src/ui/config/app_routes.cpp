#include "config/app_routes.h"

#include "pages/common/placeholder_page.h"
#include "platform/router/router_navigator.h"

#include <QVBoxLayout>

namespace solmek {

const QString AppRoutes::onboardingEntry = QStringLiteral("/onboarding/entry");
const QString AppRoutes::shellNavigatorLabel = QStringLiteral("shell");

namespace {

constexpr char32_t automationGlyph = 0xE1BB;

// Pages whose own screens are still to come show as placeholders under their title.
PageBuilder placeholder(const QString &title)
{
    return [title](const RouterState &) -> QWidget * { return new PlaceholderPage(title, automationGlyph); };
}

using T = PageTransitionKind;

// The frame around the shell's pages until the desktop shell takes the navigator.
QWidget *buildShellFrame(const RouterState &, RouterNavigator *navigator)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("shellFrame"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(navigator);
    return frame;
}

} // namespace

QList<RouteDefinition> AppRoutes::routes()
{
    QList<RouteDefinition> all = rootRoutes();
    all.append(RouteDefinition::shell(shellNavigatorLabel, buildShellFrame, shellRoutes()));
    return all;
}

QList<RouteDefinition> AppRoutes::rootRoutes()
{
    return {
        // The top-level redirect always answers for "/"; this only backs it up.
        RouteDefinition::redirectTo(QStringLiteral("/"), QStringLiteral("/login")),
        RouteDefinition::page(QStringLiteral("/login"), placeholder(QStringLiteral("Sign in"))),
        RouteDefinition::page(QStringLiteral("/collect-email"), placeholder(QStringLiteral("Collect e-mail"))),
        RouteDefinition::page(QStringLiteral("/contact"), placeholder(QStringLiteral("Contact")), T::platformAware),
        RouteDefinition::redirectTo(QStringLiteral("/help"), QStringLiteral("/contact")),
        RouteDefinition::page(QStringLiteral("/reset-password"), placeholder(QStringLiteral("Reset password"))),
        RouteDefinition::page(onboardingEntry, placeholder(QStringLiteral("Onboarding")), T::fade),
        RouteDefinition::page(QStringLiteral("/onboarding/welcome"), placeholder(QStringLiteral("Welcome")), T::fade),
    };
}

QList<RouteDefinition> AppRoutes::shellRoutes()
{
    return {
        RouteDefinition::page(QStringLiteral("/dashboard"), placeholder(QStringLiteral("Dashboard")), T::fade),
        RouteDefinition::page(QStringLiteral("/tasks"), placeholder(QStringLiteral("Tasks")), T::fade),
        RouteDefinition::page(QStringLiteral("/tasks/:taskId"), placeholder(QStringLiteral("Task")), T::fade),
        RouteDefinition::page(QStringLiteral("/unified-home"), placeholder(QStringLiteral("Home"))),
    };
}

} // namespace solmek
