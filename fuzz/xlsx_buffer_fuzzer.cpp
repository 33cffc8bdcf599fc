// Feeds arbitrary workbooks to the XLSX reader. The first byte picks what the rest is: a whole
// archive, one sheet's XML, or the shared strings, the two parts wrapped in a small workbook so
// that the XML reading is reached. The reader may refuse with XlsxReadError; anything else (a
// crash, a sanitizer report, another exception, a grid that is not rectangular) is a finding.
#include "services/artifact_panel/xlsx_buffer.h"
#include "services/artifact_panel/xlsx_read_error.h"
#include "test_workbook.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

QByteArray workbookAround(const QByteArray &sheetXml, const QByteArray &sharedStrings)
{
    QList<test::ZipPart> parts = test::workbookParts({{QStringLiteral("S"), QByteArray()}}, {QStringLiteral("x")});
    for (test::ZipPart &part : parts) {
        if (part.name == QLatin1String("xl/worksheets/sheet1.xml") && !sheetXml.isNull())
            part.data = sheetXml;
        if (part.name == QLatin1String("xl/sharedStrings.xml") && !sharedStrings.isNull())
            part.data = sharedStrings;
    }
    return test::zipParts(parts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    QByteArray bytes;
    switch (data[0] % 3) {
    case 0: bytes = rest; break;
    case 1: bytes = workbookAround(rest, QByteArray()); break;
    default:
        bytes = workbookAround(
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
            "</row></sheetData></worksheet>",
            rest);
        break;
    }
    // Small caps keep each run quick; the caps themselves are what is being tried.
    XlsxLimits limits;
    limits.maxEntryBytes = 4 * 1024 * 1024;
    limits.maxTotalBytes = 8 * 1024 * 1024;
    limits.maxCells = 200000;
    try {
        const auto buffer = XlsxBuffer::fromBytes(bytes, limits);
        if (buffer->serialize() != bytes)
            finding("serialize is not the bytes opened");
        for (const QString &sheet : buffer->sheetNames()) {
            const QStringList head = buffer->headersFor(sheet);
            for (const QStringList &row : buffer->bodyFor(sheet)) {
                if (row.size() != head.size())
                    finding("a sheet that is not rectangular");
            }
            (void)buffer->exportSheetAsCsv(sheet);
        }
    } catch (const XlsxReadError &) {
        // A refused workbook is the reader's answer.
    }
    return 0;
}
