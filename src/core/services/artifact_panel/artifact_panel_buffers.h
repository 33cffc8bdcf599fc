#pragma once

#include "services/artifact_panel/document_format.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace solmek {

class Artifact;

// The editable buffer of markdown, CSV or a workbook; none for other formats. A workbook that
// does not read throws XlsxReadError.
std::shared_ptr<Artifact> buildEditableBuffer(const QByteArray &bytes, DocumentFormat format);
// The read-only artifact of a media format, holding its address; the three buffer formats throw
// StateError.
std::shared_ptr<Artifact> buildMediaArtifact(const QString &url, DocumentFormat format);

} // namespace solmek
