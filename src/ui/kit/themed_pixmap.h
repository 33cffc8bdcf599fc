#pragma once

#include <QPixmap>

#include <functional>

class QLabel;

namespace solmek {

// Shows what `render` draws and draws it again on every theme change, so a glyph or picture
// tinted from the tokens of one mode does not keep them in the other. A later call on the
// same label replaces the earlier drawing.
void setThemedPixmap(QLabel *label, std::function<QPixmap()> render);

} // namespace solmek
