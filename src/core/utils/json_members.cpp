/*
 * Splits the text of one JSON object into its top-level members by scanning for quotes, brackets
 * and separators, without building a tree of the values. jsonObjectMembers moves a single index
 * through the text; skipSpace, stringEnd and valueEnd each take a position and give the next one.
 * Only a key that holds a backslash goes through Qt's JSON parser.
 */
#include "utils/json_members.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Gives text.size() when nothing but space is left, so callers check the bound before they read a
// character.
qsizetype skipSpace(const QByteArray &text, qsizetype i)
{
    while (i < text.size() && isSpace(text.at(i)))
        ++i;
    return i;
}

// Just past the string that opens at `i`, or -1 when it does not close.
qsizetype stringEnd(const QByteArray &text, qsizetype i)
{
    for (++i; i < text.size(); ++i) {
        const char c = text.at(i);
        // Steps over the escaped character, so the quote in \" does not close the string.
        if (c == '\\')
            ++i;
        else if (c == '"')
            return i + 1;
    }
    return -1;
}

// Just past the value that begins at `i`, or -1.
qsizetype valueEnd(const QByteArray &text, qsizetype i)
{
    if (i >= text.size())
        return -1;
    const char first = text.at(i);
    if (first == '"')
        return stringEnd(text, i);
    if (first == '{' || first == '[') {
        int depth = 0;
        while (i < text.size()) {
            const char c = text.at(i);
            // Strings are jumped over whole, so the bracket inside {"a":"}"} leaves the depth
            // alone.
            if (c == '"') {
                i = stringEnd(text, i);
                if (i < 0)
                    return -1;
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (--depth == 0)
                    return i + 1;
            }
            ++i;
        }
        return -1;
    }
    const qsizetype start = i;
    while (i < text.size() && text.at(i) != ',' && text.at(i) != '}' && text.at(i) != ']' && !isSpace(text.at(i)))
        ++i;
    // Nothing before the separator means no value, as in {"a":}.
    return i > start ? i : -1;
}

std::optional<QString> decodeKey(const QByteArray &quoted)
{
    if (!quoted.contains('\\'))
        return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
    QJsonParseError error{};
    // The parser wants an array or object at the top, so the quoted key is wrapped in brackets and
    // read back as the first element.
    const QJsonDocument doc = QJsonDocument::fromJson('[' + quoted + ']', &error);
    if (error.error != QJsonParseError::NoError || !doc.array().first().isString())
        return std::nullopt;
    return doc.array().first().toString();
}

} // namespace

std::optional<QList<std::pair<QString, QByteArray>>> jsonObjectMembers(const QByteArray &text)
{
    QList<std::pair<QString, QByteArray>> members;
    qsizetype i = skipSpace(text, 0);
    if (i >= text.size() || text.at(i) != '{')
        return std::nullopt;
    i = skipSpace(text, i + 1);
    // An empty object gives an empty list, which differs from the nullopt of malformed text.
    if (i < text.size() && text.at(i) == '}')
        return skipSpace(text, i + 1) == text.size() ? std::optional(members) : std::nullopt;
    while (i < text.size()) {
        if (text.at(i) != '"')
            return std::nullopt;
        const qsizetype keyEnd = stringEnd(text, i);
        if (keyEnd < 0)
            return std::nullopt;
        const std::optional<QString> key = decodeKey(text.mid(i, keyEnd - i));
        i = skipSpace(text, keyEnd);
        if (!key || i >= text.size() || text.at(i) != ':')
            return std::nullopt;
        i = skipSpace(text, i + 1);
        const qsizetype end = valueEnd(text, i);
        if (end < 0)
            return std::nullopt;
        // A repeated key is appended again, not merged.
        members.append({*key, text.mid(i, end - i)});
        i = skipSpace(text, end);
        if (i >= text.size())
            return std::nullopt;
        if (text.at(i) == '}')
            return skipSpace(text, i + 1) == text.size() ? std::optional(members) : std::nullopt;
        if (text.at(i) != ',')
            return std::nullopt;
        // After a comma the loop expects another key, so {"a":1,} is refused by the quote test.
        i = skipSpace(text, i + 1);
    }
    return std::nullopt;
}

} // namespace solmek
