#pragma once

#include <QAccessibleWidget>

namespace solmek {

// Base of the kit's accessible interfaces of acting widgets: an action asked for a widget that
// an open modal covers (a dialog, sheet or popup of the window's overlay, or a modal window)
// does nothing, as a click on it would not reach it. Subclasses act in runAction.
class KitAccessibleWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    void doAction(const QString &name) final;

protected:
    virtual void runAction(const QString &name) { QAccessibleWidget::doAction(name); }
};

// Whether an assistive tool's action on `widget` must be refused: an open modal covers it.
bool isAccessibleActionBlocked(const QWidget *widget);

} // namespace solmek
