/*
 * Gives marked widgets a role, a spoken name and an open or closed state for assistive technology.
 * The marking functions store role and state as dynamic properties on the widget. The factory
 * reads the role once, when Qt first asks for the widget's interface, while the interface rereads
 * the expanded state at each query. A widget must therefore be marked before its interface is
 * first asked for.
 */
#include "features/profile/profile_accessible.h"

#include "kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace solmek {

namespace {

constexpr const char *kRoleProperty = "solmekProfileRole";
constexpr const char *kExpandedProperty = "solmekProfileExpanded";

class ProfileAccessibleWidget : public KitAccessibleWidget {
public:
    using KitAccessibleWidget::KitAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State s = KitAccessibleWidget::state();
        // An unset property means the widget opens nothing. Collapsed is set beside expanded so
        // that a closed widget differs from one that cannot expand.
        const QVariant expanded = widget()->property(kExpandedProperty);
        if (expanded.isValid()) {
            s.expandable = true;
            s.expanded = expanded.toBool();
            s.collapsed = !expanded.toBool();
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins over its "text" property; with neither, the
        // name is empty.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->property("text").toString();
        return KitAccessibleWidget::text(t);
    }

    // Press first, then focus: assistive technology runs the first.
    QStringList actionNames() const override
    {
        if (!widget()->property(kExpandedProperty).isValid())
            return KitAccessibleWidget::actionNames();
        QStringList names{QAccessibleActionInterface::pressAction()};
        if (widget()->focusPolicy() != Qt::NoFocus)
            names << QAccessibleActionInterface::setFocusAction();
        return names;
    }

protected:
    void runAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::pressAction() && widget()->property(kExpandedProperty).isValid()) {
            // Queued, so the click handler, which may close or delete widgets, runs after this
            // call has returned.
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *profileFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    // Null leaves an unmarked widget to Qt's other factories.
    if (!role.isValid())
        return nullptr;
    return new ProfileAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void markProfileAccessible(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(&profileFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kRoleProperty, int(role));
}

void markProfileExpandable(QWidget *widget, bool expanded)
{
    const QVariant before = widget->property(kExpandedProperty);
    widget->setProperty(kExpandedProperty, expanded);
    // The first call sets the starting value and announces nothing. Later calls announce real
    // flips only; the flags in the event name what changed, not the new values, which state()
    // reads from the property stored above.
    if (before.isValid() && before.toBool() != expanded) {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace solmek
