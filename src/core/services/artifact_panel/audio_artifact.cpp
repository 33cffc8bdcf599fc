#include "services/artifact_panel/audio_artifact.h"

#include "platform/audio_player.h"
#include "platform/media_player_factory.h"

#include <QUrl>

namespace solmek {

AudioArtifact::AudioArtifact(const QString &url, QObject *parent) : UrlArtifact(url, parent)
{
    if (MediaPlayerFactory *factory = MediaPlayerFactory::instance())
        m_player = factory->createAudioPlayer();
    if (!m_player) {
        // Nothing to play with (no factory installed): shown as a failed load.
        m_hasError = true;
        return;
    }
    // The player dies with the artifact, which ends these callbacks.
    connect(m_player.get(), &AudioPlayer::loaded, this, [this] { m_player->play(); });
    connect(m_player.get(), &AudioPlayer::loadFailed, this, [this] {
        m_hasError = true;
        notifyListeners();
    });
    m_player->load(QUrl(url));
}

AudioArtifact::~AudioArtifact() = default;

void AudioArtifact::disposeResources() { m_player.reset(); }

} // namespace solmek
