/*
 * Asks the overlay host whether a modal covers the widget, and passes an action to runAction()
 * only if none does.
 */
#include "kit/kit_accessible.h"

#include "platform/overlay_host.h"

namespace solmek {

bool isAccessibleActionBlocked(const QWidget *widget) { return OverlayHost::isBlockedByModal(widget); }

void KitAccessibleWidget::doAction(const QString &name)
{
    if (isAccessibleActionBlocked(widget()))
        return;
    runAction(name);
}

} // namespace solmek
