#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace solmek::test {

struct ZipPart {
    QString name;
    QByteArray data;
};

// A ZIP archive of the parts in order, deflated.
QByteArray zipParts(const QList<ZipPart> &parts);

struct TestSheet {
    QString name;
    // What goes inside <sheetData>: the row elements.
    QByteArray rows;
};

// The least XLSX workbook holding the sheets (parts xl/worksheets/sheetN.xml) and, when given,
// the shared strings (each written as one plain <si><t>).
QByteArray workbook(const QList<TestSheet> &sheets, const QStringList &sharedStrings = {});

// The parts workbook() writes, for a test that changes one of them.
QList<ZipPart> workbookParts(const QList<TestSheet> &sheets, const QStringList &sharedStrings = {});

} // namespace solmek::test
