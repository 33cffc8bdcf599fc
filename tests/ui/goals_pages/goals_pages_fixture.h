/*
 * Puts a page under test into a window with a working router, and finds widgets and toasts for the
 * checks. A test passes its own routes to RoutedWindow, calls show(), moves through the router and
 * reads the result from current() or topEntry(). The toast titles come from the shared ToastQueue
 * instance, not from the window, so they have to be cleared between cases.
 */
#pragma once

#include "app/root_scope.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/router/url_router.h"
#include "test_widgets.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace solmek::test::goals {

// A window with the root models, an overlay host and a router over the pages a test names; any
// other location opens a plain page named by its path.
struct RoutedWindow {
    // Members are destroyed in reverse order, so the router and the scope go while the host they
    // were given still exists.
    QWidget host;
    RootScope scope;
    std::unique_ptr<UrlRouter> router;

    RoutedWindow(const QList<RouteDefinition> &pages, const QString &location, QSize size = {600, 900})
    {
        host.resize(size);
        holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        UrlRouter::Config config;
        config.routes = pages;
        for (const QString &path :
             {QStringLiteral("/decisions"), QStringLiteral("/decisions/:id"), QStringLiteral("/conversation/:id"),
              QStringLiteral("/strategies"), QStringLiteral("/strategies/:id")}) {
            config.routes.append(RouteDefinition::page(path, [path](const RouterState &) -> QWidget * {
                auto *page = new QWidget;
                page->setObjectName(QStringLiteral("stand-in ") + path);
                return page;
            }));
        }
        config.initialLocation = location;
        router = std::make_unique<UrlRouter>(config, &host);
        layout->addWidget(router->rootNavigator());
        OverlayHost::install(&host);
    }
    void show() { host.show(); }
    template <typename P>
    P *current() const
    {
        // Null while a page of another type is current, which lets a test poll until P appears.
        return qobject_cast<P *>(router->currentPage());
    }
    OverlayEntry *topEntry() const { return OverlayHost::of(&host) ? OverlayHost::of(&host)->topEntry() : nullptr; }
};

inline QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out.append(item->title);
    return out;
}

inline QAbstractButton *buttonNamed(QWidget *root, const QString &text)
{
    for (auto *b : root->findChildren<QAbstractButton *>()) {
        // A widget counts as visible only once its window is shown, so call show() first.
        if (b->isVisible() && (b->text() == text || b->accessibleName() == text))
            return b;
    }
    return nullptr;
}

inline ElegantPopupMenuRow *menuRow(QWidget *window, const QString &label)
{
    for (ElegantPopupMenuRow *row : window->findChildren<ElegantPopupMenuRow *>()) {
        if (row->isVisible() && row->item().label == label)
            return row;
    }
    return nullptr;
}

} // namespace solmek::test::goals
