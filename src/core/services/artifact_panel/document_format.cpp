/*
 * Derives a format's file extension, content type, media flag and printed name from the enum value
 * alone, with no stored state.
 */
#include "services/artifact_panel/document_format.h"

namespace solmek {

QString formatDefaultExtension(DocumentFormat format)
{
    switch (format) {
    case DocumentFormat::markdown: return QStringLiteral("md");
    case DocumentFormat::csv: return QStringLiteral("csv");
    case DocumentFormat::xlsx: return QStringLiteral("xlsx");
    // Image, video and audio each cover several extensions, so one is fixed for each: an image
    // gets "png", although jpg and gif files are images too.
    case DocumentFormat::image: return QStringLiteral("png");
    case DocumentFormat::video: return QStringLiteral("mp4");
    case DocumentFormat::audio: return QStringLiteral("mp3");
    case DocumentFormat::pdf: return QStringLiteral("pdf");
    case DocumentFormat::docx: return QStringLiteral("docx");
    case DocumentFormat::pptx: return QStringLiteral("pptx");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new format lacks a case.
    return QString();
}

QString formatContentType(DocumentFormat format)
{
    switch (format) {
    case DocumentFormat::markdown: return QStringLiteral("text/markdown");
    case DocumentFormat::csv: return QStringLiteral("text/csv");
    case DocumentFormat::xlsx:
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    case DocumentFormat::image: return QStringLiteral("image/*");
    case DocumentFormat::video: return QStringLiteral("video/*");
    case DocumentFormat::audio: return QStringLiteral("audio/*");
    case DocumentFormat::pdf: return QStringLiteral("application/pdf");
    case DocumentFormat::docx:
        return QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
    case DocumentFormat::pptx:
        return QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");
    }
    return QString();
}

// Decided by exclusion: a format added to the enum counts as media until it is named here.
bool formatIsMedia(DocumentFormat format)
{
    return format != DocumentFormat::markdown && format != DocumentFormat::csv && format != DocumentFormat::xlsx;
}

QString formatPrintedName(DocumentFormat format) { return QStringLiteral("DocumentFormat.") + formatKindWord(format); }

} // namespace solmek
