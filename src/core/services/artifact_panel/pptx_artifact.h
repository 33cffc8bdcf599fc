/*
 * Adds only the kind "pptx" to a UrlArtifact; the base class keeps the address.
 */
#pragma once

#include "services/artifact_panel/url_artifact.h"

namespace solmek {

class PptxArtifact : public UrlArtifact {
public:
    explicit PptxArtifact(const QString &url, QObject *parent = nullptr) : UrlArtifact(url, parent) {}
    QString kind() const override { return QStringLiteral("pptx"); }
};

} // namespace solmek
