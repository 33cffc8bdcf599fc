#pragma once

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

// Each rule returns one line per violation ("path:line: what"); empty when the tree keeps it.
QStringList includeEdgeViolations(const QList<SourceFile> &files);
QStringList literalStyleViolations(const QList<SourceFile> &files);

} // namespace solmek::test
