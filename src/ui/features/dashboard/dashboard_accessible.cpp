/*
 * Gives marked widgets a role, an open state and a press action for assistive technology, all kept
 * as dynamic properties on the widget itself. Marking installs one factory for the process, which
 * builds an interface only for objects that carry the role property. The interface reads the
 * properties when asked, so it holds no copy that could go stale.
 */
#include "features/dashboard/dashboard_accessible.h"

#include "kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace solmek {

namespace {

constexpr const char *kRoleProperty = "solmekDashboardRole";
constexpr const char *kExpandedProperty = "solmekDashboardExpanded";

// Reports the open state of what opens and closes (a section header).
class DashboardAccessible : public KitAccessibleWidget {
public:
    using KitAccessibleWidget::KitAccessibleWidget;
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant expanded = widget()->property(kExpandedProperty);
        // A widget that was never given an open state lacks the property and is not reported as
        // expandable at all.
        if (expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            s.collapsed = !expanded.toBool();
        }
        return s;
    }
    // A painted control presses from the keyboard (Space); assistive technology runs the same.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction() && pressable() && widget()->isEnabled()) {
            // Sent synchronously, so the event can live on the stack. No key release follows, so
            // the widget has to act on the press itself.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QCoreApplication::sendEvent(widget(), &press);
            return;
        }
        KitAccessibleWidget::runAction(name);
    }

private:
    bool pressable() const
    {
        const QAccessible::Role r = role();
        return r == QAccessible::Button || r == QAccessible::Link;
    }
};

QAccessibleInterface *dashboardFactory(const QString &, QObject *object)
{
    // Returning null for other objects leaves them to the remaining factories and Qt's defaults.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new DashboardAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void markDashboardAccessible(QWidget *widget, QAccessible::Role role)
{
    // The static initialiser runs once, however many widgets are marked, so the factory is not
    // installed again.
    static const bool installed = [] {
        QAccessible::installFactory(&dashboardFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

void setDashboardExpanded(QWidget *widget, bool expanded)
{
    widget->setProperty(kExpandedProperty, expanded);
    // These flags name what changed, not the new values: opening or closing flips both. The
    // property is set first, so a client that reads back on the event sees the new state.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace solmek
