#include "source_tree.h"

#include <QDirIterator>
#include <QFile>

namespace solmek::test {

QList<SourceFile> sourceFiles()
{
    const QString root = QStringLiteral(SOLMEK_SOURCE_DIR);
    QList<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.append({QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll())});
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile &a, const SourceFile &b) { return a.path < b.path; });
    return files;
}

} // namespace solmek::test
