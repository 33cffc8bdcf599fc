#pragma once

#include "services/artifact_panel/document_format.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace solmek {

// Decides a file's format from its name, its address, a kind word or its first bytes. Never fails.
class DocumentFormatDetector {
public:
    // Content sniffing: %PDF, a ZIP header (any ZIP container reads as xlsx), a comma-dense start
    // reads as csv, any other non-empty input as markdown. None only for empty input.
    static std::optional<DocumentFormat> fromBytes(const QByteArray &bytes);
    // By the extension after the last "." of the whole text, cut at "?" or "#".
    static std::optional<DocumentFormat> fromPath(const QString &path);
    // By the URL's path, then its "format" and "ext" query hints, then a signed link ending in /pdf.
    static std::optional<DocumentFormat> fromUrl(const QString &url);
    // fromPath, then the bytes when the name says nothing.
    static std::optional<DocumentFormat> detect(const QString &path,
                                                const std::optional<QByteArray> &bytes = std::nullopt);
    // Exact, case-sensitive kind word.
    static std::optional<DocumentFormat> fromKind(const QString &kind);
    // The name of the icon-font glyph for a kind word (any case); a generic file for others.
    static QString iconForKind(const QString &kind);
};

} // namespace solmek
