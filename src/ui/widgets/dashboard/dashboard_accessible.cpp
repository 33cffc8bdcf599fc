/*
 * Gives a plain widget an accessible role without subclassing it: the role is kept as a dynamic
 * property, and a factory registered with Qt reads it back to build the accessible interface.
 */
#include "widgets/dashboard/dashboard_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace solmek {

namespace {

constexpr const char *kRoleProperty = "solmekDashboardRole";

QAccessibleInterface *dashboardFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    // A null answer leaves an unmarked widget to Qt's other factories.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void markDashboardAccessible(QWidget *widget, QAccessible::Role role)
{
    // The static's initialiser runs once, so marking many widgets installs the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(&dashboardFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

} // namespace solmek
