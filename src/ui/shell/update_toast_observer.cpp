#include "shell/update_toast_observer.h"

namespace solmek {

UpdateToastObserver::UpdateToastObserver(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateToastObserver"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

} // namespace solmek
