/*
 * Runs the source rules on two kinds of input: the real tree, where each must report nothing, and
 * small made-up texts whose violations are known, so a scanner that misses or flags too much fails
 * on its own. Qt Test calls initTestCase first, which loads the tree into m_files for the
 * tree-wide tests. A snippet test has a _data function that fills a table; Qt Test then calls the
 * test once per row, and QFETCH reads the columns by name. The snippet tests build their own
 * SourceFile list and leave m_files alone.
 */
#include "source_tree.h"

#include <QtTest>

using namespace solmek::test;
using namespace Qt::StringLiterals;

// Qt Test takes a private slot as a test, save for initTestCase and the names ending in _data. A
// QFETCH must match a column added by its _data function in name and type.
class TestSourceRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_files = sourceFiles();
        // An empty list would let the tree-wide tests pass without reading a line. A failure here
        // makes Qt Test skip the test functions, so a wrong source directory is reported as such.
        // The macro is a string literal and joins onto the message at compile time.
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
        // Says which paths exist. The include is resolved against them, so a row that leaves out
        // its target tests only the unresolved case.
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<bool>("violates");
        const auto tree = [](std::initializer_list<const char *> paths) {
            QStringList list;
            for (const char *path : paths)
                list.append(QString::fromLatin1(path));
            return list;
        };
        // The include is spelled as in a source, relative to src/ui or src/core, while tree paths
        // start at src/. Here shell/b.h has to resolve to ui/shell/b.h before the edge can be
        // judged.
        QTest::newRow("kit reads the shell") << u"ui/kit/a.cpp"_s << u"shell/b.h"_s << tree({"ui/shell/b.h"}) << true;
        QTest::newRow("kit reads a feature")
            << u"ui/kit/a.cpp"_s << u"features/chat/b.h"_s << tree({"ui/features/chat/b.h"}) << true;
        QTest::newRow("kit reads a feature's api")
            << u"ui/kit/a.cpp"_s << u"features/chat/api.h"_s << tree({"ui/features/chat/api.h"}) << true;
        QTest::newRow("kit reads shared widgets")
            << u"ui/kit/a.cpp"_s << u"widgets/b.h"_s << tree({"ui/widgets/b.h"}) << true;
        QTest::newRow("kit reads the theme") << u"ui/kit/a.cpp"_s << u"theme/b.h"_s << tree({"ui/theme/b.h"}) << false;
        QTest::newRow("theme reads the kit") << u"ui/theme/a.cpp"_s << u"kit/b.h"_s << tree({"ui/kit/b.h"}) << true;
        QTest::newRow("feature reads another feature")
            << u"ui/features/chat/a.cpp"_s << u"features/composer/b.h"_s << tree({"ui/features/composer/b.h"}) << true;
        // Between features only an api.h directly in the other feature's folder is open; the next
        // row puts one a folder deeper, composer/x/api.h, and expects a violation.
        QTest::newRow("feature reads another feature's api")
            << u"ui/features/chat/a.cpp"_s << u"features/composer/api.h"_s << tree({"ui/features/composer/api.h"})
            << false;
        QTest::newRow("an api.h below a feature's folder is not its api")
            << u"ui/features/chat/a.cpp"_s << u"features/composer/x/api.h"_s << tree({"ui/features/composer/x/api.h"})
            << true;
        QTest::newRow("feature reads its own subfolder")
            << u"ui/features/chat/a.cpp"_s << u"features/chat/markdown/b.h"_s << tree({"ui/features/chat/markdown/b.h"})
            << false;
        QTest::newRow("feature reads the shell and shared widgets")
            << u"ui/features/team/a.cpp"_s << u"widgets/b.h"_s << tree({"ui/widgets/b.h"}) << false;
        QTest::newRow("shell reads a feature")
            << u"ui/shell/a.cpp"_s << u"features/team/b.h"_s << tree({"ui/features/team/b.h"}) << true;
        QTest::newRow("shell reads a feature's api")
            << u"ui/shell/a.cpp"_s << u"features/team/api.h"_s << tree({"ui/features/team/api.h"}) << false;
        QTest::newRow("shell reads shared widgets")
            << u"ui/shell/a.cpp"_s << u"widgets/b.h"_s << tree({"ui/widgets/b.h"}) << true;
        QTest::newRow("widgets read a feature")
            << u"ui/widgets/a.cpp"_s << u"features/team/b.h"_s << tree({"ui/features/team/b.h"}) << true;
        // Files in ui/config may reach into a feature past its api.h; the shell, with the same
        // include above, may not.
        QTest::newRow("route table reads a feature")
            << u"ui/config/a.cpp"_s << u"features/team/b.h"_s << tree({"ui/features/team/b.h"}) << false;
        QTest::newRow("ui utils read the route table")
            << u"ui/utils/a.cpp"_s << u"config/b.h"_s << tree({"ui/config/b.h"}) << true;
        // ui sees src/ui first, as the compiler does: only a core file of that name is fine.
        QTest::newRow("ui utils read core config")
            << u"ui/utils/a.cpp"_s << u"config/b.h"_s << tree({"core/config/b.h"}) << false;
        // With both present the ui file is the one included, so this violates although the core
        // file alone, in the row before, does not.
        QTest::newRow("ui config shadows core config")
            << u"ui/utils/a.cpp"_s << u"config/b.h"_s << tree({"ui/config/b.h", "core/config/b.h"}) << true;
        QTest::newRow("core utils read view models")
            << u"core/utils/a.cpp"_s << u"view_models/b.h"_s << tree({"core/view_models/b.h"}) << true;
        QTest::newRow("core utils read services")
            << u"core/utils/a.cpp"_s << u"services/http/b.h"_s << tree({"core/services/http/b.h"}) << true;
        // From core, theme/b.h exists only below ui; it must still be found there and reported,
        // not passed over as unknown.
        QTest::newRow("core reads ui") << u"core/services/chat/a.cpp"_s << u"theme/b.h"_s << tree({"ui/theme/b.h"})
                                       << true;
        QTest::newRow("state reads services")
            << u"core/state/a.cpp"_s << u"services/chat/b.h"_s << tree({"core/services/chat/b.h"}) << true;
        // The direction counts, not the pair: state may not read services, but services may read
        // state. The two providers rows below work the same way, with services barred and
        // providers allowed.
        QTest::newRow("services read state")
            << u"core/services/chat/a.cpp"_s << u"state/b.h"_s << tree({"core/state/b.h"}) << false;
        QTest::newRow("services read providers")
            << u"core/services/dashboard/a.cpp"_s << u"providers/b.h"_s << tree({"core/providers/b.h"}) << true;
        QTest::newRow("providers read services") << u"core/providers/a.cpp"_s << u"services/dashboard/b.h"_s
                                                 << tree({"core/services/dashboard/b.h"}) << false;
        // Folders inside core/services are ordered too: scope may read http but not chat.
        QTest::newRow("services read a later concern")
            << u"core/services/scope/a.cpp"_s << u"services/chat/b.h"_s << tree({"core/services/chat/b.h"}) << true;
        QTest::newRow("services read the transport")
            << u"core/services/scope/a.cpp"_s << u"services/http/b.h"_s << tree({"core/services/http/b.h"}) << false;
        // A folder the rule has no place for is reported whatever it reads, so a new folder must
        // be given one. The ui/newcomer row below includes theme/b.h, which ui/kit may read.
        QTest::newRow("services folder without an area")
            << u"core/services/newcomer/a.cpp"_s << u"models/b.h"_s << tree({"core/models/b.h"}) << true;
        // A bare name is looked up beside the including file, and a leading .. is resolved from
        // its folder: ../features/x/b.h from ui/widgets is ui/features/x/b.h.
        QTest::newRow("beside the file") << u"ui/widgets/a.cpp"_s << u"b.h"_s << tree({"ui/widgets/b.h"}) << false;
        QTest::newRow("up and across") << u"ui/widgets/a.cpp"_s << u"../features/x/b.h"_s << tree({"ui/features/x/b.h"})
                                       << true;
        QTest::newRow("folder without an area")
            << u"ui/newcomer/a.cpp"_s << u"theme/b.h"_s << tree({"ui/theme/b.h"}) << true;
        // An include that matches no file of the tree has no folder to judge, so it passes.
        QTest::newRow("not in the tree") << u"ui/widgets/a.cpp"_s << u"build_config.h"_s << tree({}) << false;
    }

    void includeEdgeChecker()
    {
        QFETCH(QString, from);
        QFETCH(QString, include);
        QFETCH(QStringList, tree);
        QFETCH(bool, violates);
        QList<SourceFile> files = {
            {from,
             QStringLiteral("#pragma once\n// #include \"features/commented.h\"\n#include \"%1\"\n").arg(include)}};
        for (const QString &path : std::as_const(tree))
            files.append({path, QString()});
        files.append({QStringLiteral("ui/features/commented.h"), QString()});
        const QStringList expected =
            violates ? QStringList{from + QStringLiteral(":3: includes ") + include} : QStringList();
        // Comparing whole lists checks the wording, the spelling of the include and that nothing
        // else is reported.
        QCOMPARE(includeEdgeViolations(files), expected);
    }

    void noLiteralStylesOutsideTheme()
    {
        const QStringList violations = literalStyleViolations(m_files);
        // One line each: the failure message alone is cut short.
        for (const QString &violation : violations)
            qWarning().noquote() << violation;
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The scanner itself, on snippets: what it must find, and what it must leave alone.
    void literalStyleScannerReadsSnippets_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("flagged"); // "path:line" of each violation

        // Lies below ui/ and does not end in _style.cpp, so ruleApplies lets the rules run on it.
        const QString w = QStringLiteral("ui/widgets/w.cpp");
        // at({1, 2}) gives ui/widgets/w.cpp:1 and ui/widgets/w.cpp:2. The numbers are 1-based and
        // must ascend, as the scanner reports from a map sorted by line.
        const auto at = [w](std::initializer_list<int> lines) {
            QStringList out;
            for (int line : lines)
                out << QStringLiteral("%1:%2").arg(w).arg(line);
            return out;
        };
        const auto row = [w](const char *name, const char *text, const QStringList &flagged) {
            QTest::newRow(name) << w << QString::fromUtf8(text) << flagged;
        };
        row("numeric QColor", "p.setPen(QColor(0, 0, 0, 89));", at({1}));
        // The optional word in the pattern covers the variable name in QColor c(...). The string
        // is blanked by then and only its quotes or the QStringLiteral wrapper are left to match,
        // so the colour's name plays no part.
        row("QColor from a name", "QColor c(\"red\");\nQColor d = QColor(QStringLiteral(\"white\"));", at({1, 2}));
        row("QColor::fromRgba literal", "const QColor c = QColor::fromRgba(0xFF7D8590);", at({1}));
        row("QRgb constant", "constexpr QRgb kDot = 0xFF3D4A94;", at({1}));
        row("global colour", "int a;\np.setPen(Qt::white);\nfill(withAlpha(Qt::black, 0.5));", at({2, 3}));
        // Found in the literal's contents, not in the code, where the style sheet is blanked. The
        // # needs three, six or eight hex digits; #fa0 has three.
        row("hex in a style sheet", "setStyleSheet(QStringLiteral(\"QLabel { color: #fa0; }\"));", at({1}));
        row("rgba in a style sheet", "setStyleSheet(\"background: rgba(0, 0, 0, 40%)\");", at({1}));
        row("hex string", "const char *c = \"#1A1A1A\";", at({1}));
        row("pixel size literal", "f.setPixelSize(14);\nf.setPointSizeF(9.5);", at({1, 2}));
        row("size through a constant", "constexpr int titlePx = 20;\nf.setPixelSize(titlePx);", at({2}));
        row("weight literal", "f.setWeight(QFont::DemiBold);\nf.setWeight(600);\nsized(f, QFont::Light);",
            at({1, 2, 3}));
        // The first argument is skipped up to its comma; the 0.2 is what counts.
        row("letter spacing literal", "f.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);", at({1}));
        row("family literal", "QFont f(\"Inter\", 12);\np.setFont(QFont(QStringLiteral(\"Mono\")));", at({1, 2}));
        row("literal type roles",
            "AppTheme::bodyMedium().withSize(14).font();\nlabelMedium().withWeight(on ? 600 : 500);\n"
            "TextStyle caption{12, 500, 0.5, 1.3};\nnew Label(TextStyle{14, 400, 0, 1.4});",
            at({1, 2, 3, 4}));
        row("call broken over lines", "int a;\nf.setPixelSize(\n    14);", at({2}));
        row("line numbers after a block comment", "/* one\n two */ int a;\np.setPen(Qt::red);", at({3}));

        // Near misses. The 2 in withWeight(weightFor(2)) is out of reach because the pattern does
        // not cross the inner parenthesis, fontPx has no constexpr declaration here, and QColor
        // mixed(r, g, b) starts with a name.
        row("tokens",
            "p.setPen(AppTheme::txtPrimary(this));\np.setFont(AppTheme::bodyMedium().font());\n"
            "f.setPixelSize(style.title.pixelSize);\nstyle.badge.withSize(fontPx).withWeight(weightFor(2));\n"
            "QColor c = style.fill;\nQColor mixed(r, g, b);",
            {});
        row("comments",
            "// black at 0.54: QColor(0, 0, 0, 138)\n/* Qt::white on the accent, setPixelSize(14) */\nint a; // \"#fff\"",
            {});
        // The code patterns see only empty quotes here, and the colour test finds no match: no hex
        // digit follows the # in #members, and #42 has two where three are the least. The double
        // quote inside the character literal must not open a string, or the text after it would be
        // read inside out.
        row("plain strings",
            "label(QStringLiteral(\"Qt::white setPixelSize(14) QColor(1)\"));\n"
            "route(\"/teams#members\"); tag(\"issue #42\"); c('\"');\n#include \"theme/app_theme.h\"",
            {});
        row("raw strings",
            "auto a = R\"(Qt::white \"quoted\" setPixelSize(14))\";\nauto b = R\"css(QLabel { color: #fff; })css\";",
            at({2}));
        row("nothing to paint", "image.fill(Qt::transparent);", {});
        QTest::newRow("inside the theme")
            << QStringLiteral("ui/theme/app_theme.cpp")
            << QStringLiteral("return withAlpha(Qt::black, 0.54);\nf.setPixelSize(14);") << QStringList();
        QTest::newRow("a feature's style struct")
            << QStringLiteral("ui/features/chat/markdown_style.cpp")
            << QStringLiteral("return withAlpha(Qt::black, 0.54);\nf.setPixelSize(14);") << QStringList();
        // Exemption goes by the end of the path: _style must stand right before the extension, as
        // in markdown_style.cpp above.
        QTest::newRow("a widget beside a style struct")
            << QStringLiteral("ui/features/chat/markdown_style_view.cpp") << QStringLiteral("f.setPixelSize(14);")
            << QStringList{QStringLiteral("ui/features/chat/markdown_style_view.cpp:1")};
    }

    void literalStyleScannerReadsSnippets()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QStringList, flagged);
        QStringList found;
        // Keeps path:line and drops the message. A source line gives one entry even when several
        // patterns hit it, since the scanner joins their messages, so a row lists it once.
        for (const QString &violation : literalStyleViolations({{path, text}}))
            found << violation.section(QLatin1Char(':'), 0, 1);
        QCOMPARE(found, flagged);
    }

    void noIconCodePointsInSources()
    {
        const QStringList violations = glyphCodePointViolations(m_files);
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The scanner itself, on snippets: "line code points" of each violation.
    void iconCodePointScannerReadsSnippets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("flagged");
        const auto row = [](const char *name, const char *text, std::initializer_list<const char *> flagged) {
            QStringList list;
            for (const char *f : flagged)
                list.append(QString::fromLatin1(f));
            QTest::newRow(name) << QString::fromUtf8(text) << list;
        };
        row("QChar from hex", "label->setText(QChar(0xE06C));", {"1 U+E06C"});
        // The hex digits may be lower case and carry a suffix; the report writes them in capitals.
        row("char32_t constant", "int a;\nconstexpr char32_t kTrash = 0xe18eu;", {"2 U+E18E"});
        row("character literal", "const QChar x(u'\\uE1B2');", {"1 U+E1B2"});
        row("escape in a string", "setText(QStringLiteral(\"\\uE06C Done\"));", {"1 U+E06C"});
        row("long escape", "auto s = U\"\\U0000F8FF\";", {"1 U+F8FF"});
        row("hex escape in a wide string", "auto s = u\"\\xE06C\";", {"1 U+E06C"});
        // EE 81 AC is the UTF-8 form of U+E06C: the payload bits 1110, 000001 and 101100 join to
        // 1110000001101100. The next row holds the same bytes as a real character, not as escapes.
        row("its UTF-8 bytes", "QString::fromUtf8(\"\\xEE\\x81\\xAC\");", {"1 U+E06C"});
        row("the character itself", "setText(QStringLiteral(\"\xEE\x81\xAC\"));", {"1 U+E06C"});
        // 57452 is 0xE06C in decimal (14 * 4096 + 108). It counts where a character type takes it;
        // resize(57452) further down must stay unflagged.
        row("decimal to a character", "QChar(57452);\nchar32_t c = 57452;", {"1 U+E06C", "2 U+E06C"});
        // Both ends belong to the range: U+E000 and U+F8FF are flagged, their neighbours U+DFFF
        // and U+F900 are not. Hits on one line share an entry, parted by a comma.
        row("edges of the range", "f(0xE000, 0xF8FF);\nf(0xDFFF, 0xF900);", {"1 U+E000, U+F8FF"});
        row("leading zeros", "QChar(0x0000e06c);", {"1 U+E06C"});
        // The second hit shows that scanning picks up again after the raw string, with the line
        // count intact.
        row("raw string", "auto s = R\"(\xEE\x81\xAC)\";\nQChar(0xE06C);", {"1 U+E06C", "2 U+E06C"});
        row("after a block comment", "/* one\n two */ int a;\nQChar(0xE06C);", {"3 U+E06C"});

        row("by name", "QChar(Glyph::check);\nglyphText(Glyph::trash2);", {});
        row("comments", "// U+E06C is QChar(0xE06C), \"\\uE06C\"\n/* QChar(0xE06C) */ int a;", {});
        // Whole values decide, not digits found in passing: 0xE06C0 begins like a flagged number
        // but is larger, 0xE0 is smaller, and kE06C is a name.
        row("other numbers", "QColor::fromRgba(0xFF3D4A94);\nf(0x1F600, 0xE0, 0xE06C0);\nresize(57452);\nint kE06C;",
            {});
        // The bytes E2 80 94 decode to U+2014, below the range, so escaped bytes alone are no
        // violation.
        row("other escapes", "QStringLiteral(\"\\u00E9\\u2014\");\nQString::fromUtf8(\"\\xE2\\x80\\x94\");", {});
    }

    void iconCodePointScannerReadsSnippets()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, flagged);
        // The first group is the line, the second the code points. The second runs to the next
        // colon, so a list such as U+E000, U+F8FF stays in one group.
        static const QRegularExpression message(QStringLiteral(R"(^w\.cpp:(\d+): icon code point ([^:]+): )"));
        QStringList found;
        for (const QString &violation : glyphCodePointViolations({{QStringLiteral("w.cpp"), text}})) {
            const QRegularExpressionMatch m = message.match(violation);
            // A message of another shape fails here and shows its own text; QVERIFY2 leaves the
            // function, so nothing is compared after it.
            QVERIFY2(m.hasMatch(), qPrintable(violation));
            found << m.captured(1) + QLatin1Char(' ') + m.captured(2);
        }
        QCOMPARE(found, flagged);
    }

    void noHttpClientInUi()
    {
        const QStringList violations = uiHttpClientViolations(m_files);
        for (const QString &violation : violations)
            qWarning().noquote() << violation;
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The scanner itself, on snippets: "path:line" of each violation.
    void httpClientScannerReadsSnippets_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("flagged");
        // A page below ui/, where the rule holds. The last two rows bring their own paths: core
        // may use the client, the shell may not.
        const QString page = u"ui/features/tasks/task_page.cpp"_s;
        const auto row = [page](const char *name, const char *text, std::initializer_list<int> lines) {
            QStringList flagged;
            for (int line : lines)
                flagged << page + QLatin1Char(':') + QString::number(line);
            QTest::newRow(name) << page << QString::fromUtf8(text) << flagged;
        };
        row("the client's singleton", "int a;\nauto r = co_await DioClient::instance().get(path);", {2});
        row("a path through the client", "const QString u = DioClient::url(QStringLiteral(\"/tasks/\") + id);", {1});
        row("request options", "DioRequestOptions options;\noptions.ownedBy(this);", {1});
        row("the client's header", "#include \"kit/card.h\"\n#include \"services/http/dio_client.h\"", {2});
        // stripSource puts a quoted include path among the literals but leaves an angle-bracket
        // one in the code, so the two spellings are tested apart.
        row("the header in angle brackets", "#include <services/http/dio_client.h>", {1});
        // Both names share one entry for the line.
        row("two names on one line", "DioRequestOptions o; DioClient::instance().get(p, o);", {1});
        row("a call broken over lines", "auto r =\n    DioClient\n    ::instance().get(p);", {2});

        row("a core service",
            "auto t = TaskService::getTaskById(this, id);\n#include \"services/records/task_service.h\"", {});
        row("comments", "// DioClient::instance() is the service's business\n/* DioRequestOptions */ int a;", {});
        // The header's path counts in an include; as an argument of log it is plain text.
        row("strings", "setText(QStringLiteral(\"DioClient::url(\"));\nlog(\"services/http/dio_client.h\");", {});
        // Names are matched whole: DioClientHealth only begins with one, MyDioRequestOptions only
        // ends with one.
        row("longer names", "DioClientHealth h; MyDioRequestOptions o;", {});
        QTest::newRow("core may call the client")
            << u"core/services/records/task_service.cpp"_s
            << u"#include \"services/http/dio_client.h\"\nauto r = DioClient::instance().get(p);"_s << QStringList();
        QTest::newRow("the shell may not") << u"ui/shell/top_bar.cpp"_s << u"auto r = DioClient::instance().get(p);"_s
                                           << QStringList{u"ui/shell/top_bar.cpp:1"_s};
    }

    void httpClientScannerReadsSnippets()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QStringList, flagged);
        QStringList found;
        for (const QString &violation : uiHttpClientViolations({{path, text}}))
            found << violation.section(QLatin1Char(':'), 0, 1);
        QCOMPARE(found, flagged);
    }

    void noWriteTakesAnOwner()
    {
        // The overload without a set exempts no header.
        const QStringList violations = ownedWriteViolations(m_files);
        for (const QString &violation : violations)
            qWarning().noquote() << violation;
        QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
    }

    // The scanner itself, on snippets: the lines it flags.
    void ownedWriteScannerReadsSnippets_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("flagged");
        // The path decides the scope: a .h below core/services/records/. The last three rows vary
        // it.
        const QString header = u"core/services/records/goal_service.h"_s;
        QTest::newRow("an owned write") << header
                                        << u"static QCoro::Task<bool> deleteGoal(const QObject *owner, QString id);"_s
                                        << QList<int>{1};
        // get is not among writeVerbs, so a read may take an owner.
        QTest::newRow("an owned read") << header
                                       << u"static QCoro::Task<Goal> getGoal(const QObject *owner, QString id);"_s
                                       << QList<int>{};
        QTest::newRow("a write without one")
            << header << u"QCoro::Task<bool> updateGoal(QString id,\n  QJsonObject body);"_s << QList<int>{};
        QTest::newRow("over lines, defaults in parentheses")
            << header
            << u"int a;\nQCoro::Task<void> approve(QString id = QString(),\n const QObject *owner = nullptr);"_s
            << QList<int>{2};
        // add is a verb, but after a verb the pattern wants a capital, an underscore or the
        // opening parenthesis; here an r follows.
        QTest::newRow("a longer word") << header << u"QString addressOf(const QObject *owner);"_s << QList<int>{};
        QTest::newRow("in a comment") << header << u"// updateGoal(const QObject *owner)\nint a;"_s << QList<int>{};
        // The chat folder as a whole is out of scope; this one header is matched by its full path.
        QTest::newRow("the thread's decisions")
            << u"core/services/chat/pending_actions_for_thread_service.h"_s
            << u"QCoro::Task<void> decline(const QObject *owner, QString id);"_s << QList<int>{1};
        QTest::newRow("outside the services")
            << u"core/view_models/list_model.h"_s << u"void updateRow(const QObject *owner);"_s << QList<int>{};
        QTest::newRow("a source file")
            << u"core/services/records/goal_service.cpp"_s
            << u"QCoro::Task<bool> GoalService::deleteGoal(const QObject *owner, QString id)"_s << QList<int>{};
    }
    void ownedWriteScannerReadsSnippets()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(QList<int>, flagged);
        QList<int> found;
        // The field between the first two colons is the line number; the colon later in the
        // message does not disturb it. The empty set picks the overload that takes exemptions.
        for (const QString &violation : ownedWriteViolations({{path, text}}, {}))
            found << violation.section(QLatin1Char(':'), 1, 1).toInt();
        QCOMPARE(found, flagged);
    }

private:
    // Filled once by initTestCase and only read after that, so the tree-wide tests do not depend
    // on each other's order.
    QList<SourceFile> m_files;
};

// Starts a QCoreApplication, which is enough as the rules read text and open no window. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestSourceRules)
#include "tst_source_rules.moc"
