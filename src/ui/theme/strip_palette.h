#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace solmek {

// The twelve strip colours, index 0 to 11.
const QList<QColor> &stripPalette();

// A stable colour of the palette for a key: a 31-multiplier hash over its code points.
QColor stripColorFor(const QString &key);

// A strip colour as painted: in dark mode a colour that fades into the dark cards is moved in
// lightness to 3:1 there, and a near-black one (the first entry) takes its mirrored lightness,
// so it does not turn into the palette's red. Light mode keeps the palette as it is.
QColor stripInk(const QColor &color, const QWidget *context = nullptr);

} // namespace solmek
