#pragma once

#include "models/wire_enum.h"

#include <QString>

namespace solmek {

// The nine formats the artifact panel knows; the first three are held as editable buffers.
enum class DocumentFormat { markdown, csv, xlsx, image, video, audio, pdf, docx, pptx };

// Kind words, as a chat-bound artifact names its format.
template <>
struct WireTable<DocumentFormat> {
    static constexpr WireEntry<DocumentFormat> entries[] = {
        {DocumentFormat::markdown, "markdown"}, {DocumentFormat::csv, "csv"},     {DocumentFormat::xlsx, "xlsx"},
        {DocumentFormat::image, "image"},       {DocumentFormat::video, "video"}, {DocumentFormat::audio, "audio"},
        {DocumentFormat::pdf, "pdf"},           {DocumentFormat::docx, "docx"},   {DocumentFormat::pptx, "pptx"},
    };
};

// "csv" for csv, and so on.
inline QString formatKindWord(DocumentFormat format) { return toWire(format); }
// The extension of file names made for the format, without the dot: "md", "csv", "png" …
QString formatDefaultExtension(DocumentFormat format);
// The Content-Type of saves and uploads; the media kinds give a wildcard ("image/*").
QString formatContentType(DocumentFormat format);
// The six read-only formats, whose bytes the panel never downloads itself.
bool formatIsMedia(DocumentFormat format);
// The form error texts use: "DocumentFormat.csv".
QString formatPrintedName(DocumentFormat format);

} // namespace solmek
