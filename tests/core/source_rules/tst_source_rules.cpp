#include "source_tree.h"

#include <QtTest>

using namespace solmek::test;

class TestSourceRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_files = sourceFiles();
        QVERIFY2(!m_files.isEmpty(), "no sources found below " SOLMEK_SOURCE_DIR);
    }

    void includesFollowFolderEdges()
    {
        const QStringList violations = includeEdgeViolations(m_files);
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    void noLiteralStylesOutsideTheme()
    {
        const QStringList violations = literalStyleViolations(m_files);
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

private:
    QList<SourceFile> m_files;
};

QTEST_GUILESS_MAIN(TestSourceRules)
#include "tst_source_rules.moc"
