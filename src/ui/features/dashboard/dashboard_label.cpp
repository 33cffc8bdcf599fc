/*
 * Builds plain-text labels from MeasuredLabel, so characters such as < in card text appear
 * literally.
 */
#include "features/dashboard/dashboard_label.h"

#include "kit/measured_label.h"

namespace solmek {

QLabel *dashboardLabel(const QString &text, QWidget *parent)
{
    auto *label = new MeasuredLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace solmek
