/*
 * Lets painted widgets describe themselves to screen readers through two dynamic properties, one
 * for the role and one for the open state. Marking a widget stores its role and, on the first
 * call, installs a factory. When Qt asks for an interface, the factory reads the role back and
 * builds one that reports the open state and turns a press into a tap.
 */
#include "features/social/social_accessible.h"

#include "kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace solmek {

namespace {

constexpr const char *kRoleProperty = "solmekSocialRole";
constexpr const char *kExpandedProperty = "solmekSocialExpanded";

// A part that opens and closes (a post on its comments) says so, and whether it is open.
class SocialAccessibleWidget : public KitAccessibleWidget {
public:
    using KitAccessibleWidget::KitAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State s = KitAccessibleWidget::state();
        // An unset property reads as invalid, which keeps a part that never opens from being
        // announced as collapsed.
        const QVariant expanded = widget()->property(kExpandedProperty);
        if (expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            s.collapsed = !expanded.toBool();
        }
        return s;
    }

    // A part that opens and closes is pressed as a click presses it.
    QStringList actionNames() const override
    {
        if (!widget()->property(kExpandedProperty).isValid())
            return KitAccessibleWidget::actionNames();
        return {QAccessibleActionInterface::pressAction()};
    }

protected:
    void runAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::pressAction() && widget()->property(kExpandedProperty).isValid()) {
            // Queued, so the press returns before the widget's invokable "tap" runs and perhaps
            // replaces it.
            QMetaObject::invokeMethod(widget(), "tap", Qt::QueuedConnection);
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *socialFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    // Null passes an unmarked widget on to the other installed factories.
    if (!role.isValid())
        return nullptr;
    return new SocialAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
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

void markSocialExpandable(QWidget *widget, bool expanded) { widget->setProperty(kExpandedProperty, expanded); }

} // namespace solmek
