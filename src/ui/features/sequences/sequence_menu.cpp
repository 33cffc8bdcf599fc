/*
 * Opens a popup menu at a row's anchor and then renames the menu's rows for screen readers.
 */
#include "features/sequences/sequence_menu.h"

#include "kit/elegant_popup_menu.h"
#include "kit/elegant_popup_menu_row.h"
#include "platform/overlay_host.h"

namespace solmek {

void showSequenceMenu(QWidget *anchor, const QList<ElegantPopupItem> &items, const QString &about,
                      std::function<void(const QVariant &)> onSelected)
{
    if (items.isEmpty() || !anchor)
        return;
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    const ElegantPopupHandle handle = showElegantPopup(anchor, items, std::move(onSelected), options);
    if (handle.isDismissed())
        return;
    // The rows can be found only once the popup is open, so they are looked up in the overlay's
    // top entry, right after showing it and before another overlay can cover it.
    OverlayHost *host = OverlayHost::of(anchor);
    OverlayEntry *entry = host ? host->topEntry() : nullptr;
    if (!entry)
        return;
    for (ElegantPopupMenuRow *row : entry->findChildren<ElegantPopupMenuRow *>())
        row->setAccessibleName(row->item().label + QLatin1Char(' ') + about);
}

} // namespace solmek
