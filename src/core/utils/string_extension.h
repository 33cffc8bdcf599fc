#pragma once

#include <QString>

namespace solmek::StringExtension {

// The first character upper-cased, the rest unchanged; the empty text stays empty.
inline QString capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace solmek::StringExtension
