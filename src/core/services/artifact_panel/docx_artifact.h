/*
 * Passes the address to UrlArtifact unchanged and adds only the kind word "docx".
 */
#pragma once

#include "services/artifact_panel/url_artifact.h"

namespace solmek {

class DocxArtifact : public UrlArtifact {
public:
    explicit DocxArtifact(const QString &url, QObject *parent = nullptr) : UrlArtifact(url, parent) {}
    QString kind() const override { return QStringLiteral("docx"); }
};

} // namespace solmek
