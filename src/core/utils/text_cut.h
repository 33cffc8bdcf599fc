#pragma once

#include <QString>

namespace solmek {

// The first `count` code points of the text: a cut never splits a surrogate pair.
QString cutAtCodePoints(const QString &text, int count);

// The text cut to `count` code points with `suffix` appended when it was longer.
QString shortenAtCodePoints(const QString &text, int count, const QString &suffix = QStringLiteral("..."));

} // namespace solmek
