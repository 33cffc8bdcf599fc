#pragma once

#include "services/artifact_panel/artifact.h"

namespace solmek {

// A read-only image file; its view fetches or shows the address.
class ImageArtifact : public Artifact {
    Q_OBJECT
public:
    explicit ImageArtifact(const QString &url, QObject *parent = nullptr) : Artifact(parent), m_url(url) {}

    QString kind() const override { return QStringLiteral("image"); }
    const QString &url() const { return m_url; }

private:
    QString m_url;
};

} // namespace solmek
