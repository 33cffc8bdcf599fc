/*
 * Passes the address to UrlArtifact unchanged and adds only the kind word "image".
 */
#pragma once

#include "services/artifact_panel/url_artifact.h"

namespace solmek {

class ImageArtifact : public UrlArtifact {
public:
    explicit ImageArtifact(const QString &url, QObject *parent = nullptr) : UrlArtifact(url, parent) {}
    QString kind() const override { return QStringLiteral("image"); }
};

} // namespace solmek
