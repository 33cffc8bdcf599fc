#pragma once

#include "services/artifact_panel/editable_artifact.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

class XlsxReadControl;

// A workbook as read: sheet names in workbook order and each sheet's grid.
struct XlsxContent {
    QStringList sheetNames;
    QHash<QString, QList<QStringList>> sheets;
};

// Bounds on what one workbook may make the reader do; a workbook past any of them fails to open
// with XlsxReadError (tooLarge). A workbook comes from outside, so none of this is trusted.
struct XlsxLimits {
    // Uncompressed bytes read from one part, and from all parts together.
    qint64 maxEntryBytes = 256ll * 1024 * 1024;
    qint64 maxTotalBytes = 512ll * 1024 * 1024;
    // The sheet size of the format itself.
    int maxColumns = 16384;
    int maxRows = 1048576;
    // Cells of all sheets' grids together (the grid is dense: one far cell fills its rectangle).
    qint64 maxCells = 10'000'000;
    // Characters one entity reference may expand to.
    int maxEntityExpansion = 1024;
};

// A workbook opened read-only as text grids, one per sheet in workbook order. Cells hold their
// stored text: shared and inline strings, "TRUE"/"FALSE" for booleans, numbers and dates as the
// serial numbers written, a formula's last result. A merged range shows its value in its top-left
// cell only. Never dirty; serialises to the bytes it was opened from.
class XlsxBuffer : public EditableArtifact {
    Q_OBJECT
public:
    // Reads every sheet at once. Throws XlsxReadError for bytes that are not a readable archive,
    // a part that is not well-formed or not UTF-8, or a workbook past `limits`.
    static std::unique_ptr<XlsxBuffer> fromBytes(const QByteArray &bytes, const XlsxLimits &limits = {});
    // The reading alone, safe on any thread (it makes no QObject): what fromBytes reads. With a
    // control it reports progress and stops with XlsxReadError (cancelled) once asked to.
    static XlsxContent read(const QByteArray &bytes, const XlsxLimits &limits = {}, XlsxReadControl *control = nullptr);
    // The buffer of what read() gave, on the thread that is to own it.
    static std::unique_ptr<XlsxBuffer> fromContent(const QByteArray &bytes, XlsxContent content);

    QString kind() const override { return QStringLiteral("xlsx"); }

    QStringList sheetNames() const { return m_sheetNames; }
    const std::optional<QString> &activeSheetName() const { return m_activeSheetName; }
    // Notifies when the name changes; the name is not checked against the sheets.
    void setActiveSheetName(const QString &name);

    // The sheet's first row; empty for an unknown or empty sheet.
    QStringList headersFor(const QString &sheet) const;
    // The rows after the first; empty for an unknown sheet or one of at most one row.
    QList<QStringList> bodyFor(const QString &sheet) const;
    // The whole sheet as CSV, every line ending in CR LF; no bytes for an unknown or empty sheet.
    QByteArray exportSheetAsCsv(const QString &sheet) const;

    QByteArray serialize() const override { return originalBytes(); }

private:
    explicit XlsxBuffer(const QByteArray &bytes);

    QStringList m_sheetNames;
    QHash<QString, QList<QStringList>> m_sheets;
    std::optional<QString> m_activeSheetName;
};

} // namespace solmek
