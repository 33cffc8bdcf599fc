#include "shell/update_progress_card.h"

namespace solmek {

UpdateProgressCard::UpdateProgressCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateProgressCard"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

} // namespace solmek
