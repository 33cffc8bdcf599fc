#pragma once

#include <QString>

namespace solmek {

// Stand-in until the lab's persona list lands: the default persona's id.
inline QString labFounderId() { return QStringLiteral("founder"); }

} // namespace solmek
