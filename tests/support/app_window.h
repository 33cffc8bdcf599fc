#pragma once

// For GUI tests only (needs solmek_ui).

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/app_router.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "test_widgets.h"
#include "utils/role_based_navigation.h"

#include <QSize>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace solmek::test {

// A window holding the root models, the overlay host and the application's router, laid out
// as the root application does.
struct AppWindow {
    std::unique_ptr<QWidget> window;
    std::unique_ptr<RootScope> scope;
    std::unique_ptr<UrlRouter> router;

    // Replaces any window opened before; false when the window did not show.
    bool open(QSize size)
    {
        close();
        window = std::make_unique<QWidget>();
        scope = std::make_unique<RootScope>();
        holdRootScope(window.get(), scope.get());
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        router = AppRouter::createRouter(ServiceLocator::instance().services(), window.get());
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(window.get());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // Pages go before the window, the root models last.
    void close()
    {
        router.reset();
        window.reset();
        scope.reset();
    }
};

} // namespace solmek::test
