#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Reads the project's own sources as text, for the rules that keep the tree's shape.
namespace solmek::test {

struct SourceFile {
    QString path; // relative to src/, with '/' separators
    QString text;
};

// Every .h and .cpp below src/.
QList<SourceFile> sourceFiles();

// A source with comments removed and the contents of string and character literals blanked (the
// quotes stay, so `QColor("")` still reads as a colour built from a string; line breaks are
// kept), beside the literals themselves.
struct StrippedSource {
    struct Literal {
        int line;         // 0-based line where it opens
        QChar quote;      // '"' or '\''
        QString contents; // as written: escapes are not expanded, a raw string's text as it is
    };
    QString code;
    QList<Literal> literals;
};
StrippedSource stripSource(const QString &text);

// Each rule returns one line per violation ("path:line: what"); empty when the tree keeps it.
QStringList includeEdgeViolations(const QList<SourceFile> &files);
QStringList literalStyleViolations(const QList<SourceFile> &files);
QStringList glyphCodePointViolations(const QList<SourceFile> &files);
QStringList uiHttpClientViolations(const QList<SourceFile> &files);
// Write methods (by the verbs below) of the record services that take a `const QObject *` owner;
// `exempt` names headers left out.
const QStringList &writeVerbs();
QStringList ownedWriteViolations(const QList<SourceFile> &files);
QStringList ownedWriteViolations(const QList<SourceFile> &files, const QSet<QString> &exempt);

} // namespace solmek::test
