#include "utils/focus_utils.h"

#include <QWidget>

namespace solmek {

QWidget *firstTabStop(const QWidget *root)
{
    if (!root)
        return nullptr;
    for (QWidget *child : root->findChildren<QWidget *>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(root))
            return child;
    }
    return nullptr;
}

} // namespace solmek
