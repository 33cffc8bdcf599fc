/*
 * Builds small XLSX files in memory, so tests need no binary fixtures. workbookParts writes the
 * XML parts as plain bytes and zipParts packs them; a test can change a part between the two
 * steps. An archive that cannot be created or extended ends the process through qFatal, so callers
 * get no error to check.
 */
#include "test_workbook.h"

#include <QBuffer>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace solmek::test {

QByteArray zipParts(const QList<ZipPart> &parts)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The archive writes through the buffer into bytes, so both must outlive it.
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        qFatal("zipParts: cannot create the archive");
    for (const ZipPart &part : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name)))
            qFatal("zipParts: cannot add %s", qPrintable(part.name));
        file.write(part.data);
        // Closing finishes the entry; the archive takes one open entry at a time.
        file.close();
    }
    // The central directory is written on close, so bytes is a readable archive only after this.
    zip.close();
    return bytes;
}

QList<ZipPart> workbookParts(const QList<TestSheet> &sheets, const QStringList &sharedStrings)
{
    const QByteArray head = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    QByteArray book = head +
                      R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray rels = head + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    QList<ZipPart> parts;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The number ties three places together: the first sheet gets sheetId 1, relationship rId1
        // and the part sheet1.xml. A mismatch would leave the workbook pointing at a part that is
        // not there.
        const QByteArray n = QByteArray::number(i + 1);
        book += "<sheet name=\"" + sheets[i].name.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"worksheets/sheet" +
                n + ".xml\"/>";
        parts.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                      head +
                          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                          "<sheetData>" +
                          sheets[i].rows + "</sheetData></worksheet>"});
    }
    book += "</sheets></workbook>";
    rels += "</Relationships>";
    // The two prepends put the workbook first and its relationships second, ahead of the sheets;
    // shared strings, if any, come last.
    parts.prepend({QStringLiteral("xl/_rels/workbook.xml.rels"), rels});
    parts.prepend({QStringLiteral("xl/workbook.xml"), book});
    if (!sharedStrings.isEmpty()) {
        QByteArray strings = head + R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        // Texts are escaped here, so "a<b" is stored as "a&lt;b". Their list position is the index
        // by which a cell refers to them.
        for (const QString &s : sharedStrings)
            strings += "<si><t>" + s.toHtmlEscaped().toUtf8() + "</t></si>";
        strings += "</sst>";
        parts.append({QStringLiteral("xl/sharedStrings.xml"), strings});
    }
    return parts;
}

QByteArray workbook(const QList<TestSheet> &sheets, const QStringList &sharedStrings)
{
    return zipParts(workbookParts(sheets, sharedStrings));
}

} // namespace solmek::test
