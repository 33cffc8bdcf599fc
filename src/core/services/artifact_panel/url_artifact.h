#pragma once

#include "services/artifact_panel/artifact.h"

namespace solmek {

// A read-only artifact known by the address it was opened from; its view fetches, streams or
// shows that address.
class UrlArtifact : public Artifact {
    Q_OBJECT
public:
    const QString &url() const { return m_url; }

protected:
    explicit UrlArtifact(const QString &url, QObject *parent = nullptr) : Artifact(parent), m_url(url) {}

private:
    QString m_url;
};

} // namespace solmek
