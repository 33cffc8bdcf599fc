/*
 * Turns the bytes of a zipped workbook into one dense grid of text per sheet, then serves those
 * grids as headers, body rows and CSV. XlsxBuffer::read drives one WorkbookReader, which indexes
 * the archive when constructed and then reads the sheet list, the relationships, the shared
 * strings and the sheets. The strings must come before the sheets, since cells refer to them by
 * index. Parts are read through withPart, where CappedEntryDevice counts bytes, reports progress
 * and notices a cancel request. The reader holds the running byte and cell totals, so both add up
 * over the whole workbook.
 */
#include "services/artifact_panel/xlsx_buffer.h"

#include "platform/csv_codec.h"
#include "services/artifact_panel/xlsx_read_control.h"
#include "services/artifact_panel/xlsx_read_error.h"

#include <QBuffer>
#include <QMap>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/unzip.h>

#include <algorithm>
#include <utility>

namespace solmek {

namespace {

using Grid = QList<QStringList>;

// One sheet as the workbook part lists it. The relId is looked up among the relationship targets
// to find the part that holds the rows.
struct SheetRef {
    QString name;
    QString relId;
};

[[noreturn]] void tooLarge(const QString &detail) { throw XlsxReadError(XlsxReadError::Kind::tooLarge, detail); }
[[noreturn]] void unreadable(const QString &detail) { throw XlsxReadError(XlsxReadError::Kind::unreadable, detail); }

// What the parts read so far add up to, against what the archive says they hold.
struct ReadProgress {
    XlsxReadControl *control = nullptr;
    qint64 done = 0;
    qint64 total = 0; // none known yet: nothing is reported
};

// Hands an entry's bytes to the XML parser and stops at a cap, whatever size the archive claims.
class CappedEntryDevice : public QIODevice {
public:
    CappedEntryDevice(QIODevice *inner, qint64 cap, ReadProgress *progress)
        : m_inner(inner), m_cap(cap), m_progress(progress)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }
    bool failed() const { return m_failed; }
    bool cancelled() const { return m_cancelled; }
    qint64 bytesRead() const { return m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once stopped, the device stays stopped. At most one of the three flags is therefore ever
        // set, and withPart can tell from it why the data ended early.
        if (m_exceeded || m_failed || m_cancelled)
            return -1;
        // The parser sees the end of its data and stops; the reader then throws.
        if (m_progress->control && m_progress->control->isCancelled()) {
            m_cancelled = true;
            return -1;
        }
        // Asks for up to one byte more than the cap leaves, to tell a part that just fits from one
        // that is too long. With a cap of 10 and 10 bytes read it asks for 1 more: getting none
        // means the end, getting one makes 11 and trips the check below.
        const qint64 n = m_inner->read(data, std::min(maxSize, m_cap - m_read + 1));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        // On a sequential device 0 would mean "nothing at the moment"; -1 says that no more will
        // come.
        if (n == 0)
            return -1; // the end of the entry
        m_read += n;
        m_progress->done += n;
        if (m_progress->control && m_progress->total > 0)
            m_progress->control->report(m_progress->done, m_progress->total);
        if (m_read > m_cap) {
            m_exceeded = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_inner;
    qint64 m_cap;
    ReadProgress *m_progress;
    qint64 m_read = 0;
    bool m_exceeded = false;
    bool m_failed = false;
    bool m_cancelled = false;
};

// A cell's "t": how its value is read.
enum class CellType { inlineString, sharedString, boolean, stored };

CellType cellTypeOf(QStringView t)
{
    if (t == QLatin1String("inlineStr"))
        return CellType::inlineString;
    if (t == QLatin1String("s"))
        return CellType::sharedString;
    if (t == QLatin1String("b"))
        return CellType::boolean;
    return CellType::stored; // "str", "e", "n", none or any other: the text as stored
}

bool isStart(const QXmlStreamReader &xml, QLatin1String name)
{
    return xml.isStartElement() && xml.qualifiedName() == name;
}

// The texts of every "t" element beneath the current element, joined; leaves the reader on the
// current element's end.
QString joinedTexts(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // readElementText also consumes the closing tag, so a "t" leaves the depth as it is.
            // For an "si" holding an "r" with the "t" "ab", then a "t" "c", the depth goes 1, 2,
            // 1, 0 and the result is "abc".
            if (xml.qualifiedName() == QLatin1String("t"))
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

// The 0-based column of a cell reference ("A1" 0, "AA3" 26), -1 without a leading letter. Stops
// counting once past `limit`, so a long run of letters cannot overflow.
qint64 columnRefToIndex(QStringView ref, qint64 limit)
{
    qint64 sum = 0;
    bool any = false;
    for (const QChar ch : ref) {
        const char16_t c = ch.unicode();
        int value = 0;
        if (c >= u'A' && c <= u'Z')
            value = c - u'A' + 1;
        else if (c >= u'a' && c <= u'z')
            value = c - u'a' + 1;
        else
            break;
        any = true;
        sum = sum * 26 + value;
        // Letters are digits 1 to 26 in base 26: "AA" gives 1, then 1 * 26 + 1 = 27, so index 26.
        // With a limit of 16384, "XFD" sums to exactly 16384 and gives 16383, the last column
        // allowed; "XFE" passes the limit and returns 16384, which readSheetData rejects.
        if (sum > limit)
            return limit;
    }
    return any ? sum - 1 : -1;
}

// Reads the parts of one archive, one after the other, for a single call of XlsxBuffer::read. A
// missing part is no error here: the list readers then return an empty result and readSheet
// returns false.
class WorkbookReader {
public:
    WorkbookReader(const QByteArray &bytes, const XlsxLimits &limits, XlsxReadControl *control) : m_limits(limits)
    {
        m_progress.control = control;
        m_buffer.setData(bytes);
        m_zip.setIoDevice(&m_buffer);
        if (!m_zip.open(QuaZip::mdUnzip))
            unreadable(QStringLiteral("not a readable archive (zip error %1)").arg(m_zip.getZipError()));
        // A later entry of the same name replaces an earlier one.
        for (bool more = m_zip.goToFirstFile(); more; more = m_zip.goToNextFile()) {
            unz64_file_pos position{};
            if (unzGetFilePos64(m_zip.getUnzFile(), &position) != UNZ_OK)
                unreadable(QStringLiteral("unreadable archive directory"));
            const QString name = m_zip.getCurrentFileName();
            m_entries.insert(name, position);
            QuaZipFileInfo64 info;
            if (control && m_zip.getCurrentFileInfo(&info))
                m_claimedSizes.insert(name, qint64(info.uncompressedSize));
        }
        // goToNextFile returns false both after the last entry and on an error; only the zip error
        // tells the two apart.
        if (m_zip.getZipError() != UNZ_OK)
            unreadable(QStringLiteral("unreadable archive directory (zip error %1)").arg(m_zip.getZipError()));
    }

    // Parses the entry with `parse`, then reads the part to its end so that a damaged tail fails
    // too. False when there is no such entry.
    template <typename Parse>
    bool withPart(const QString &name, Parse parse)
    {
        const auto found = m_entries.constFind(name);
        if (found == m_entries.cend())
            return false;
        unz64_file_pos position = *found;
        // QuaZip opens only while it knows of a current entry, which its own step sets.
        if (!m_zip.goToFirstFile() || unzGoToFilePos64(m_zip.getUnzFile(), &position) != UNZ_OK)
            unreadable(name + QStringLiteral(": entry not found"));
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            unreadable(name + QStringLiteral(": cannot open entry (zip error %1)").arg(file.getZipError()));
        // The cap is the smaller of the limit per part and what is left of the total. With the
        // default limits and 400 MiB already read, the next part may hold 112 MiB instead of 256.
        CappedEntryDevice device(&file, std::min(m_limits.maxEntryBytes, m_limits.maxTotalBytes - m_totalRead),
                                 &m_progress);
        QXmlStreamReader xml(&device);
        // Names are matched as written, prefix included.
        xml.setNamespaceProcessing(false);
        // The byte cap counts what is read from the entry, not the text its entities expand to, so
        // expansion needs a bound of its own.
        xml.setEntityExpansionLimit(m_limits.maxEntityExpansion);
        parse(xml);
        while (!xml.atEnd())
            xml.readNext();
        m_totalRead += device.bytesRead();
        // The device's own reasons are tested before the parser's error. A device that stops early
        // leaves the XML cut short, and the parser would report that as malformed text, hiding the
        // real cause.
        if (device.cancelled())
            throw XlsxReadError(XlsxReadError::Kind::cancelled, name + QStringLiteral(": reading cancelled"));
        if (device.exceeded())
            tooLarge(name + QStringLiteral(": past the size cap"));
        if (device.failed())
            unreadable(name + QStringLiteral(": damaged entry (zip error %1)").arg(file.getZipError()));
        if (xml.hasError())
            unreadable(QStringLiteral("%1: %2 at line %3").arg(name, xml.errorString()).arg(xml.lineNumber()));
        return true;
    }

    QList<SheetRef> readSheetRefs()
    {
        QList<SheetRef> refs;
        withPart(QStringLiteral("xl/workbook.xml"), [&refs](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!isStart(xml, QLatin1String("sheet")))
                    continue;
                const QXmlStreamAttributes attributes = xml.attributes();
                SheetRef ref{attributes.value(QLatin1String("name")).toString(), QString()};
                // With namespace processing off, the prefix is part of the attribute's name, so
                // "r:id" is looked up literally and a plain "id" serves as the fallback.
                if (attributes.hasAttribute(QLatin1String("r:id")))
                    ref.relId = attributes.value(QLatin1String("r:id")).toString();
                else
                    ref.relId = attributes.value(QLatin1String("id")).toString();
                if (!ref.name.isEmpty() && !ref.relId.isEmpty())
                    refs.append(ref);
            }
        });
        return refs;
    }

    QHash<QString, QString> readWorkbookRels()
    {
        QHash<QString, QString> targets;
        withPart(QStringLiteral("xl/_rels/workbook.xml.rels"), [&targets](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!isStart(xml, QLatin1String("Relationship")))
                    continue;
                const QXmlStreamAttributes attributes = xml.attributes();
                if (attributes.hasAttribute(QLatin1String("Id")) && attributes.hasAttribute(QLatin1String("Target")))
                    targets.insert(attributes.value(QLatin1String("Id")).toString(),
                                   attributes.value(QLatin1String("Target")).toString());
            }
        });
        return targets;
    }

