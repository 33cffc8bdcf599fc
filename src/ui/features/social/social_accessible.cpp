#include "features/social/social_accessible.h"

#include "kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace solmek {

namespace {

constexpr const char *kRoleProperty = "solmekSocialRole";

QAccessibleInterface *socialFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new KitAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void markSocialAccessible(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(&socialFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

} // namespace solmek
