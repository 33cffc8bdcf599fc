/*
 * Gives marked buttons their own accessible interface, linked to them only by dynamic properties.
 * mark() stores the flag and role that the factory reads when Qt asks for an interface, and
 * setSelected() stores the selection that state() reads on each query.
 */
#include "kit/selectable_button_accessible.h"

#include "kit/kit_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>

namespace solmek {

namespace {

const char *const kMarked = "kitSelectable";
const char *const kRole = "kitAccessibleRole";
const char *const kSelected = "kitSelected";

class Interface : public KitAccessibleWidget {
public:
    Interface(QWidget *w, QAccessible::Role role) : KitAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // Falls back on the button's visible text. The cast holds because mark() takes only a
            // QAbstractButton.
            return name.isEmpty() ? static_cast<QAbstractButton *>(widget())->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const bool selected = widget()->property(kSelected).toBool();
        s.selectable = true;
        s.selected = selected;
        // Assistive technology reads a radio button's choice from checked, so the selection is
        // reported there as well.
        if (role() == QAccessible::RadioButton) {
            s.checkable = true;
            s.checked = selected;
        }
        return s;
    }

    // Press first, as Qt's own buttons list it: a tool that runs the first action presses.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void runAction(const QString &name) override
    {
        if (name == pressAction()) {
            if (widget()->isEnabled())
                static_cast<QAbstractButton *>(widget())->click();
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    // Returning null lets Qt try its other factories for widgets that were not marked.
    if (!object || !object->isWidgetType() || !object->property(kMarked).toBool())
        return nullptr;
    return new Interface(static_cast<QWidget *>(object), QAccessible::Role(object->property(kRole).toInt()));
}

} // namespace

void SelectableButtonAccessible::mark(QAbstractButton *button, QAccessible::Role role)
{
    // The static's initialiser runs at the first call only, so marking many buttons installs one
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
    button->setProperty(kMarked, true);
    button->setProperty(kRole, int(role));
}

void SelectableButtonAccessible::setSelected(QAbstractButton *button, bool selected)
{
    // An unset property also reads as false, so without isValid() a first call with false would
    // store nothing.
    if (button->property(kSelected).toBool() == selected && button->property(kSelected).isValid())
        return;
    button->setProperty(kSelected, selected);
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        // Here the flag names which state changed, not its new value. The property is written
        // before the event, so a client that asks state() in response gets the new selection.
        changed.selected = true;
        QAccessibleStateChangeEvent event(button, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace solmek