    QStringList readSharedStrings()
    {
        QStringList strings;
        withPart(QStringLiteral("xl/sharedStrings.xml"), [&strings](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                // Appends an entry for an "si" without text too. Cells refer to these strings by
                // position, so leaving one out would shift all that follow.
                if (isStart(xml, QLatin1String("si")))
                    strings.append(joinedTexts(xml));
            }
        });
        return strings;
    }

    // False when the sheet's part is missing.
    bool readSheet(const QString &path, const QStringList &sharedStrings, Grid &grid)
    {
        return withPart(path, [&](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (isStart(xml, QLatin1String("sheetData"))) {
                    grid = readSheetData(xml, sharedStrings);
                    // Leaves only the lambda; withPart then reads the rest of the part. A sheet
                    // without "sheetData" leaves the grid empty but still counts as present.
                    return;
                }
            }
        });
    }

    // From here on progress counts against the parts still to read, as the archive states them.
    void expectParts(const QStringList &names)
    {
        // Starts from the bytes already read, because done is never reset. With 3000 bytes done
        // and parts stated as 5000 and 2000, the total is 10000. A name the archive lacks adds 0.
        qint64 total = m_progress.done;
        for (const QString &name : names)
            total += m_claimedSizes.value(name);
        m_progress.total = total;
    }

