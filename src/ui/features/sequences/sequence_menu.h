#pragma once

#include "kit/elegant_popup_menu_item.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace solmek {

// Opens a row's actions menu at the end of `anchor`; nothing opens without items. Each entry is
// named for assistive technology with what it acts on ("Stop Dana Reyes"), so a listener who
// opened several menus knows whose it is.
void showSequenceMenu(QWidget *anchor, const QList<ElegantPopupItem> &items, const QString &about,
                      std::function<void(const QVariant &)> onSelected);

} // namespace solmek
