#pragma once

#include <QString>
#include <QTextBoundaryFinder>

namespace solmek::StringExtension {

// The first character upper-cased, the rest unchanged; the empty text stays empty.
inline QString capitalize(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

// The first character as a reader sees it (an initial on a badge): an emoji, a letter outside
// the basic plane or one with a combining accent is more than one UTF-16 unit, and half of one
// draws as a broken glyph. Leading blanks are skipped; a blank text gives an empty one.
inline QString firstGrapheme(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1);
}

// The badge letter of a name: its first character upper-cased, or `fallback` for a blank name.
inline QString initialOf(const QString &name, const QString &fallback = QStringLiteral("?"))
{
    const QString first = firstGrapheme(name);
    return first.isEmpty() ? fallback : first.toUpper();
}

} // namespace solmek::StringExtension
