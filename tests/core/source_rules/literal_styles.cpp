#include "source_tree.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace solmek::test {

namespace {

// Colours and type styles are theme decisions: a widget, page or host reads them from tokens
// and style structs, so a mode or brand change is one edit. Exempt are only the files that
// define tokens: the theme itself and the style structs a feature or the kit keeps beside its
// widgets ("..._style.h/.cpp", e.g. kit/kit_style.h, artifact_panel/artifact_panel_style.h).
bool ruleApplies(const QString &path)
{
    static const QRegularExpression styleStruct(QStringLiteral(R"(_style\.(h|cpp)$)"));
    static const QStringList exempt = {QStringLiteral("ui/theme/")};
    if (!path.startsWith(QLatin1String("ui/")) || styleStruct.match(path).hasMatch())
        return false;
    for (const QString &folder : exempt) {
        if (path.startsWith(folder))
            return false;
    }
    return true;
}

// A string whose text is a colour: "#rgb", "#rrggbb", "#aarrggbb" anywhere in it (style
// sheets too), or a css rgb()/rgba().
bool isColourText(const QString &text)
{
    static const QRegularExpression colour(QStringLiteral(
        R"((?:^|[^0-9A-Za-z_&])#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})(?![0-9A-Za-z_])|\brgba?\s*\()"));
    return colour.match(text).hasMatch();
}

// 0-based lines holding a string whose text is a colour.
QSet<int> colourLines(const StrippedSource &stripped)
{
    QSet<int> lines;
    for (const StrippedSource::Literal &literal : stripped.literals) {
        if (literal.quote == QLatin1Char('"') && isColourText(literal.contents))
            lines.insert(literal.line);
    }
    return lines;
}

struct Rule {
    QRegularExpression pattern;
    QString what;
};

// `literals` is an alternation of the file's own constexpr number names, which count as
// literals where a type style takes them (`constexpr int titlePx = 20; f.setPixelSize(titlePx)`).
QList<Rule> rulesFor(const QString &literals)
{
    const QString number = QStringLiteral(R"((?:-?[0-9.]|%1))").arg(literals);
    const QString str = QStringLiteral(R"((?:"|QStringLiteral|QLatin1String|QString\b|u"|u8"|L"))");
    auto rule = [](const QString &pattern, const char *what) {
        return Rule{QRegularExpression(pattern), QString::fromLatin1(what)};
    };
    return {
        rule(QStringLiteral(R"(\bQColor\s*(?:\w+\s*)?[({]\s*(?:-?[0-9.]|%1))").arg(str), "literal colour QColor(...)"),
        rule(QStringLiteral(R"(\bQColor::from\w+\s*\(\s*(?:-?[0-9.]|qRgba?\b|%1))").arg(str),
             "literal colour QColor::from...(...)"),
        rule(QStringLiteral(R"(\bqRgba?\s*\(\s*-?[0-9.])"), "literal colour qRgb(...)"),
        rule(QStringLiteral(R"(\bQRgb\s+\w+\s*[={(]\s*(?:0x|[0-9]))"), "literal colour QRgb constant"),
        // Qt::transparent is left out: it clears a buffer or paints nothing, it picks no colour.
        rule(QStringLiteral(R"(\bQt::(?:white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|)"
                            R"(magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|color0|color1)\b)"),
             "literal colour Qt:: global colour"),
        rule(QStringLiteral(R"(\bset(?:PixelSize|PointSize|PointSizeF)\s*\(\s*%1)").arg(number), "literal type size"),
        rule(QStringLiteral(R"(\b(?:setWeight|QFont::Weight)\s*\(\s*%1)").arg(number), "literal font weight"),
        rule(QStringLiteral(R"(\bQFont::(?:Thin|ExtraLight|Light|Normal|Medium|DemiBold|Bold|ExtraBold|Black)\b)"),
             "literal font weight QFont::..."),
        // A token of the type scale bent by a literal is a type style of its own: name it in theme/.
        rule(QStringLiteral(R"(\.with(?:Size|Weight|LineHeight)\s*\((?:\s*%1|[^()]*\b[0-9]))").arg(number),
             "literal override of a type token"),
        rule(QStringLiteral(R"(\bTextStyle\s*(?:\w+\s*)?[({]\s*%1)").arg(number), "literal type style TextStyle{...}"),
        rule(QStringLiteral(R"(\bsetLetterSpacing\s*\([^,()]*,\s*%1)").arg(number), "literal letter spacing"),
        rule(QStringLiteral(R"(\bQFont\s*(?:\w+\s*)?[({]\s*%1)").arg(str), "literal font family QFont(\"...\")"),
        rule(QStringLiteral(R"(\bsetFamil(?:y|ies)\s*\(\s*\{?\s*%1)").arg(str), "literal font family"),
    };
}

QString numberConstants(const QString &code)
{
    static const QRegularExpression constant(
        QStringLiteral(R"(\bconstexpr\s+(?:int|qreal|double|float)\s+(\w+)\s*=\s*-?[0-9][0-9.]*\s*;)"));
    QStringList names;
    for (auto it = constant.globalMatch(code); it.hasNext();)
        names << QStringLiteral("\\b%1\\b").arg(it.next().captured(1));
    // An alternation that never matches when the file has none.
    return names.isEmpty() ? QStringLiteral("(?!)") : names.join(QLatin1Char('|'));
}

} // namespace

QStringList literalStyleViolations(const QList<SourceFile> &files)
{
    QStringList violations;
    for (const SourceFile &file : files) {
        if (!ruleApplies(file.path))
            continue;
        const StrippedSource stripped = stripSource(file.text);
        // Matched over the whole text, so a call broken over lines is still seen; reported at
        // the line where the match starts.
        QMap<int, QStringList> found;
        for (int line : colourLines(stripped))
            found[line] << QStringLiteral("literal colour in a string");
        for (const Rule &r : rulesFor(numberConstants(stripped.code))) {
            for (auto it = r.pattern.globalMatch(stripped.code); it.hasNext();) {
                const int line =
                    int(QStringView(stripped.code).left(it.next().capturedStart()).count(QLatin1Char('\n')));
                if (!found[line].contains(r.what))
                    found[line] << r.what;
            }
        }
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            violations << QStringLiteral("%1:%2: %3")
                              .arg(file.path)
                              .arg(it.key() + 1)
                              .arg(it.value().join(QLatin1String("; ")));
    }
    return violations;
}

} // namespace solmek::test
