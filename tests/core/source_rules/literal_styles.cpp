#include "source_tree.h"

namespace solmek::test {

QStringList literalStyleViolations(const QList<SourceFile> &files)
{
    Q_UNUSED(files);
    return {};
}

} // namespace solmek::test
