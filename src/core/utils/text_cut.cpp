#include "utils/text_cut.h"

namespace solmek {

namespace {
// Code units taken by the first `count` code points; the whole length when there are fewer.
qsizetype unitsOf(const QString &text, int count)
{
    qsizetype at = 0;
    for (int seen = 0; at < text.size() && seen < count; ++seen)
        at += (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) ? 2 : 1;
    return at;
}
} // namespace

QString cutAtCodePoints(const QString &text, int count) { return text.left(unitsOf(text, std::max(0, count))); }

QString shortenAtCodePoints(const QString &text, int count, const QString &suffix)
{
    const qsizetype units = unitsOf(text, std::max(0, count));
    return units < text.size() ? text.left(units) + suffix : text;
}

} // namespace solmek
