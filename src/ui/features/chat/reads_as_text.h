#pragma once

#include <QString>

class QWidget;

namespace solmek {

// Marks a painted part of a chat card (a step row, a source chip, a score) so assistive
// technology reads it as static text with `text` as its name.
void readsAsText(QWidget *widget, const QString &text);

} // namespace solmek
