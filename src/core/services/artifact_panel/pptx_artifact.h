#pragma once

#include "services/artifact_panel/artifact.h"

namespace solmek {

// A read-only pptx file; its view fetches or shows the address.
class PptxArtifact : public Artifact {
    Q_OBJECT
public:
    explicit PptxArtifact(const QString &url, QObject *parent = nullptr) : Artifact(parent), m_url(url) {}

    QString kind() const override { return QStringLiteral("pptx"); }
    const QString &url() const { return m_url; }

private:
    QString m_url;
};

} // namespace solmek