private:
    Grid readSheetData(QXmlStreamReader &xml, const QStringList &sharedStrings)
    {
        // Kept rows by index, each as long as its own values reach; padded once the width is known.
        Grid grid;
        qint64 highestRow = -1;
        qint64 highestColumn = -1;
        while (xml.readNextStartElement()) {
            if (xml.qualifiedName() != QLatin1String("row")) {
                // An element that is passed over must be skipped whole; otherwise the next
                // readNextStartElement would step into its children and take them for siblings.
                xml.skipCurrentElement();
                continue;
            }
            bool isNumber = false;
            const qint64 number = xml.attributes().value(QLatin1String("r")).toLongLong(&isNumber);
            if (!isNumber || number < 1) {
                xml.skipCurrentElement();
                continue;
            }
            // Checked before the grid is resized to the row number, so a far row number cannot
            // make it allocate beyond the cap.
            if (number > m_limits.maxRows)
                tooLarge(QStringLiteral("row %1 past the row cap").arg(number));
            QStringList cells;
            while (xml.readNextStartElement()) {
                if (xml.qualifiedName() != QLatin1String("c")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QXmlStreamAttributes attributes = xml.attributes();
                if (!attributes.hasAttribute(QLatin1String("r"))) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QStringView ref = attributes.value(QLatin1String("r"));
                const qint64 column = columnRefToIndex(ref, m_limits.maxColumns);
                if (column < 0) {
                    xml.skipCurrentElement();
                    continue;
                }
                if (column >= m_limits.maxColumns)
                    tooLarge(QStringLiteral("cell %1 past the column cap").arg(ref.left(32)));
                // An empty cell widens the sheet too.
                highestColumn = std::max(highestColumn, column);
                QString value = readCellValue(xml, cellTypeOf(attributes.value(QLatin1String("t"))), sharedStrings);
                if (value.isEmpty())
                    continue;
                if (cells.size() <= column)
                    cells.resize(column + 1);
                cells[column] = std::move(value); // a later cell of the column replaces it
            }
            // A row that stored nothing does not count.
            if (cells.isEmpty())
                continue;
            // Row numbers start at 1, grid indexes at 0. Rows may come with gaps or out of order:
            // a first row numbered 5 makes a grid of 5 rows, with 0 to 3 left empty.
            const qint64 index = number - 1;
            if (grid.size() <= index)
                grid.resize(index + 1);
            grid[index] = std::move(cells); // a later row of the index replaces it
            highestRow = std::max(highestRow, index);
        }
        if (highestRow < 0 || highestColumn < 0)
            return {};
        // Counts the full rectangle before it is filled, so that the budget stops a sparse but
        // wide sheet ahead of the padding. A lone value in C5 counts as 5 * 3 = 15 cells. The sum
        // carries over from sheet to sheet.
        m_cells += (highestRow + 1) * (highestColumn + 1);
        if (m_cells > m_limits.maxCells)
            tooLarge(QStringLiteral("%1 cells past the cell budget").arg(m_cells));
        // Rows without values share one row of empty cells.
        const QStringList emptyRow(highestColumn + 1);
        for (QStringList &row : grid) {
            if (row.isEmpty())
                row = emptyRow;
            else
                row.resize(highestColumn + 1);
        }
        return grid;
    }

    // Reads the cell's children; leaves the reader on the cell's end.
    static QString readCellValue(QXmlStreamReader &xml, CellType type, const QStringList &sharedStrings)
    {
        bool seen = false;
        QString text;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.qualifiedName();
            // Only the first matching child gives the value; later ones, and others such as a
            // formula, are skipped.
            if (!seen && type == CellType::inlineString && name == QLatin1String("is")) {
                seen = true;
                text = joinedTexts(xml);
            } else if (!seen && type != CellType::inlineString && name == QLatin1String("v")) {
                seen = true;
                text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else {
                xml.skipCurrentElement();
            }
        }
        switch (type) {
        case CellType::sharedString: {
            bool isNumber = false;
            const qint64 index = text.toLongLong(&isNumber);
            // A missing, non-numeric or out-of-range index gives an empty text, which the caller
            // treats as an empty cell.
            return isNumber && index >= 0 && index < sharedStrings.size() ? sharedStrings.at(index) : QString();
        }
        case CellType::boolean:
            // Without this, a boolean cell that has no "v" would come out as "FALSE" instead of
            // empty.
            if (!seen)
                return QString();
            return text == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case CellType::inlineString:
        case CellType::stored: break;
        }
        return text;
    }

    XlsxLimits m_limits;
    // Declared before m_zip and so destroyed after it: the archive reads from this buffer for as
    // long as it is open.
    QBuffer m_buffer;
    QuaZip m_zip;
    QHash<QString, unz64_file_pos> m_entries;
    // Sizes as the archive states them, filled only when there is a control. They serve the
    // progress total alone; the caps go by the bytes really read.
    QHash<QString, qint64> m_claimedSizes;
    ReadProgress m_progress;
    qint64 m_totalRead = 0;
    qint64 m_cells = 0;
};

