#pragma once

#include "services/artifact_panel/artifact.h"

namespace solmek {

// A read-only pdf file; its view fetches or shows the address.
class PdfArtifact : public Artifact {
    Q_OBJECT
public:
    explicit PdfArtifact(const QString &url, QObject *parent = nullptr) : Artifact(parent), m_url(url) {}

    QString kind() const override { return QStringLiteral("pdf"); }
    const QString &url() const { return m_url; }

private:
    QString m_url;
};

} // namespace solmek
