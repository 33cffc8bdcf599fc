/*
 * Checks CSV reading and writing and the editable table built on it. Bytes are parsed into
 * records, of which the first becomes the headers and sets the width; the others are padded or cut
 * to it and get ids that outlast moves and deletions. Cell edits, copies and deletions address
 * rows by id, columns go by index, and serialize joins everything again. Data tables pin the text
 * rules, while the row and column tests apply several edits to one buffer, so their steps depend
 * on the ones before.
 */
#include "platform/csv_codec.h"
#include "services/artifact_panel/csv_buffer.h"

#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

using Records = QList<QStringList>;

QList<QStringList> rowCells(const CsvBuffer &buffer)
{
    QList<QStringList> cells;
    for (const CsvRow &row : buffer.rows())
        cells.append(row.cells);
    return cells;
}

QList<int> rowIds(const CsvBuffer &buffer)
{
    QList<int> ids;
    for (const CsvRow &row : buffer.rows())
        ids.append(row.id);
    return ids;
}

std::unique_ptr<CsvBuffer> load(const char *text) { return CsvBuffer::fromBytes(QByteArray(text)); }

} // namespace

class CsvBufferTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void codecReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Records>("expected");
        QTest::newRow("empty") << QString() << Records();
        QTest::newRow("trailing line break adds no record")
            << u"a,b\n1,2\n"_s << Records{{u"a"_s, u"b"_s}, {u"1"_s, u"2"_s}};
        QTest::newRow("CR LF and lone CR") << u"a\r\nb\rc"_s << Records{{u"a"_s}, {u"b"_s}, {u"c"_s}};
        QTest::newRow("quoted separators") << u"\"x,y\",\"line\nbreak\""_s << Records{{u"x,y"_s, u"line\nbreak"_s}};
        QTest::newRow("doubled quote") << u"\"say \"\"hi\"\"\""_s << Records{{u"say \"hi\""_s}};
        QTest::newRow("CR LF inside quotes reads as LF") << u"\"a\r\nb\",c\r\n"_s << Records{{u"a\nb"_s, u"c"_s}};
        // A quote opens a quoted field only as its first character; here 5 comes first, so the
        // quote is plain text. The next row shows the same for a leading space.
        QTest::newRow("quote inside a bare field") << u"5\" pipe,x"_s << Records{{u"5\" pipe"_s, u"x"_s}};
        QTest::newRow("space before a quote keeps it") << u"a, \"b\""_s << Records{{u"a"_s, u" \"b\""_s}};
        // An empty line inside the text is a record with one empty field, unlike the line break at
        // the end, which adds none.
        QTest::newRow("empty line inside") << u"a\n\nb"_s << Records{{u"a"_s}, {u""_s}, {u"b"_s}};
        QTest::newRow("trailing comma") << u"a,"_s << Records{{u"a"_s, u""_s}};
        QTest::newRow("empty quoted") << u"\"\",x"_s << Records{{u""_s, u"x"_s}};
        QTest::newRow("unclosed quote takes the rest") << u"a,\"open\nb,c"_s << Records{{u"a"_s, u"open\nb,c"_s}};
        // Text behind the closing quote is appended to the field: ab and cd give abcd.
        QTest::newRow("text after a closing quote") << u"\"ab\"cd,e"_s << Records{{u"abcd"_s, u"e"_s}};
        QTest::newRow("numbers stay text") << u"007,1e3,true"_s << Records{{u"007"_s, u"1e3"_s, u"true"_s}};
    }
    void codecReads()
    {
        QFETCH(QString, text);
        QFETCH(Records, expected);
        QCOMPARE(CsvCodec::parse(text), expected);
    }

    // The reread column differs from field just for a lone CR: written unchanged inside quotes, it
    // comes back as LF.
    void codecWritesFieldsQuotedOnlyWhenNeeded_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("reread");
        QTest::newRow("plain") << u"plain"_s << u"plain"_s << u"plain"_s;
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("leading space") << u" padded"_s << u" padded"_s << u" padded"_s;
        QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s << u"a,b"_s;
        QTest::newRow("quote") << u"5\" pipe"_s << u"\"5\"\" pipe\""_s << u"5\" pipe"_s;
        QTest::newRow("LF") << u"a\nb"_s << u"\"a\nb\""_s << u"a\nb"_s;
        // Line breaks read as LF, also inside quotes.
        QTest::newRow("CR") << u"a\rb"_s << u"\"a\rb\""_s << u"a\nb"_s;
    }
    void codecWritesFieldsQuotedOnlyWhenNeeded()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QFETCH(QString, reread);
        QString out;
        CsvCodec::appendField(out, field);
        QCOMPARE(out, written);
        // The second field gives the empty field something to stand beside, since empty text
        // parses to no record at all. It also catches a quote left open, which would swallow the
        // rest.
        QCOMPARE(CsvCodec::parse(out + u",end"_s), Records({{reread, u"end"_s}}));
    }

    void loading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<Records>("rows");
        // A table keeps at least one column, so empty input gets column_1 and no rows.
        QTest::newRow("empty input") << QByteArray() << QStringList{u"column_1"_s} << Records();
        QTest::newRow("header only") << QByteArray("a,b\n") << QStringList{u"a"_s, u"b"_s} << Records();
        // The header width of 2 rules: the record 1 is padded with an empty cell, and 2,3,4 loses
        // its 4.
        QTest::newRow("ragged rows, CR LF") << QByteArray("a,b\r\n1\r\n2,3,4\r\n") << QStringList{u"a"_s, u"b"_s}
                                            << Records{{u"1"_s, u""_s}, {u"2"_s, u"3"_s}};
        QTest::newRow("BOM skipped") << QByteArray("\xEF\xBB\xBFname,qty\nrice,2") << QStringList{u"name"_s, u"qty"_s}
                                     << Records{{u"rice"_s, u"2"_s}};
        QTest::newRow("blank and repeated names kept")
            << QByteArray(",x,x\n1,2,3") << QStringList{u""_s, u"x"_s, u"x"_s} << Records{{u"1"_s, u"2"_s, u"3"_s}};
        QTest::newRow("empty line is a row of empty cells")
            << QByteArray("a,b\n\nc,d") << QStringList{u"a"_s, u"b"_s} << Records{{u""_s, u""_s}, {u"c"_s, u"d"_s}};
        QTest::newRow("malformed UTF-8") << QByteArray("h\nA\xFF") << QStringList{u"h"_s} << Records{{u"A\uFFFD"_s}};
        QTest::newRow("unclosed quote") << QByteArray("a,b\n\"x,y\n1,2") << QStringList{u"a"_s, u"b"_s}
                                        << Records{{u"x,y\n1,2"_s, u""_s}};
    }
    void loading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, headers);
        QFETCH(Records, rows);
        const auto buffer = CsvBuffer::fromBytes(bytes);
        QCOMPARE(buffer->headers(), headers);
        QCOMPARE(rowCells(*buffer), rows);
        // The input is kept byte for byte, including the BOM and line endings that serialize
        // doesn't reproduce.
        QCOMPARE(buffer->originalBytes(), bytes);
        QVERIFY(!buffer->isDirty());
        QList<int> expectedIds;
        for (int i = 0; i < rows.size(); ++i)
            expectedIds.append(i);
        QCOMPARE(rowIds(*buffer), expectedIds);
    }

    void serialising_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("empty input") << QByteArray() << QByteArray("column_1");
        QTest::newRow("CR LF between records, none after") << QByteArray("a,b\n1,2\n") << QByteArray("a,b\r\n1,2");
        QTest::newRow("quoted CR LF comes back as LF")
            << QByteArray("h\r\n\"x\r\ny\"\r\n") << QByteArray("h\r\n\"x\ny\"");
        // The literal is split because a is a hex digit, and the escape before it would otherwise
        // run on into it. The header is one column wide, so 2 and 3 are cut.
        QTest::newRow("no BOM, extra fields cut") << QByteArray("\xEF\xBB\xBF"
                                                                "a\n1,2,3")
                                                  << QByteArray("a\r\n1");
        QTest::newRow("quote doubled, space bare")
            << QByteArray("a,b\n\"5\"\" pipe\", x") << QByteArray("a,b\r\n\"5\"\" pipe\", x");
    }
    void serialising()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, written);
        QCOMPARE(CsvBuffer::fromBytes(input)->serialize(), written);
    }

    // Indexes outside the table give an empty string, -1 or an empty list, so callers can ask for
    // a position without checking the range first.
    void indexAccessorsReadInPlace()
    {
        const auto buffer = load("a,b\n1,2\n3,4");
        QCOMPARE(buffer->rowCount(), 2);
        QCOMPARE(buffer->cell(1, 0), u"3"_s);
        QCOMPARE(buffer->cell(2, 0), QString());
        QCOMPARE(buffer->cell(0, 5), QString());
        QCOMPARE(buffer->cell(-1, 0), QString());
        QCOMPARE(buffer->rowIdAt(1), 1);
        QCOMPARE(buffer->rowIdAt(2), -1);
        QCOMPARE(buffer->columnCells(1), QStringList({u"2"_s, u"4"_s}));
        QCOMPARE(buffer->columnCells(2), QStringList());
    }

    // Each edit that changes nothing leaves a clean buffer clean and tells nobody.
    void refusedEditsChangeNothing_data()
    {
        // The number picks the case in the switch below, so a new row here needs a case there; a
        // number without one would edit nothing and pass.
        QTest::addColumn<int>("edit");
        QTest::newRow("delete the only column") << 0;
        QTest::newRow("reorder columns with a repeat") << 1;
        QTest::newRow("reorder columns, one too few") << 2;
        QTest::newRow("reorder rows with an unknown id") << 3;
        QTest::newRow("set a cell to its value") << 4;
        QTest::newRow("rename to the same name") << 5;
        QTest::newRow("set a cell of an unknown row") << 6;
        QTest::newRow("set a cell out of range") << 7;
        QTest::newRow("duplicate an unknown row") << 8;
        QTest::newRow("reorder rows naming one twice") << 9;
        QTest::newRow("delete an unknown row") << 10;
    }
    void refusedEditsChangeNothing()
    {
        QFETCH(int, edit);
        const auto one = load("only\n1\n2");
        const auto two = load("a,b\n1,2\n3,4");
        // Edit 0 needs the one-column table, where deleting would leave no column; the other edits
        // work on two columns and two rows.
        CsvBuffer &buffer = edit == 0 ? *one : *two;
        const QByteArray before = buffer.serialize();
        QSignalSpy spy(&buffer, &Artifact::changed);
        switch (edit) {
        case 0: buffer.deleteColumn(0); break;
        case 1: buffer.reorderColumns({1, 1}); break;
        case 2: buffer.reorderColumns({1}); break;
        // An order must name each row exactly once: 7 is unknown here and 0 comes twice in case 9,
        // and neither is applied in part.
        case 3: buffer.reorderRowsByIds({1, 7}); break;
        case 4: buffer.setCellById(0, 1, u"2"_s); break;
        case 5: buffer.renameColumn(0, u"a"_s); break;
        case 6: buffer.setCellById(9, 0, u"x"_s); break;
        case 7: buffer.setCellById(0, 2, u"x"_s); break;
        case 8: QVERIFY(!buffer.duplicateRow(9)); break;
        case 9: buffer.reorderRowsByIds({0, 0}); break;
        case 10: buffer.deleteRowById(9); break;
        }
        QCOMPARE(buffer.serialize(), before);
        QVERIFY(!buffer.isDirty());
        QCOMPARE(spy.count(), 0);
    }

    // Ids start as 0 and 1. Deleting 1 doesn't free it: the later rows get 2, 3 and 4, so an id a
    // caller still holds doesn't come to mean another row.
    void rowEditsKeepIdsStable()
    {
        auto buffer = load("a,b\n1,2\n3,4");
        QSignalSpy spy(buffer.get(), &Artifact::changed);
        buffer->deleteRowById(1);
        QVERIFY(buffer->isDirty());
        // Beyond the end: appended, with an id never handed out before.
        const CsvRow added = buffer->insertRow(99, {u"x"_s, u"y"_s, u"z"_s});
        QCOMPARE(added.id, 2);
        QCOMPARE(added.cells, QStringList({u"x"_s, u"y"_s}));
        const CsvRow front = buffer->insertRow(-5);
        QCOMPARE(front.id, 3);
        QCOMPARE(rowIds(*buffer), QList<int>({3, 0, 2}));
        // The copy goes right after its source, not to the end: 3, 0, 2 becomes 3, 0, 4, 2.
        const auto copy = buffer->duplicateRow(0);
        QVERIFY(copy);
        QCOMPARE(copy->id, 4);
        QCOMPARE(rowIds(*buffer), QList<int>({3, 0, 4, 2}));
        QCOMPARE(buffer->indexOfRowId(4), 2);
        QCOMPARE(buffer->indexOfRowId(1), -1);
        buffer->reorderRowsByIds({2, 4, 0, 3});
        QCOMPARE(rowIds(*buffer), QList<int>({2, 4, 0, 3}));
        QCOMPARE(buffer->indexOfRowId(3), 3);
        // Id 4 now stands at index 1. Its source, id 0 at index 2, keeps its 2, so the copy has
        // cells of its own.
        buffer->setCellById(4, 1, u"changed"_s);
        QCOMPARE(buffer->cell(1, 1), u"changed"_s);
        QCOMPARE(buffer->cell(2, 1), u"2"_s);
        // Only the first effective edit notifies.
        QCOMPARE(spy.count(), 1);
    }

    // Each column edit has to touch headers and rows alike. The headers go from a,b to a,mid,b and
    // a,mid,b,end, then turn round to end,b,mid,a; the rename and the removal of mid leave
    // last,b,a.
    void columnEditsKeepRowsRectangular()
    {
        auto buffer = load("a,b\n1,2\n3,4");
        buffer->insertColumn(1, u"mid"_s, {u"m0"_s});
        QCOMPARE(buffer->headers(), QStringList({u"a"_s, u"mid"_s, u"b"_s}));
        QCOMPARE(rowCells(*buffer), Records({{u"1"_s, u"m0"_s, u"2"_s}, {u"3"_s, u""_s, u"4"_s}}));
        buffer->insertColumn(50, u"end"_s);
        QCOMPARE(buffer->columnCount(), 4);
        QCOMPARE(buffer->cell(0, 3), QString());
        buffer->reorderColumns({3, 2, 1, 0});
        QCOMPARE(buffer->headers(), QStringList({u"end"_s, u"b"_s, u"mid"_s, u"a"_s}));
        QCOMPARE(buffer->columnCells(3), QStringList({u"1"_s, u"3"_s}));
        buffer->renameColumn(0, u"last"_s);
        buffer->deleteColumn(2);
        QCOMPARE(buffer->serialize(), QByteArray("last,b,a\r\n,2,1\r\n,4,3"));
    }

    // A complete order marks the buffer even when it equals the current one, unlike setCellById
    // and renameColumn, which leave a clean buffer clean when the value is the same.
    void reorderingColumnsInTheSameOrderStillMarksDirty()
    {
        auto buffer = load("a,b\n1,2");
        buffer->reorderColumns({0, 1});
        QVERIFY(buffer->isDirty());
    }

    // A pipe would end the cell in Markdown and a line break would end the row, so the pipe is
    // escaped and the break becomes a space.
    void markdownTable()
    {
        const auto buffer = load("name,note\nPipe,\"a|b\nc\"");
        QCOMPARE(buffer->toMarkdownTable(), u"| name | note |\n| --- | --- |\n| Pipe | a\\|b c |\n"_s);
        QCOMPARE(load("x")->toMarkdownTable(), u"| x |\n| --- |\n"_s);
    }
};

// qExec returns 0 when every test passed, and the caller's combined status relies on that.
int runCsvBufferTest(int argc, char *argv[])
{
    CsvBufferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_csv_buffer.moc"
