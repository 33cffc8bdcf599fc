#pragma once

#include "services/artifact_panel/artifact.h"

namespace solmek {

// A read-only docx file; its view fetches or shows the address.
class DocxArtifact : public Artifact {
    Q_OBJECT
public:
    explicit DocxArtifact(const QString &url, QObject *parent = nullptr) : Artifact(parent), m_url(url) {}

    QString kind() const override { return QStringLiteral("docx"); }
    const QString &url() const { return m_url; }

private:
    QString m_url;
};

} // namespace solmek
