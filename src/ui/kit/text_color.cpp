#include "kit/text_color.h"

#include <QPalette>
#include <QWidget>

namespace solmek {

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

} // namespace solmek
