/*
 * Picks the class that holds a document from its format alone, along two separate routes. Formats
 * edited in the panel are parsed from their bytes, while the others only get the address and load
 * nothing here. The two switches together cover both kinds, so a caller has to know which kind it
 * has before it chooses a function.
 */
#include "services/artifact_panel/artifact_panel_buffers.h"

#include "models/state_error.h"
#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/docx_artifact.h"
#include "services/artifact_panel/image_artifact.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/pdf_artifact.h"
#include "services/artifact_panel/pptx_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include "services/artifact_panel/xlsx_buffer.h"

namespace solmek {

std::shared_ptr<Artifact> buildEditableBuffer(const QByteArray &bytes, DocumentFormat format)
{
    switch (format) {
    case DocumentFormat::markdown: return MarkdownBuffer::fromBytes(bytes);
    case DocumentFormat::csv: return CsvBuffer::fromBytes(bytes);
    case DocumentFormat::xlsx: return XlsxBuffer::fromBytes(bytes);
    // Null is an answer and not an error here; openFromUrl() turns it into a StateError that names
    // the format.
    default: return nullptr;
    }
}

std::shared_ptr<Artifact> buildMediaArtifact(const QString &url, DocumentFormat format)
{
    switch (format) {
    case DocumentFormat::image: return std::make_shared<ImageArtifact>(url);
    case DocumentFormat::video: return std::make_shared<VideoArtifact>(url);
    case DocumentFormat::audio: return std::make_shared<AudioArtifact>(url);
    case DocumentFormat::pdf: return std::make_shared<PdfArtifact>(url);
    case DocumentFormat::docx: return std::make_shared<DocxArtifact>(url);
    case DocumentFormat::pptx: return std::make_shared<PptxArtifact>(url);
    default: break;
    }
    // Reached by markdown, csv and xlsx, which need their bytes and cannot be shown from an
    // address.
    throw StateError(QStringLiteral("Non-media format ") + formatPrintedName(format) +
                     QStringLiteral(" cannot use the media streaming path."));
}

} // namespace solmek
