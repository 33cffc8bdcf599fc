/*
 * Checks how XlsxBuffer turns workbook bytes into text grids, which sheets it lists, what it
 * exports, and how it refuses damaged or oversized input. Small workbooks are built in memory from
 * XML fragments, or as lists of ZIP parts when one part has to be swapped, and go through
 * XlsxBuffer::fromBytes. The results are read back as a header row and body rows. Failures must
 * arrive as XlsxReadError with one of two messages, too large or unreadable.
 */
#include "services/artifact_panel/xlsx_buffer.h"
#include "services/artifact_panel/xlsx_read_error.h"
#include "test_workbook.h"

#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

using Grid = QList<QStringList>;

// Header row and body together, as the sheet holds them.
Grid sheetRows(const XlsxBuffer &buffer, const QString &sheet)
{
    // The buffer serves a sheet's first row as headers and the rest as the body; joining them lets
    // a test compare the whole grid at once. A sheet without rows gives an empty grid.
    Grid rows;
    const QStringList head = buffer.headersFor(sheet);
    if (!head.isEmpty())
        rows.append(head);
    // Appending a list to a QList adds its elements, so each body row becomes a row of its own.
    rows.append(buffer.bodyFor(sheet));
    return rows;
}

// Wraps the row XML in a workbook with a single sheet and returns the grid read from it. The
// shared strings are what cells with t="s" point into.
Grid oneSheet(const QByteArray &rows, const QStringList &shared = {})
{
    const auto buffer = XlsxBuffer::fromBytes(workbook({{u"Data"_s, rows}}, shared));
    return sheetRows(*buffer, u"Data"_s);
}

// Works on its own copy of the list, so the caller's parts stay as they were. The name has to
// match exactly, otherwise the archive is built unchanged and the test proves nothing.
QByteArray replacedPart(QList<ZipPart> parts, const QString &name, const QByteArray &data)
{
    for (ZipPart &part : parts) {
        if (part.name == name)
            part.data = data;
    }
    return zipParts(parts);
}

// Each word names its own index, so a wrong lookup shows at once in a failed comparison.
const QStringList kFive = {u"zero"_s, u"one"_s, u"two"_s, u"three"_s, u"four"_s};

} // namespace

