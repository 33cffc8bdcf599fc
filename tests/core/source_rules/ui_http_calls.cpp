#include "source_tree.h"

#include <QMap>
#include <QRegularExpression>

namespace solmek::test {

namespace {

// A page or widget asks a core service, which builds the REST path (ids as one encoded
// segment) and ties the request to the owner it is given. So nothing under ui/ names the
// client or its request options.
const QString kClientHeader = QStringLiteral("services/http/dio_client.h");

int lineAt(const QString &code, qsizetype offset)
{
    return int(QStringView(code).left(offset).count(QLatin1Char('\n')));
}

} // namespace

QStringList uiHttpClientViolations(const QList<SourceFile> &files)
{
    static const QRegularExpression name(QStringLiteral(R"(\b(DioClient|DioRequestOptions)\b)"));
    static const QRegularExpression quotedInclude(QStringLiteral(R"(^\s*#\s*include\s*")"),
                                                  QRegularExpression::MultilineOption);
    static const QRegularExpression angledInclude(
        QStringLiteral(R"(^\s*#\s*include\s*<\s*services/http/dio_client\.h\s*>)"),
        QRegularExpression::MultilineOption);
    QStringList violations;
    for (const SourceFile &file : files) {
        if (!file.path.startsWith(QLatin1String("ui/")))
            continue;
        const StrippedSource stripped = stripSource(file.text);
        QMap<int, QStringList> found;
        const auto note = [&found](int line, const QString &what) {
            if (!found[line].contains(what))
                found[line] << what;
        };
        // The stripped code keeps the quotes of an include but blanks its name: read it from
        // the literal that opens on that line.
        for (auto it = quotedInclude.globalMatch(stripped.code); it.hasNext();) {
            const int line = lineAt(stripped.code, it.next().capturedStart());
            for (const StrippedSource::Literal &literal : stripped.literals) {
                if (literal.line == line && literal.contents.trimmed() == kClientHeader)
                    note(line, QStringLiteral("includes ") + kClientHeader);
            }
        }
        for (auto it = angledInclude.globalMatch(stripped.code); it.hasNext();)
            note(lineAt(stripped.code, it.next().capturedStart()), QStringLiteral("includes ") + kClientHeader);
        for (auto it = name.globalMatch(stripped.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            note(lineAt(stripped.code, m.capturedStart()), QStringLiteral("names ") + m.captured(1));
        }
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            violations << QStringLiteral("%1:%2: %3: the request belongs in a core service")
                              .arg(file.path)
                              .arg(it.key() + 1)
                              .arg(it.value().join(QLatin1String("; ")));
    }
    return violations;
}

} // namespace solmek::test
