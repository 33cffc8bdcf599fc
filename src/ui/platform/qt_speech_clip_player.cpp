/*
 * Plays local sound clips through a media player that is created by the first load(). The player's
 * callbacks become signals on this object, and load() is a coroutine that sets the source and then
 * sleeps on statusMoved until the status settles. Before a load() has created the player, play()
 * and stop() do nothing.
 */
#include "platform/qt_speech_clip_player.h"

#include "platform/media_backend.h"
#include "platform/media_module.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <stdexcept>

namespace solmek {

namespace {

// How long a local clip may take to load before it counts as unreadable.
constexpr std::chrono::seconds kLoadWait{5};

// True once loading has ended, well or badly; invalid counts too, so that a broken clip ends the
// wait at once.
bool settled(MediaStatus status)
{
    return status == MediaStatus::loaded || status == MediaStatus::invalid || status == MediaStatus::buffered ||
           status == MediaStatus::endOfMedia;
}

} // namespace

QtSpeechClipPlayer::QtSpeechClipPlayer(QObject *parent) : SpeechClipPlayer(parent) {}

QtSpeechClipPlayer::~QtSpeechClipPlayer() = default;

void QtSpeechClipPlayer::install()
{
    SpeechClipPlayer::setFactory([] { return std::make_unique<QtSpeechClipPlayer>(); });
}

bool QtSpeechClipPlayer::ensurePlayer()
{
    if (m_player)
        return true;
    MediaBackend *media = MediaModule::backend();
    if (!media)
        return false;
    MediaPlayerEvents events;
    // The player dies with this object, and with it these callbacks.
    events.onStatusChanged = [this](MediaStatus status) {
        Q_EMIT statusMoved();
        if (status == MediaStatus::endOfMedia)
            Q_EMIT completed();
    };
    events.onError = [this](const QString &text) { Q_EMIT failed(text); };
    m_player = media->createPlayer(events);
    // A volume set before the player existed was only stored, so it is applied here.
    m_player->setVolume(m_volume);
    return true;
}

void QtSpeechClipPlayer::setVolume(double volume)
{
    m_volume = volume;
    if (m_player)
        m_player->setVolume(volume);
}

QCoro::Task<qint64> QtSpeechClipPlayer::load(QString filePath)
{
    if (!ensurePlayer())
        throw std::runtime_error("The clip could not be opened");
    // This object may be deleted while the coroutine is suspended, so after a wait its members are
    // reached only through this pointer.
    QPointer<QtSpeechClipPlayer> self(this);
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(filePath));
    // The status is read before waiting because it may have settled already. The time limit starts
    // anew with each change.
    while (self && !settled(self->m_player->status())) {
        auto next = qCoro(self.data(), &QtSpeechClipPlayer::statusMoved, kLoadWait);
        const auto moved = co_await std::move(next);
        if (!moved)
            break;
    }
    if (!self || self->m_player->status() == MediaStatus::noMedia)
        throw std::runtime_error("The clip could not be opened");
    // An invalid clip reports a length of 0 instead of throwing.
    const qint64 duration = self->m_player->status() == MediaStatus::invalid ? 0 : self->m_player->durationMs();
    co_return duration;
}

void QtSpeechClipPlayer::play()
{
    if (m_player)
        m_player->play();
}

void QtSpeechClipPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace solmek
