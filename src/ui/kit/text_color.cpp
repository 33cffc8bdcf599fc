#include "kit/text_color.h"

#include "theme/app_theme.h"

#include <QPalette>
#include <QWidget>

namespace solmek {

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

void setTextColor(QWidget *widget, TextColorToken token)
{
    setTextColor(widget, token(widget));
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, widget,
                     [widget, token] { setTextColor(widget, token(widget)); });
}

} // namespace solmek
