#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace solmek {

// The twelve strip colours, index 0 to 11.
const QList<QColor> &stripPalette();

// A stable colour of the palette for a key: a 31-multiplier hash over its code points.
QColor stripColorFor(const QString &key);

} // namespace solmek
