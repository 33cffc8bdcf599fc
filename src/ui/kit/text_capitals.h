#pragma once

class QWidget;

namespace solmek {

// Paints a text widget's text in capitals while the text itself, and so the name assistive
// technology reads, keeps its written case: a name in capitals is spelt out letter by letter.
// Works for the kit's ElidedText and ElegantSurfaceLabel and for plain labels; kept when their
// style changes.
void setPaintsInCapitals(QWidget *widget);
bool paintsInCapitals(const QWidget *widget);

// The same, returning the widget.
template <class W>
W *paintInCapitals(W *widget)
{
    setPaintsInCapitals(widget);
    return widget;
}

} // namespace solmek
