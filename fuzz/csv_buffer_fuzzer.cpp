// Feeds arbitrary bytes to the CSV buffer. Loading never fails, so any crash, sanitizer report or
// exception is a finding, as is a buffer that breaks its own shape or does not read back what it
// wrote.
#include "services/artifact_panel/csv_buffer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

[[noreturn]] void finding(const char *what, const QByteArray &bytes)
{
    std::fprintf(stderr, "%s\ninput: %s\n", what, bytes.toPercentEncoding().constData());
    std::abort();
}

// Saving writes a one-column empty last row, or a lone empty header, as nothing after the final
// line break, and a leading U+FEFF as a byte-order mark: reading those back differs by design.
bool roundTripsByDesign(const CsvBuffer &buffer)
{
    if (buffer.headers().first().startsWith(QChar(0xFEFF)))
        return false;
    if (buffer.columnCount() == 1) {
        const QString last = buffer.rowCount() > 0 ? buffer.cell(buffer.rowCount() - 1, 0) : buffer.headers().first();
        if (last.isEmpty())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto buffer = CsvBuffer::fromBytes(bytes);
    const int columns = buffer->columnCount();
    if (columns < 1)
        finding("a buffer without columns", bytes);
    const QList<CsvRow> rows = buffer->rows();
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].cells.size() != columns || rows[r].id != r || buffer->indexOfRowId(r) != r)
            finding("a row out of shape", bytes);
    }
    const QByteArray written = buffer->serialize();
    (void)buffer->toMarkdownTable();
    if (roundTripsByDesign(*buffer)) {
        const auto reread = CsvBuffer::fromBytes(written);
        if (reread->headers() != buffer->headers() || reread->rowCount() != buffer->rowCount())
            finding("the saved bytes read back differently", bytes);
        for (int r = 0; r < buffer->rowCount(); ++r) {
            if (reread->rows()[r].cells != rows[r].cells)
                finding("a saved row read back differently", bytes);
        }
        if (reread->serialize() != written)
            finding("saving is not stable", bytes);
    }
    // A few edits keep the shape.
    if (buffer->rowCount() > 0) {
        buffer->duplicateRow(0);
        buffer->insertColumn(1, QStringLiteral("x"));
        buffer->reorderColumns({});
        buffer->deleteColumn(0);
        for (int r = 0; r < buffer->rowCount(); ++r) {
            if (buffer->rows()[r].cells.size() != buffer->columnCount())
                finding("an edit broke a row's shape", bytes);
        }
    }
    return 0;
}
