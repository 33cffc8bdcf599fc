/*
 * Turns source text into coloured spans in one left-to-right pass. The language name picks a rule
 * set from a table built once, and the scan tries comments, strings, numbers and words at the
 * current position, in that order. A match is consumed whole, so a quote inside a comment or a #
 * inside a string starts nothing new. Plain text gets no token, which leaves the caller to fill
 * the gaps. The one piece of context carried along is the previous word, which tells a name being
 * defined from a name being used.
 */
#include "features/chat/markdown/code_highlighter.h"

#include <QHash>
#include <QSet>

namespace solmek {

namespace {

// The rule sets below are filled by position, so reordering these fields would silently swap their
// flags; a new field with a default belongs at the end.
struct Language {
    QSet<QString> keywords;
    QSet<QString> literals;
    bool hashComments = false;
    bool slashComments = false;
    bool dashComments = false; // SQL
    bool caseInsensitive = false;
};

QSet<QString> words(const char *list)
{
    QSet<QString> set;
    for (const QString &w : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(w);
    return set;
}

const Language *languageFor(const QString &name)
{
    // Built on the first call and constant from then on, which keeps the pointers returned below
    // valid for later calls.
    static const QHash<QString, Language> table = [] {
        QHash<QString, Language> t;
        const QSet<QString> cLiterals = words("true false nullptr NULL null");
        // The two flags after the word sets are hashComments and slashComments: a # line in C or
        // C++ is a directive, not a comment.
        Language cpp{
            words("auto break case catch class const constexpr continue default delete do else enum explicit "
                  "extern for friend goto if inline namespace new noexcept operator override private protected "
                  "public return sizeof static struct switch template this throw try typedef typename union "
                  "using virtual void volatile while co_await co_return co_yield int char bool double float "
                  "long short unsigned signed"),
            cLiterals, false, true};
        t.insert(QStringLiteral("cpp"), cpp);
        t.insert(QStringLiteral("c++"), cpp);
        t.insert(QStringLiteral("c"), cpp);
        t.insert(QStringLiteral("h"), cpp);
        Language js{words("async await break case catch class const continue debugger default delete do else export "
                          "extends finally for from function if import in instanceof let new of return static super "
                          "switch this throw try typeof var void while yield interface type enum implements"),
                    words("true false null undefined NaN"), false, true};
        for (const char *n : {"js", "javascript", "ts", "typescript", "jsx", "tsx", "dart", "java", "kotlin", "swift",
                              "csharp", "cs", "go", "rust", "php"})
            t.insert(QString::fromLatin1(n), js);
        // These entries are copies of js, so the extra words do not reach the other languages.
        // This has to follow the loop, whose insert would overwrite them.
        t[QStringLiteral("go")].keywords.unite(words("func package chan defer go map range select struct"));
        t[QStringLiteral("rust")].keywords.unite(words("fn impl let mut pub struct trait use mod match loop crate"));
        t[QStringLiteral("java")].keywords.unite(words("public private protected final package int boolean void"));
        Language py{words("and as assert async await break class continue def del elif else except finally for from "
                          "global if import in is lambda nonlocal not or pass raise return try while with yield"),
                    words("True False None"), true, false};
        t.insert(QStringLiteral("python"), py);
        t.insert(QStringLiteral("py"), py);
        Language sh{words("if then else elif fi for while do done case esac function in return export local"),
                    words("true false"), true, false};
        for (const char *n : {"bash", "sh", "shell", "zsh", "console", "yaml", "yml", "toml", "ruby", "rb"})
            t.insert(QString::fromLatin1(n), sh);
        Language json{{}, words("true false null"), false, false};
        t.insert(QStringLiteral("json"), json);
        // Keywords stay in lower case here because tokenize lowers a word before the lookup:
        // SELECT and Select both match select.
        Language sql{words("select from where and or not insert into values update set delete create table drop alter "
                           "join left right inner outer on group by order having limit as distinct union index"),
                     words("null true false"),
                     false,
                     false,
                     true,
                     true};
        t.insert(QStringLiteral("sql"), sql);
        return t;
    }();
    // Table names are lower case, so "CPP" finds cpp. A null result means the language is unknown.
    const auto it = table.constFind(name.toLower());
    return it == table.constEnd() ? nullptr : &*it;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
bool isIdent(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

} // namespace

QList<CodeToken> CodeHighlighter::tokenize(const QString &code, const QString &language)
{
    static const Language generic{{}, {}, true, true};
    const Language *lang = languageFor(language.trimmed());
    const bool known = lang != nullptr;
    if (!lang)
        lang = &generic;

    QList<CodeToken> out;
    const int n = int(code.size());
    // Gives a null character past the end, so the two-character tests below need no bounds check.
    auto at = [&](int i) { return i < n ? code.at(i) : QChar(); };
    int i = 0;
    QString previousWord;
    while (i < n) {
        const QChar c = code.at(i);
        // Comments
        if ((lang->slashComments && c == QLatin1Char('/') && at(i + 1) == QLatin1Char('/')) ||
            (lang->hashComments && c == QLatin1Char('#')) ||
            (lang->dashComments && c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-'))) {
            // The line break stays outside the comment token.
            int end = int(code.indexOf(QLatin1Char('\n'), i));
            if (end < 0)
                end = n;
            out.append({i, end - i, CodeTokenClass::comment});
            i = end;
            continue;
        }
        if (lang->slashComments && c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            int end = int(code.indexOf(QLatin1String("*/"), i + 2));
            end = end < 0 ? n : end + 2;
            out.append({i, end - i, CodeTokenClass::comment});
            i = end;
            continue;
        }
        // Strings, with backslash escapes; an unclosed one ends at the line's end.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('`')) {
            int j = i + 1;
            while (j < n && code.at(j) != c && (c == QLatin1Char('`') || code.at(j) != QLatin1Char('\n'))) {
                // Skips the escaped character, so the inner quote of "a\"b" does not end the
                // string. A backslash as the last character carries j past n, which the qMin below
                // corrects.
                if (code.at(j) == QLatin1Char('\\'))
                    ++j;
                ++j;
            }
            const int end = qMin(n, j + (j < n && code.at(j) == c ? 1 : 0));
            out.append({i, end - i, CodeTokenClass::string});
            i = end;
            continue;
        }
        if (c.isDigit() && (i == 0 || !isIdent(code.at(i - 1)))) {
            int j = i + 1;
            // Letters, dots and underscores belong to the number, so 0xFF, 1_000 and 2.5f are one
            // token apiece.
            while (j < n &&
                   (code.at(j).isLetterOrNumber() || code.at(j) == QLatin1Char('.') || code.at(j) == QLatin1Char('_')))
                ++j;
            out.append({i, j - i, CodeTokenClass::number});
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdent(code.at(j)))
                ++j;
            const QString word = code.mid(i, j - i);
            const QString key = lang->caseInsensitive ? word.toLower() : word;
            // The order decides ties: after class, the name Foo fits both title and type and
            // becomes a title. For an unknown language a word is consumed without a token.
            if (known && lang->keywords.contains(key)) {
                out.append({i, j - i, CodeTokenClass::keyword});
            } else if (known && lang->literals.contains(key)) {
                // Literals share the number class and so its colour.
                out.append({i, j - i, CodeTokenClass::number});
            } else if (known && (previousWord == QLatin1String("def") || previousWord == QLatin1String("function") ||
                                 previousWord == QLatin1String("fn") || previousWord == QLatin1String("func") ||
                                 previousWord == QLatin1String("class") || previousWord == QLatin1String("struct"))) {
                out.append({i, j - i, CodeTokenClass::title});
            } else if (known && word.at(0).isUpper() && word.size() > 1) {
                // A capital first letter passes for a type name; a single letter such as T stays
                // plain.
                out.append({i, j - i, CodeTokenClass::type});
            }
            previousWord = word;
            i = j;
            continue;
        }
        // Blanks keep the previous word and punctuation drops it: run is a title in "def run", but
        // r is not in "func (r".
        if (!c.isSpace())
            previousWord.clear();
        ++i;
    }
    return out;
}

} // namespace solmek
