#include "shell/update_pill.h"

namespace solmek {

UpdatePill::UpdatePill(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updatePill"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

} // namespace solmek
