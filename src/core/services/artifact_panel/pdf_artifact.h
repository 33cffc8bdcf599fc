/*
 * Adds only the kind "pdf" to a UrlArtifact; the base class keeps the address.
 */
#pragma once

#include "services/artifact_panel/url_artifact.h"

namespace solmek {

class PdfArtifact : public UrlArtifact {
public:
    explicit PdfArtifact(const QString &url, QObject *parent = nullptr) : UrlArtifact(url, parent) {}
    QString kind() const override { return QStringLiteral("pdf"); }
};

} // namespace solmek