// Where a sheet's part lies: relative to the folder of xl/workbook.xml; nothing else is normalised.
QString sheetPath(const QString &target)
{
    // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
    // "xl/worksheets/sheet1.xml", since entry names in the archive carry no leading slash.
    return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
}

} // namespace

XlsxContent XlsxBuffer::read(const QByteArray &bytes, const XlsxLimits &limits, XlsxReadControl *control)
{
    WorkbookReader reader(bytes, limits, control);
    const QList<SheetRef> refs = reader.readSheetRefs();
    const QHash<QString, QString> targets = reader.readWorkbookRels();
    if (control) {
        QStringList parts{QStringLiteral("xl/sharedStrings.xml")};
        // Adds a part once for each sheet that refers to it, because the loop below also reads it
        // once for each.
        for (const SheetRef &ref : refs) {
            const auto target = targets.constFind(ref.relId);
            if (target != targets.cend())
                parts.append(sheetPath(*target));
        }
        reader.expectParts(parts);
    }
    const QStringList sharedStrings = reader.readSharedStrings();
    QStringList names;
    QHash<QString, Grid> sheets;
    for (const SheetRef &ref : refs) {
        const auto target = targets.constFind(ref.relId);
        if (target == targets.cend())
            continue;
        const QString path = sheetPath(*target);
        Grid grid;
        // A sheet whose relationship or part is missing is left out entirely, its name included.
        if (!reader.readSheet(path, sharedStrings, grid))
            continue;
        // A repeated name keeps its first place and takes the later rows.
        if (!sheets.contains(ref.name))
            names.append(ref.name);
        sheets.insert(ref.name, std::move(grid));
    }
    // Ends at full progress even when the stated sizes were wrong or no total was known.
    if (control)
        control->report(1, 1);
    return XlsxContent{std::move(names), std::move(sheets)};
}

