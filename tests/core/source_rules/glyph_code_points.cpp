#include "source_tree.h"

#include <QMap>
#include <QRegularExpression>

namespace solmek::test {

namespace {

// The icon font's code points sit in the private use area. Written out as numbers they say
// nothing and a font update moves them silently; by name (theme/glyphs.h) the build checks them.
constexpr char32_t kFirst = 0xE000;
constexpr char32_t kLast = 0xF8FF;

bool inIconRange(qulonglong value) { return value >= kFirst && value <= kLast; }

QString hex(qulonglong value) { return QStringLiteral("U+%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

// In code: a hexadecimal literal in the range, or a decimal one given to QChar, char16_t or
// char32_t (`QChar(57452)`, `char32_t check = 57452`).
QList<qulonglong> codePointsInCode(const QString &line)
{
    static const QRegularExpression hexLiteral(QStringLiteral(R"(\b0[xX]([0-9A-Fa-f]+)[uUlL]*\b)"));
    static const QRegularExpression decimalCharacter(
        QStringLiteral(R"(\b(?:QChar|char16_t|char32_t)\s*(?:\w+\s*=\s*|[({]\s*)([0-9]+)[uUlL]*\b)"));
    QList<qulonglong> found;
    for (auto it = hexLiteral.globalMatch(line); it.hasNext();) {
        const qulonglong value = it.next().captured(1).toULongLong(nullptr, 16);
        if (inIconRange(value))
            found << value;
    }
    for (auto it = decimalCharacter.globalMatch(line); it.hasNext();) {
        const qulonglong value = it.next().captured(1).toULongLong();
        if (inIconRange(value))
            found << value;
    }
    return found;
}

// In a string or character literal: a \u, \U or \x escape in the range, its UTF-8 bytes as
// \x escapes ("\xEE\x81\xAC"), or the character itself.
QList<qulonglong> codePointsInLiteral(const QString &contents)
{
    static const QRegularExpression escape(
        QStringLiteral(R"(\\(?:u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8})|x([0-9A-Fa-f]+)))"));
    static const QRegularExpression utf8(
        QStringLiteral(R"(\\x([Ee][EeFf])\\x([89ABab][0-9A-Fa-f])\\x([89ABab][0-9A-Fa-f]))"));
    QList<qulonglong> found;
    for (auto it = escape.globalMatch(contents); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString digits = m.captured(1) + m.captured(2) + m.captured(3);
        const qulonglong value = digits.toULongLong(nullptr, 16);
        if (inIconRange(value))
            found << value;
    }
    for (auto it = utf8.globalMatch(contents); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qulonglong value = (m.captured(1).toULongLong(nullptr, 16) & 0x0F) << 12 |
                                 (m.captured(2).toULongLong(nullptr, 16) & 0x3F) << 6 |
                                 (m.captured(3).toULongLong(nullptr, 16) & 0x3F);
        if (inIconRange(value))
            found << value;
    }
    for (QChar c : contents) {
        if (inIconRange(c.unicode()))
            found << c.unicode();
    }
    return found;
}

} // namespace

QStringList glyphCodePointViolations(const QList<SourceFile> &files)
{
    QStringList violations;
    for (const SourceFile &file : files) {
        const StrippedSource stripped = stripSource(file.text);
        QMap<int, QList<qulonglong>> found;
        const QStringList lines = stripped.code.split(QLatin1Char('\n'));
        for (int line = 0; line < lines.size(); ++line) {
            for (qulonglong value : codePointsInCode(lines.at(line)))
                found[line] << value;
        }
        for (const StrippedSource::Literal &literal : stripped.literals) {
            for (qulonglong value : codePointsInLiteral(literal.contents))
                found[literal.line] << value;
        }
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            QStringList points;
            for (qulonglong value : it.value())
                points << hex(value);
            violations << QStringLiteral("%1:%2: icon code point %3: use its name from theme/glyphs.h")
                              .arg(file.path)
                              .arg(it.key() + 1)
                              .arg(points.join(QLatin1String(", ")));
        }
    }
    return violations;
}

} // namespace solmek::test
