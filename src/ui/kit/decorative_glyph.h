#pragma once

class QWidget;

namespace solmek {

// A widget that only shows an icon-font glyph beside text that says the same (or says nothing a
// listener needs) reaches the accessibility tree as a nameless graphic: the glyph's private code
// point is never read out as a name.
namespace DecorativeGlyph {

void mark(QWidget *widget);

} // namespace DecorativeGlyph

} // namespace solmek
