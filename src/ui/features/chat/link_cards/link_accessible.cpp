/*
 * Lets a button present itself to assistive technology as a link with an address. markAsLink
 * stores a flag and the address as dynamic properties, and the factory it installs answers for
 * buttons that carry the flag. Qt keeps an interface once it has made one for an object, so a
 * button should be marked before it is first queried.
 */
#include "features/chat/link_cards/link_accessible.h"

#include "kit/kit_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>

namespace solmek {

namespace {

const char *const kIsLink = "solmekIsLink";
const char *const kAddress = "solmekLinkAddress";

class LinkButtonAccessible : public KitAccessibleWidget {
public:
    explicit LinkButtonAccessible(QWidget *w) : KitAccessibleWidget(w, QAccessible::Link) {}

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? button()->text() : name;
        }
        case QAccessible::Value: return widget()->property(kAddress).toString();
        // Without a description of its own the link is described by its address, which is read
        // from the property on each query and so follows a later markAsLink call.
        case QAccessible::Description: {
            const QString description = widget()->accessibleDescription();
            return description.isEmpty() ? widget()->property(kAddress).toString() : description;
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    // The press action ends here and is not passed on, so one request gives one click. The enabled
    // state is tested again because it may have changed since the names were listed.
    void runAction(const QString &name) override
    {
        if (name == pressAction()) {
            if (widget()->isEnabled())
                button()->click();
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *linkButtonFactory(const QString &, QObject *object)
{
    // Returning null leaves the object to Qt's other factories. The cast check is what allows
    // button() to use a static_cast later.
    if (!object || !object->isWidgetType() || !object->property(kIsLink).toBool() ||
        !qobject_cast<QAbstractButton *>(object))
        return nullptr;
    return new LinkButtonAccessible(static_cast<QWidget *>(object));
}

} // namespace

void markAsLink(QAbstractButton *button, const QString &address)
{
    // A static local is initialised once, so the factory is installed on the first call however
    // many buttons are marked.
    static const bool installed = [] {
        QAccessible::installFactory(&linkButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
    button->setProperty(kIsLink, true);
    button->setProperty(kAddress, address);
}

} // namespace solmek
