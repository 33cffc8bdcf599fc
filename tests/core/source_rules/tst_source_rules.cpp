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

    // The checker itself, on a small tree: `from` includes `include`; `tree` lists the other
    // files that exist.
    void includeEdgeChecker_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("include");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<bool>("violates");
        const auto tree = [](std::initializer_list<const char *> paths) {
            QStringList list;
            for (const char *path : paths)
                list.append(QString::fromLatin1(path));
            return list;
        };
        QTest::newRow("kit reads widgets") << "ui/theme/ui/elegant/a.cpp" << "widgets/b.h" << tree({"ui/widgets/b.h"}) << true;
        QTest::newRow("kit reads the kit") << "ui/theme/ui/elegant/a.cpp" << "theme/ui/b.h" << tree({"ui/theme/ui/b.h"}) << false;
        QTest::newRow("widgets read pages") << "ui/widgets/a.cpp" << "pages/team/b.h" << tree({"ui/pages/team/b.h"}) << true;
        QTest::newRow("widgets read the kit") << "ui/widgets/x/a.cpp" << "theme/ui/b.h" << tree({"ui/theme/ui/b.h"}) << false;
        QTest::newRow("ui utils read the route table") << "ui/utils/a.cpp" << "config/b.h" << tree({"ui/config/b.h"}) << true;
        // ui sees src/ui first, as the compiler does: only a core file of that name is fine.
        QTest::newRow("ui utils read core config") << "ui/utils/a.cpp" << "config/b.h" << tree({"core/config/b.h"}) << false;
        QTest::newRow("ui config shadows core config")
            << "ui/utils/a.cpp" << "config/b.h" << tree({"ui/config/b.h", "core/config/b.h"}) << true;
        QTest::newRow("core utils read view models")
            << "core/utils/a.cpp" << "view_models/b.h" << tree({"core/view_models/b.h"}) << true;
        QTest::newRow("core utils read services") << "core/utils/a.cpp" << "services/b.h" << tree({"core/services/b.h"}) << true;
        QTest::newRow("core reads ui") << "core/services/a.cpp" << "theme/b.h" << tree({"ui/theme/b.h"}) << true;
        QTest::newRow("shell reads widgets") << "ui/theme/ui/shell/a.cpp" << "widgets/b.h" << tree({"ui/widgets/b.h"}) << false;
        QTest::newRow("beside the file") << "ui/widgets/a.cpp" << "b.h" << tree({"ui/widgets/b.h"}) << false;
        QTest::newRow("up and across") << "ui/widgets/a.cpp" << "../pages/b.h" << tree({"ui/pages/b.h"}) << true;
        QTest::newRow("folder without an area") << "ui/newcomer/a.cpp" << "theme/b.h" << tree({"ui/theme/b.h"}) << true;
        QTest::newRow("not in the tree") << "ui/widgets/a.cpp" << "build_config.h" << tree({}) << false;
    }

    void includeEdgeChecker()
    {
        QFETCH(QString, from);
        QFETCH(QString, include);
        QFETCH(QStringList, tree);
        QFETCH(bool, violates);
        QList<SourceFile> files = {
            {from, QStringLiteral("#pragma once\n// #include \"pages/commented.h\"\n#include \"%1\"\n").arg(include)}};
        for (const QString &path : std::as_const(tree))
            files.append({path, QString()});
        files.append({QStringLiteral("ui/pages/commented.h"), QString()});
        const QStringList expected =
            violates ? QStringList{from + QStringLiteral(":3: includes ") + include} : QStringList();
        QCOMPARE(includeEdgeViolations(files), expected);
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
