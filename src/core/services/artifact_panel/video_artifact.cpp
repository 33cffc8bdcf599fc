/*
 * Drives a video player made by the installed factory: initialisation starts in the constructor,
 * and its outcome arrives by signal, sets one flag and notifies listeners. Disposal drops the
 * player but leaves the flags, so code using m_controller checks it first.
 */
#include "services/artifact_panel/video_artifact.h"

#include "platform/media_player_factory.h"
#include "platform/video_player_controller.h"

#include <QUrl>

namespace solmek {

VideoArtifact::VideoArtifact(const QString &url, QObject *parent) : UrlArtifact(url, parent)
{
    if (MediaPlayerFactory *factory = MediaPlayerFactory::instance())
        m_controller = factory->createVideoController(QUrl(url));
    if (!m_controller) {
        // Nothing to play with (no factory installed): shown as a failed load.
        m_hasError = true;
        return;
    }
    connect(m_controller.get(), &VideoPlayerController::initialized, this, [this] {
        m_initialized = true;
        m_controller->play();
        notifyListeners();
    });
    connect(m_controller.get(), &VideoPlayerController::initializationFailed, this, [this] {
        m_hasError = true;
        notifyListeners();
    });
    // Comes after both connects, so that an outcome signalled during this very call is still
    // received.
    m_controller->initialize();
}

VideoArtifact::~VideoArtifact() = default;

void VideoArtifact::onVisibilityChanged(bool visible)
{
    if (!visible && m_initialized && m_controller && m_controller->isPlaying())
        m_controller->pause();
}

void VideoArtifact::disposeResources() { m_controller.reset(); }

} // namespace solmek
