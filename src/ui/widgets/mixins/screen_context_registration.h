#pragma once

#include "state/active_screen_context.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

// What the screen-context mixins share: made as a child of the page, it registers the page's
// snapshot builder with the root ActiveScreenContext once, after the page's first frame, under
// the page's own route path, and clears the builder when the page is disposed.
//
// A view inside a page (a contextual list) registers route-less instead: the registry answers
// with it for whatever route is current, and it needs no router to register.
class ScreenContextRegistration : public QObject {
    Q_OBJECT
public:
    enum class RouteMode { pageRoute, anyRoute };

    explicit ScreenContextRegistration(QWidget *page, RouteMode mode = RouteMode::pageRoute);
    ~ScreenContextRegistration() override;

    QWidget *page() const { return m_page.data(); }
    // The context registered with; null until the registration ran.
    ActiveScreenContext *activeScreenContext() const { return m_context.data(); }
    bool isRegistered() const { return m_registered; }
    RouteMode routeMode() const { return m_mode; }

    // Registers a new builder object under the same route, so the registry stores it and tells
    // its listeners; nothing before the first registration.
    void registerAgain();

    // The snapshot the page shows right now.
    virtual std::optional<ScreenSnapshot> buildSnapshot() const = 0;

    // The path (no query or fragment) of the route whose page holds `widget`; none outside a router.
    static std::optional<QString> routePathOf(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerNow();
    void storeBuilder();

    QPointer<QWidget> m_page;
    RouteMode m_mode;
    std::optional<QString> m_route;
    QPointer<ActiveScreenContext> m_context;
    bool m_scheduled = false;
    bool m_registered = false;
};

} // namespace solmek