// Has no fields: each test opens its own buffer, and none depends on the order of the slots.
class XlsxBufferTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cells_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<Grid>("expected");
        QTest::newRow("shared strings")
            << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>2</v></c><c r="B1" t="s"><v>0</v></c></row>)")
            << Grid{{u"two"_s, u"zero"_s}};
        // The list has 5 entries, so index 7 points at nothing. That cell turns blank and the rest
        // of the row is still read.
        QTest::newRow("shared index past the list")
            << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>7</v></c><c r="B1"><v>x</v></c></row>)")
            << Grid{{u""_s, u"x"_s}};
        QTest::newRow("shared index not a number")
            << QByteArray(R"(<row r="1"><c r="A1" t="s"><v>a</v></c><c r="B1"><v>1</v></c></row>)")
            << Grid{{u""_s, u"1"_s}};
        // Only the value 1 reads as TRUE. Any other text becomes FALSE, even the word true in C1.
        QTest::newRow("booleans")
            << QByteArray(
                   R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c><c r="C1" t="b"><v>true</v></c></row>)")
            << Grid{{u"TRUE"_s, u"FALSE"_s, u"FALSE"_s}};
        // A date is a styled number: its serial number is shown.
        QTest::newRow("dates stay serial numbers")
            << QByteArray(R"(<row r="1"><c r="A1" s="3"><v>45292</v></c><c r="B1" s="4"><v>45292.5</v></c></row>)")
            << Grid{{u"45292"_s, u"45292.5"_s}};
        // The formula text is never shown, only the stored result in v. Error codes such as #N/A
        // pass through as text.
        QTest::newRow("formula shows its result")
            << QByteArray(
                   R"(<row r="1"><c r="A1"><f>SUM(B1:B9)</f><v>42</v></c><c r="B1" t="str"><f>A1&amp;"x"</f><v>42x</v></c><c r="C1" t="e"><v>#N/A</v></c></row>)")
            << Grid{{u"42"_s, u"42x"_s, u"#N/A"_s}};
        // For inline strings only the is element counts: its runs "in" and "line" are joined, and
        // B1, which has just a v, stays blank.
        QTest::newRow("inline string ignores v")
            << QByteArray(
                   R"(<row r="1"><c r="A1" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is><v>no</v></c><c r="B1" t="inlineStr"><v>no</v></c><c r="C1"><v>c</v></c></row>)")
            << Grid{{u"inline"_s, u""_s, u"c"_s}};
        QTest::newRow("entities and CDATA")
            << QByteArray(R"(<row r="1"><c r="A1" t="str"><v>R&amp;D <![CDATA[<ok>]]></v></c></row>)")
            << Grid{{u"R&D <ok>"_s}};
        // Positions come from the references and the grid is filled up to a rectangle: B3 alone
        // gives 3 rows of 2 columns, 5 of the 6 cells blank.
        QTest::newRow("only B3") << QByteArray(R"(<row r="3"><c r="B3"><v>v</v></c></row>)")
                                 << Grid{{u""_s, u""_s}, {u""_s, u""_s}, {u""_s, u"v"_s}};
        // A cell without a reference is dropped, not placed after its neighbour, so B1 stays
        // blank.
        QTest::newRow("cell without r ignored")
            << QByteArray(R"(<row r="1"><c r="A1"><v>a</v></c><c><v>lost</v></c><c r="C1"><v>c</v></c></row>)")
            << Grid{{u"a"_s, u""_s, u"c"_s}};
        // Column ab is 1 * 26 + 2 = 28, hence 27 blanks before x. The row number comes from the
        // row element: the 7 in the reference is ignored, and the grid has one row.
        QTest::newRow("lower-case references")
            << QByteArray(R"(<row r="1"><c r="ab7"><v>x</v></c></row>)") << Grid{QStringList(27, QString()) << u"x"_s};
        // Rows count from 1, so a missing, non-numeric or zero r leaves the row without a place.
        // Only row 2 is left, with a blank row 1 above it.
        QTest::newRow("rows without a usable r skipped")
            << QByteArray(
                   R"(<row><c r="A1"><v>a</v></c></row><row r="x"><c r="A1"><v>b</v></c></row><row r="0"><c r="A1"><v>c</v></c></row><row r="2"><c r="A2"><v>d</v></c></row>)")
            << Grid{{u""_s}, {u"d"_s}};
        // A repeated row replaces the earlier one as a whole. The two are not merged, so "c" in A2
        // is lost when the second row 2 brings only B2.
        QTest::newRow("later cell and row replace earlier")
            << QByteArray(
                   R"(<row r="1"><c r="A1"><v>a</v></c><c r="A1"><v>b</v></c></row><row r="2"><c r="A2"><v>c</v></c></row><row r="2"><c r="B2"><v>d</v></c></row>)")
            << Grid{{u"b"_s, u""_s}, {u""_s, u"d"_s}};
        // A merged range stores its value in the top-left cell; the others are styled blanks.
        QTest::newRow("merged cells read top-left only")
            << QByteArray(
                   R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" s="2"/><c r="C1" s="2"/></row><row r="2"><c r="A2"><v>5</v></c></row>)")
            << Grid{{u"one"_s, u""_s, u""_s}, {u"5"_s, u""_s, u""_s}};
    }
    void cells()
    {
        QFETCH(QByteArray, rows);
        QFETCH(Grid, expected);
        QCOMPARE(oneSheet(rows, kFive), expected);
    }

    void emptyStyledCellsWidenButEmptyRowsDoNotAdd()
    {
        // Z1 holds only a style, yet it stretches every row of the sheet to 26 columns.
        QByteArray rows = R"(<row r="1"><c r="A1"><v>h</v></c><c r="Z1" s="1"/></row>)";
        // Row 10 has a value and sets the height. Row 11 has only a styled blank, so the grid ends
        // at 10 rows.
        rows += R"(<row r="10"><c r="C10"><v>end</v></c></row><row r="11"><c r="A11" s="1"/></row>)";
        const Grid grid = oneSheet(rows);
        QCOMPARE(grid.size(), 10);
        for (const QStringList &row : grid)
            QCOMPARE(row.size(), 26);
        QCOMPARE(grid.last().at(2), u"end"_s);
    }

    void richAndPhoneticRunsAreJoined()
    {
        // The shared string passed here is discarded: replacedPart puts the handwritten table
        // below in its place, and the cells' indexes 0 and 1 refer to that table.
        QList<ZipPart> parts = workbookParts(
            {{u"S"_s, R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"}}, {u"x"_s});
        // Each si is one entry however many runs it has. Formatting is dropped, the spaces at the
        // ends of runs are kept, and the phonetic reading is appended to the base text.
        const QByteArray strings =
            R"(<sst><si><r><rPr><b/></rPr><t>Q1 </t></r><r><t xml:space="preserve">sales </t></r><r><t>total</t></r></si>)"
            R"(<si><t>東京</t><rPh sb="0" eb="2"><t>トウキョウ</t></rPh></si></sst>)";
        const auto buffer = XlsxBuffer::fromBytes(replacedPart(parts, u"xl/sharedStrings.xml"_s, strings));
        QCOMPARE(buffer->headersFor(u"S"_s), QStringList({u"Q1 sales total"_s, u"東京トウキョウ"_s}));
    }

    void sheetsInWorkbookOrder()
    {
        const auto buffer = XlsxBuffer::fromBytes(workbook(
            {{u"Summary"_s, R"(<row r="1"><c r="A1"><v>1</v></c></row>)"},
             {u"Empty"_s, ""},
             {u"Detail"_s, R"(<row r="1"><c r="A1"><v>h</v></c></row><row r="2"><c r="A2"><v>b</v></c></row>)"}}));
        QCOMPARE(buffer->sheetNames(), QStringList({u"Summary"_s, u"Empty"_s, u"Detail"_s}));
        // The first sheet in workbook order is active after opening.
        QCOMPARE(buffer->activeSheetName(), std::optional(u"Summary"_s));
        QCOMPARE(buffer->headersFor(u"Summary"_s), QStringList{u"1"_s});
        // A single row is taken as the header, so the body is empty although the sheet has data.
        QVERIFY(buffer->bodyFor(u"Summary"_s).isEmpty());
        QVERIFY(buffer->headersFor(u"Empty"_s).isEmpty());
        QCOMPARE(buffer->bodyFor(u"Detail"_s), Grid{{u"b"_s}});
        // An unknown sheet name gives an empty list, just like a sheet without rows.
        QVERIFY(buffer->headersFor(u"Nope"_s).isEmpty());
        QVERIFY(!buffer->isDirty());
    }

    void workbookStructure_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("sheets");
        // Elements are matched without a prefix, so x:sheet is not recognised. The workbook still
        // opens, with no sheets.
        QTest::newRow("prefixed elements: no sheets")
            << u"xl/workbook.xml"_s
            << QByteArray(
                   R"(<x:workbook xmlns:x="urn:x" xmlns:r="urn:r"><x:sheets><x:sheet name="A" r:id="rId1"/></x:sheets></x:workbook>)")
            << QStringList();
        // The relationship is found under r:id or plain id, but not under rel:id, so sheet A has
        // nothing to point to and is dropped.
        QTest::newRow("another relationship prefix drops the sheet")
            << u"xl/workbook.xml"_s
            << QByteArray(
                   R"(<workbook xmlns:rel="urn:r"><sheet name="A" rel:id="rId1"/><sheet name="B" id="rId2"/></workbook>)")
            << QStringList{u"B"_s};
        QTest::newRow("empty name dropped")
            << u"xl/workbook.xml"_s
            << QByteArray(R"(<workbook><sheet name="" id="rId1"/><sheet name="B" id="rId2"/></workbook>)")
            << QStringList{u"B"_s};
        // A target that is not in the archive costs only its own sheet. The second target starts
        // with a slash and is therefore taken from the archive's root, not from the xl folder.
        QTest::newRow("missing part skipped")
            << u"xl/_rels/workbook.xml.rels"_s
            << QByteArray(
                   R"(<Relationships><Relationship Id="rId1" Target="worksheets/gone.xml"/><Relationship Id="rId2" Target="/xl/worksheets/sheet2.xml"/></Relationships>)")
            << QStringList{u"Second"_s};
        QTest::newRow("no relationships: no sheets")
            << u"xl/_rels/workbook.xml.rels"_s << QByteArray("<Relationships/>") << QStringList();
        // Both "Same" entries become one sheet: it keeps the first one's position but takes the
        // last one's content, as the header check in the test confirms.
        QTest::newRow("repeated name keeps the first place")
            << u"xl/workbook.xml"_s
            << QByteArray(
                   R"(<workbook xmlns:r="urn:r"><sheet name="Same" r:id="rId1"/><sheet name="Other" r:id="rId2"/><sheet name="Same" r:id="rId2"/></workbook>)")
            << QStringList{u"Same"_s, u"Other"_s};
    }
    void workbookStructure()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, sheets);
        const QList<ZipPart> parts = workbookParts({{u"First"_s, R"(<row r="1"><c r="A1"><v>first</v></c></row>)"},
                                                    {u"Second"_s, R"(<row r="1"><c r="A1"><v>second</v></c></row>)"}});
        const auto buffer = XlsxBuffer::fromBytes(replacedPart(parts, part, data));
        QCOMPARE(buffer->sheetNames(), sheets);
        // The active name is set exactly when there is a sheet; an empty workbook has none.
        QCOMPARE(buffer->activeSheetName().has_value(), !sheets.isEmpty());
        if (sheets.contains(u"Same"_s))
            QCOMPARE(buffer->headersFor(u"Same"_s), QStringList{u"second"_s});
    }

    void missingPartsGiveEmptyResults()
    {
        QList<ZipPart> parts =
            workbookParts({{u"S"_s, R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>x</v></c></row>)"}});
        // A1 refers to a shared string although the workbook was given none. It reads as blank and
        // B1 is unaffected.
        QCOMPARE(XlsxBuffer::fromBytes(zipParts(parts))->headersFor(u"S"_s), QStringList({u""_s, u"x"_s}));
        parts.removeFirst(); // xl/workbook.xml
        // Without the workbook part no sheet can be listed, but opening must still succeed and not
        // throw.
        const auto buffer = XlsxBuffer::fromBytes(zipParts(parts));
        QVERIFY(buffer->sheetNames().isEmpty());
        QCOMPARE(buffer->activeSheetName(), std::nullopt);
    }

    void laterArchiveEntryReplacesEarlier()
    {
        QList<ZipPart> parts = workbookParts({{u"S"_s, R"(<row r="1"><c r="A1"><v>old</v></c></row>)"}});
        // A ZIP archive may hold two entries of the same name. The later one counts, so "new" is
        // read and not "old".
        parts.append({u"xl/worksheets/sheet1.xml"_s,
                      R"(<worksheet><sheetData><row r="1"><c r="A1"><v>new</v></c></row></sheetData></worksheet>)"});
        QCOMPARE(XlsxBuffer::fromBytes(zipParts(parts))->headersFor(u"S"_s), QStringList{u"new"_s});
    }

    void activeSheetNotifiesOnChange()
    {
        const auto buffer = XlsxBuffer::fromBytes(workbook({{u"A"_s, ""}, {u"B"_s, ""}}));
        QSignalSpy spy(buffer.get(), &Artifact::changed);
        // "A" is already active, so setting it again must not notify.
        buffer->setActiveSheetName(u"A"_s);
        QCOMPARE(spy.count(), 0);
        buffer->setActiveSheetName(u"B"_s);
        // The name is not checked against the sheet list, so whoever reads the active name must
        // allow for one that has no sheet.
        buffer->setActiveSheetName(u"unchecked"_s);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(buffer->activeSheetName(), std::optional(u"unchecked"_s));
        // Switching sheets is a matter of view and does not count as an edit.
        QVERIFY(!buffer->isDirty());
    }

    void exportAndSerialise()
    {
        const QByteArray bytes = workbook(
            {{u"S"_s, R"(<row r="1"><c r="A1"><v>a</v></c><c r="B1" t="inlineStr"><is><t>b,c</t></is></c></row>)"
                      R"(<row r="2"><c r="B2" t="str"><v>say "hi"</v></c></row>)"}});
        const auto buffer = XlsxBuffer::fromBytes(bytes);
        // Lines end in CRLF. A field with a comma or a quote is quoted and its inner quotes are
        // doubled, and the blank A2 leaves an empty field before the first comma of row 2.
        QCOMPARE(buffer->exportSheetAsCsv(u"S"_s), QByteArray("a,\"b,c\"\r\n,\"say \"\"hi\"\"\"\r\n"));
        QCOMPARE(buffer->exportSheetAsCsv(u"absent"_s), QByteArray());
        // Serialising returns the very bytes that were opened; nothing is rebuilt from the grid.
        QCOMPARE(buffer->serialize(), bytes);
    }

    // A workbook from outside that is damaged or past a cap fails with the friendly message.
    void hostileWorkbooksFailFriendly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A 0 in cells or entryBytes keeps the default limit, so only the rows about a cap need to
        // set one.
        QTest::addColumn<int>("cells");
        QTest::addColumn<qint64>("entryBytes");
        QTest::addColumn<QString>("message");
        const QString tooLarge = XlsxReadError::tooLargeMessage;
        const QString unreadable = XlsxReadError::unreadableMessage;
        const auto sheet = [](const QByteArray &rows) { return workbook({{u"S"_s, rows}}); };
        const QList<ZipPart> parts = workbookParts({{u"S"_s, R"(<row r="1"><c r="A1"><v>1</v></c></row>)"}});
        const QString sheetPart = u"xl/worksheets/sheet1.xml"_s;
        // XFD is column 24 * 676 + 6 * 26 + 4 = 16384, the last one a sheet may have, so XFE is
        // one too many.
        QTest::newRow("column past XFD") << sheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)") << 0 << qint64(0)
                                         << tooLarge;
        // The column limit holds for cells without a value too, since they also widen the grid.
        QTest::newRow("empty cell past XFD")
            << sheet(R"(<row r="1"><c r="XFE1" s="1"/></row>)") << 0 << qint64(0) << tooLarge;
        // A column number built from this many letters would not fit in 64 bits, so the limit has
        // to take effect while the letters are being read.
        QTest::newRow("long letter run") << sheet(R"(<row r="1"><c r="AAAAAAAAAAAAAAAAAAAA1"><v>1</v></c></row>)") << 0
                                         << qint64(0) << tooLarge;
        QTest::newRow("row 2000000") << sheet(R"(<row r="2000000"><c r="A2000000"><v>1</v></c></row>)") << 0
                                     << qint64(0) << tooLarge;
        // Row and column are each allowed, but the grid would need 1048576 * 16384 cells, about 17
        // billion. The budget has to stop this before the blanks are filled in.
        QTest::newRow("last cell XFD1048576 within caps, past the budget")
            << sheet(R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)") << 0 << qint64(0) << tooLarge;
        // J10 spans 10 * 10 = 100 cells against a budget of 99. The whole rectangle counts, not
        // the one cell that is stored.
        QTest::newRow("cell budget") << sheet(R"(<row r="10"><c r="J10"><v>1</v></c></row>)") << 99 << qint64(0)
                                     << tooLarge;
        // The 5000 digits alone exceed the entry limit of 4096 bytes.
        QTest::newRow("entry size") << sheet(QByteArray(R"(<row r="1"><c r="A1"><v>)") + QByteArray(5000, '7') +
                                             "</v></c></row>")
                                    << 0 << qint64(4096) << tooLarge;
        QTest::newRow("not an archive") << QByteArray("XFE1 is not a workbook") << 0 << qint64(0) << unreadable;
        QTest::newRow("empty bytes") << QByteArray() << 0 << qint64(0) << unreadable;
        // A ZIP archive keeps its directory at the end, so the first 120 bytes lack it.
        QTest::newRow("truncated archive") << zipParts(parts).left(120) << 0 << qint64(0) << unreadable;
        QTest::newRow("malformed XML") << replacedPart(parts, sheetPart, "<worksheet><sheetData><row r=\"1\">") << 0
                                       << qint64(0) << unreadable;
        // The rows are complete by then, but the part has to be read to its end for the mismatched
        // tag to be noticed.
        QTest::newRow("damaged tail after sheetData")
            << replacedPart(parts, sheetPart, "<worksheet><sheetData/><oops></worksheet>") << 0 << qint64(0)
            << unreadable;
        // 0xC3 announces a second byte, and 0x28 cannot be one. The text is refused, not repaired
        // with a replacement character.
        QTest::newRow("invalid UTF-8")
            << replacedPart(
                   parts, sheetPart,
                   "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>\xC3\x28</v></c></row></sheetData></worksheet>")
            << 0 << qint64(0) << unreadable;
        // Each entity repeats the one before it ten times, so lol6 would grow to 10^6 copies of
        // the first text. It has to fail as unreadable without being expanded.
        QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lollollollollollollollollollol\">";
        for (int i = 1; i <= 6; ++i) {
            // The first level refers to the base entity, which has no number; later ones refer to
            // the level below.
            const QByteArray prev = i == 1 ? "lol" : "lol" + QByteArray::number(i - 1);
            laughs += "<!ENTITY lol" + QByteArray::number(i) + " \"";
            for (int k = 0; k < 10; ++k)
                laughs += "&" + prev + ";";
            laughs += "\">";
        }
        laughs += "]><sst><si><t>&lol6;</t></si></sst>";
        QTest::newRow("entity expansion")
            << replacedPart(workbookParts({{u"S"_s, ""}}, {u"x"_s}), u"xl/sharedStrings.xml"_s, laughs) << 0
            << qint64(0) << unreadable;
    }
    void hostileWorkbooksFailFriendly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, cells);
        QFETCH(qint64, entryBytes);
        QFETCH(QString, message);
        XlsxLimits limits;
        if (cells > 0)
            limits.maxCells = cells;
        if (entryBytes > 0)
            limits.maxEntryBytes = entryBytes;
        try {
            XlsxBuffer::fromBytes(bytes, limits);
            // Reached only if opening succeeded. QFAIL returns from the slot and throws nothing,
            // so the catch below does not swallow it. An exception of another type is not caught
            // here.
            QFAIL("the workbook opened");
        } catch (const XlsxReadError &error) {
            QCOMPARE(error.message(), message);
            // The two texts differ: message() is the plain sentence from the table, while what()
            // carries a prefix naming the class.
            QVERIFY(QByteArray(error.what()).startsWith("[XlsxBuffer] "));
        }
    }

    void totalSizeCapCountsEveryPart()
    {
        // With its markup each sheet is a little over 3000 bytes: below the entry limit of 4096,
        // but above 6000 for the two together.
        const QByteArray rows = QByteArray(R"(<row r="1"><c r="A1"><v>)") + QByteArray(3000, '7') + "</v></c></row>";
        const QByteArray bytes = workbook({{u"A"_s, rows}, {u"B"_s, rows}});
        XlsxLimits limits;
        limits.maxEntryBytes = 4096;
        // This first opening shows that no single part is too large, so the failure after the next
        // change can only come from the total.
        QCOMPARE(XlsxBuffer::fromBytes(bytes, limits)->sheetNames().size(), 2);
        limits.maxTotalBytes = 6000;
        QVERIFY_THROWS_EXCEPTION(XlsxReadError, XlsxBuffer::fromBytes(bytes, limits));
    }

    void aBigSparseSheetWithinTheBudgetOpens()
    {
        // The rectangle is 1048576 * 4, about 4.2 million cells, which the default budget has to
        // allow even though only one cell is filled.
        const auto buffer =
            XlsxBuffer::fromBytes(workbook({{u"S"_s, R"(<row r="1048576"><c r="D1048576"><v>far</v></c></row>)"}}));
        const Grid body = buffer->bodyFor(u"S"_s);
        // One less than the row count, because the blank first row is served as the header.
        QCOMPARE(body.size(), 1048575);
        QCOMPARE(body.last(), QStringList({u""_s, u""_s, u""_s, u"far"_s}));
    }
};

int runXlsxBufferTest(int argc, char *argv[])
{
    // The test object lives on the stack for the whole run, and the caller gets qExec's result,
    // which is 0 when everything passed.
    XlsxBufferTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xlsx_buffer.moc"
