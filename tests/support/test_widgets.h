#pragma once

// For GUI tests only (needs solmek_ui).

#include "app/root_scope.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "test_events.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWidget>

namespace solmek::test {

// Switches light or dark; shown widgets take the new palette through the event loop.
inline void setDarkMode(bool dark)
{
    AppTheme::applyDarkMode(dark);
    drainEvents();
}

inline QAccessibleInterface *accessible(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); }

// The first widget of type T below `root` whose text is `text`, or null.
template <typename T = QAbstractButton>
T *childWithText(const QWidget *root, const QString &text)
{
    for (T *child : root->findChildren<T *>()) {
        if (child->text() == text)
            return child;
    }
    return nullptr;
}

// The texts of the elided labels below `root`.
inline QStringList shownTexts(const QWidget *root)
{
    QStringList out;
    for (ElidedText *t : root->findChildren<ElidedText *>())
        out << t->text();
    return out;
}

// What assistive technology reads below `root` as text or as a button's name, of the parts a
// person sees.
inline QStringList readTexts(QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (iface && (iface->role() == QAccessible::StaticText || iface->role() == QAccessible::Button))
            out << iface->text(QAccessible::Name);
    }
    return out;
}

// Makes `scope` the root models of the tree under `window`, where pages look them up.
inline void holdRootScope(QWidget *window, RootScope *scope)
{
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
}

// A shown window with an overlay host.
struct OverlayWindow {
    QWidget widget;
    explicit OverlayWindow(QSize size = QSize(900, 700))
    {
        widget.resize(size);
        OverlayHost::install(&widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    OverlayHost *host() const { return OverlayHost::of(&widget); }
    OverlayEntry *top() const { return host() ? host()->topEntry() : nullptr; }
    int entryCount() const { return host() ? int(host()->entries().size()) : 0; }
};

} // namespace solmek::test
