/*
 * Loads the sources below SOLMEK_SOURCE_DIR and splits a text into the two forms the rules scan:
 * code without comments or literal contents, and the literals on their own. stripSource walks the
 * text once with i as its cursor; a branch leaves i on the last character it used, so that the
 * loop's own step lands on the next unread one. Line breaks inside comments and raw strings are
 * still emitted, so counting breaks in the code gives the line in the source.
 */
#include "source_tree.h"

#include <QDirIterator>
#include <QFile>

namespace solmek::test {

namespace {

bool isIdent(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Whether the quote at `q` opens a raw string: R"…", or with an encoding prefix (u8R, uR, UR, LR).
bool opensRawString(const QString &text, qsizetype q)
{
    if (q < 1 || text.at(q - 1) != QLatin1Char('R'))
        return false;
    qsizetype start = q - 1;
    // The prefix is stepped over so that the character before it decides: u8R"( is raw, while the
    // R in barR"( ends a longer name and the quote opens an ordinary string.
    if (start >= 2 && text.mid(start - 2, 2) == QLatin1String("u8"))
        start -= 2;
    else if (start >= 1 && QStringLiteral("uUL").contains(text.at(start - 1)))
        start -= 1;
    return start == 0 || !isIdent(text.at(start - 1));
}

} // namespace

StrippedSource stripSource(const QString &text)
{
    StrippedSource out;
    QString &code = out.code;
    code.reserve(text.size());
    int line = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\n')) {
            code += c;
            ++line;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
            // Stops before the line break, so the main loop both emits and counts it.
            --i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // Skipping both characters first keeps the opening star from also serving as the
            // closing one.
            i += 2;
            while (i < n && !(text.at(i) == QLatin1Char('*') && i + 1 < n && text.at(i + 1) == QLatin1Char('/'))) {
                if (text.at(i) == QLatin1Char('\n')) {
                    code += QLatin1Char('\n');
                    ++line;
                }
                ++i;
            }
            ++i; // the closing '/'
            // The space keeps two names parted only by a comment from joining into one.
            code += QLatin1Char(' ');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype open =
                c == QLatin1Char('"') && opensRawString(text, i) ? text.indexOf(QLatin1Char('('), i) : -1;
            StrippedSource::Literal literal{line, c, QString()};
            QString &contents = literal.contents;
            code += c;
            ++i;
            if (open >= 0) {
                // For R"css(x)css" the closer is )css", so a quote or a bare parenthesis in the
                // text does not end it.
                const QString close = QLatin1Char(')') + text.mid(i, open - i) + QLatin1Char('"');
                const qsizetype end = text.indexOf(close, open + 1);
                const qsizetype stop = end < 0 ? n : end;
                contents = text.mid(open + 1, stop - open - 1);
                line += int(contents.count(QLatin1Char('\n')));
                code += QString(contents.count(QLatin1Char('\n')), QLatin1Char('\n'));
                i = end < 0 ? n : end + close.size() - 1;
            } else {
                while (i < n && text.at(i) != c && text.at(i) != QLatin1Char('\n')) {
                    // A backslash takes the next character with it, so an escaped quote does not
                    // end the literal.
                    if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                        contents += text.at(i++);
                    contents += text.at(i++);
                }
                if (i < n && text.at(i) == QLatin1Char('\n'))
                    --i; // unterminated: the line break is counted by the main loop
            }
            code += c;
            out.literals.append(literal);
        } else {
            code += c;
        }
    }
    return out;
}

QList<SourceFile> sourceFiles()
{
    const QString root = QStringLiteral(SOLMEK_SOURCE_DIR);
    QList<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.append({QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll())});
    }
    // The iterator promises no order; sorting keeps reports the same from run to run.
    std::sort(files.begin(), files.end(), [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
    return files;
}

} // namespace solmek::test
