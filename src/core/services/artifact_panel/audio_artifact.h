#pragma once

#include "services/artifact_panel/url_artifact.h"

#include <memory>

namespace solmek {

class AudioPlayer;

// An audio file: loads its address into a player at once and plays when it loaded.
class AudioArtifact : public UrlArtifact {
    Q_OBJECT
public:
    explicit AudioArtifact(const QString &url, QObject *parent = nullptr);
    ~AudioArtifact() override;

    QString kind() const override { return QStringLiteral("audio"); }
    // None once disposed, or when no player could be made.
    AudioPlayer *player() const { return m_player.get(); }
    bool hasError() const { return m_hasError; }

protected:
    void disposeResources() override;

private:
    std::unique_ptr<AudioPlayer> m_player;
    bool m_hasError = false;
};

} // namespace solmek