XlsxBuffer::XlsxBuffer(const QByteArray &bytes) : EditableArtifact(bytes) {}

std::unique_ptr<XlsxBuffer> XlsxBuffer::fromBytes(const QByteArray &bytes, const XlsxLimits &limits)
{
    return fromContent(bytes, read(bytes, limits));
}

std::unique_ptr<XlsxBuffer> XlsxBuffer::fromContent(const QByteArray &bytes, XlsxContent content)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<XlsxBuffer> buffer(new XlsxBuffer(bytes));
    buffer->m_sheetNames = std::move(content.sheetNames);
    buffer->m_sheets = std::move(content.sheets);
    if (!buffer->m_sheetNames.isEmpty())
        buffer->m_activeSheetName = buffer->m_sheetNames.first();
    return buffer;
}

void XlsxBuffer::setActiveSheetName(const QString &name)
{
    // While no sheet is active the optional is empty and equals no name, so the first name set
    // then notifies.
    if (m_activeSheetName == name)
        return;
    m_activeSheetName = name;
    notifyListeners();
}

QStringList XlsxBuffer::headersFor(const QString &sheet) const
{
    const auto found = m_sheets.constFind(sheet);
    return found == m_sheets.cend() || found->isEmpty() ? QStringList() : found->first();
}

QList<QStringList> XlsxBuffer::bodyFor(const QString &sheet) const
{
    const auto found = m_sheets.constFind(sheet);
    return found == m_sheets.cend() || found->size() <= 1 ? QList<QStringList>() : found->mid(1);
}

QByteArray XlsxBuffer::exportSheetAsCsv(const QString &sheet) const
{
    const auto found = m_sheets.constFind(sheet);
    if (found == m_sheets.cend())
        return QByteArray();
    QString text;
    // The reader padded the rows of a sheet to one width, so each record gets the same number of
    // fields.
    for (const QStringList &row : *found) {
        CsvCodec::appendRecord(text, row);
        text.append(QLatin1String("\r\n"));
    }
    return text.toUtf8();
}

} // namespace solmek
