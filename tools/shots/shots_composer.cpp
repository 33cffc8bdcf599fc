// The two input bars of the composer: empty, typing, uploading, a failed upload, dictating.
#include "shot_hosts.h"
#include "shot_registry.h"

#include "config/brand_config.h"
#include "config/env_config.h"
#include "features/composer/composer_attachments.h"
#include "features/composer/desktop_input_bar.h"
#include "features/composer/home_style_input_bar.h"
#include "platform/audio_capture.h"
#include "platform/text_editing_controller.h"
#include "services/speech/transcription_service.h"
#include "services/speech/voice_dictation_controller.h"
#include "utils/run_detached.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtEndian>

#include <cmath>

namespace solmek::shots {
namespace {

// A microphone that speaks a rising and falling tone once started.
class ToneCapture : public AudioCapture {
public:
    // Answers yes from a coroutine that never suspends, so no permission prompt can hold up a
    // shot.
    QCoro::Task<bool> hasPermission() override { co_return true; }
    void start(const AudioCaptureConfig &) override
    {
        // Queues 32 chunks 5 ms apart and returns at once; the last one leaves after about 31 * 5
        // = 155 ms. With this as the timers' context, chunks still pending are dropped if the
        // capture is destroyed first.
        for (int i = 0; i < 32; ++i) {
            QTimer::singleShot(5 * i, this, [this, i] {
                // The loudness moves between 0.02 and 0.14 of full scale and swells again about
                // every seven chunks, since the absolute sine repeats after pi / 0.45. Chunk 0
                // peaks near 0.02 * 32767 = 655, the loudest chunks near 4587, well within 16
                // bits.
                const double amplitude = 0.02 + 0.12 * std::abs(std::sin(i * 0.45));
                // The buffer may start uninitialised only because the loop below writes all of it:
                // 1600 samples of 2 bytes are exactly 3200 bytes. Change both numbers together.
                QByteArray pcm(3200, Qt::Uninitialized);
                for (int s = 0; s < 1600; ++s)
                    qToLittleEndian<qint16>(qint16(amplitude * 32767 * std::sin(s * 0.3)), pcm.data() + 2 * s);
                Q_EMIT chunkCaptured(pcm);
            });
        }
    }
    // Cancels no timer: chunks that start() has queued still arrive, and the tone ends by itself
    // after the 32nd.
    void stop() override {}
};

// A local dictation channel that is ready at once, so a bar shows its recording state.
class ReadyChannel : public QObject {
public:
    // m_server is both a member and a child of this object. Members are destroyed before the
    // QObject base, and the server then leaves the child list, so it is not deleted twice.
    explicit ReadyChannel(QObject *parent)
        : QObject(parent), m_server(QStringLiteral("shots"), QWebSocketServer::NonSecureMode, this)
    {
        // With no port named, the system picks a free one. Listening here, in the constructor,
        // lets origin() report that port as soon as the object exists.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            // One signal may find several sockets waiting, so the queue is drained until
            // nextPendingConnection() returns null.
            while (QWebSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                // Both messages go out on connecting, without waiting for audio, so the recognised
                // words do not depend on what ToneCapture sends.
                socket->sendTextMessage(QStringLiteral("{\"type\":\"ready\"}"));
                socket->sendTextMessage(QStringLiteral("{\"type\":\"partial\",\"text\":\"and the patio opens\"}"));
            }
        });
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_server.serverPort()); }

private:
    QWebSocketServer m_server;
};

enum class State { empty, typing, uploading, failed, dictating };

// Draws the picture once and returns its path, which the typing and uploading shots share. A file
// left by an earlier run is reused as it stands, so a change to the drawing shows only after that
// file is deleted from the temp directory.
QString samplePicture()
{
    const QString path = QDir::temp().filePath(QStringLiteral("solmek-shot-terrace.png"));
    if (!QFileInfo::exists(path)) {
        QImage image(144, 144, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient sky(0, 0, 0, 144);
        sky.setColorAt(0, QColor::fromRgb(0x8ec5e8));
        sky.setColorAt(1, QColor::fromRgb(0xf2d49b));
        p.fillRect(image.rect(), sky);
        p.setBrush(QColor::fromRgb(0x5b7f3a));
        p.setPen(Qt::NoPen);
        // The ellipse runs past the image on both sides (x from -40 to 190) and below (y from 90
        // to 210), so just its top shows, as a hill along the lower edge.
        p.drawEllipse(QRectF(-40, 90, 230, 120));
        // The painter has to finish with the image before it is saved.
        p.end();
        image.save(path);
    }
    return path;
}

Attachment tile(const QString &name, const QString &mime, UploadStatus status, int progress,
                const std::optional<QString> &path = std::nullopt)
{
    Attachment a = Attachment::fromLocalFile(name, name, path.value_or(QString()), mime, 120'000);
    // fromLocalFile() is given a plain string, so a missing path goes in as an empty one and is
    // cleared here: the tile then has no path at all, which is not the same as an empty path.
    if (!path)
        a.path.reset();
    a.uploadStatus = status;
    a.uploadProgress = progress;
    // A finished upload gets a url and a failed one a message; a tile that is still uploading gets
    // neither.
    if (status == UploadStatus::success)
        a.url = QStringLiteral("https://files.example.com/") + name;
    if (status == UploadStatus::error)
        a.errorMessage = QStringLiteral("Upload failed");
    return a;
}

// Builds one bar in the wanted state. The helpers and the bar are all parented to box, so whoever
// deletes the returned widget frees them with it.
QWidget *bar(ComposerBarKind kind, State state)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the bar and takes the spare height, which keeps the bar at the
    // bottom of the shot.
    column->addStretch();
    auto *text = new TextEditingController(QString(), box);
    ReadyChannel *channel = nullptr;
    // The order matters: the channel must be listening before its origin is read, and the hosts
    // must point at it before toggle() below starts dictation. The URLs are set through static
    // calls and so outlast this function, which is why their reset is tied to box.
    if (state == State::dictating) {
        channel = new ReadyChannel(box);
        EnvConfig::setEnvironmentForTesting(Environment::local);
        EnvConfig::setAllBaseUrlsForTesting(channel->origin());
        resetHostsWhenGone(box, &EnvConfig::resetForTesting);
    }
    // The second argument is a coroutine that yields a fixed string at once. Its lambda captures
    // nothing, so it cannot be left holding a dead reference.
    auto *dictation = new TranscriptionService(
        std::make_unique<ToneCapture>(),
        []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("shot"); }, {}, box);
    const QString hint = QStringLiteral("Ask anything, or drop a file");
    ComposerBarBase *b = nullptr;
    if (kind == ComposerBarKind::desktop) {
        DesktopInputBar::Params p;
        p.hintText = hint;
        p.horizontalPadding = 16;
        p.controller = text;
        p.dictation = dictation;
        p.onPickFromLibrary = [] {};
        b = new DesktopInputBar(std::move(p), box);
    } else {
        HomeStyleInputBar::Params p;
        p.hintText = hint;
        p.controller = text;
        p.dictation = dictation;
        p.showDisclaimer = true;
        p.disclaimerText = BrandConfig::appName() + QStringLiteral(" can make mistakes. Check important details.");
        b = new HomeStyleInputBar(std::move(p), box);
    }
    column->addWidget(b);
    ComposerAttachments *tray = b->attachmentModel();
    switch (state) {
    case State::empty: break;
    case State::typing:
        text->setText(QStringLiteral("Draft a note to our regulars about the spring menu"));
        tray->append(tile(QStringLiteral("terrace.png"), QStringLiteral("image/png"), UploadStatus::success, 100,
                          samplePicture()));
        tray->append(
            tile(QStringLiteral("spring-menu.pdf"), QStringLiteral("application/pdf"), UploadStatus::success, 100));
        break;
    case State::uploading:
        text->setText(QStringLiteral("Compare these with last quarter"));
        tray->append(tile(QStringLiteral("q1-sales.xlsx"), QStringLiteral("application/vnd.ms-excel"),
                          UploadStatus::success, 100));
        tray->append(tile(QStringLiteral("terrace.png"), QStringLiteral("image/png"), UploadStatus::uploading, 45,
                          samplePicture()));
        break;
    case State::failed:
        text->setText(QStringLiteral("Summarise the supplier contracts"));
        tray->append(
            tile(QStringLiteral("supplier-a.docx"), QStringLiteral("application/msword"), UploadStatus::success, 100));
        tray->append(tile(QStringLiteral("supplier-b.pdf"), QStringLiteral("application/pdf"), UploadStatus::error, 0));
        break;
    case State::dictating:
        text->setText(QStringLiteral("Remind me to order basil"));
        // bar() is no coroutine and cannot await toggle(), so the task is started detached and
        // goes on after box has been returned.
        runDetached(b->voice()->toggle(), b, QStringLiteral("shots"));
        break;
    }
    return box;
}

// Objects at namespace scope are initialised from top to bottom within a file, so the sizes stay
// above the registrations that read them.
const QSize desktopSize(760, 300);
const QSize homeSize(420, 300);

} // namespace

SOLMEK_SHOT(
    "composer-desktop-empty", [](QWidget *) { return bar(ComposerBarKind::desktop, State::empty); }, desktopSize);
SOLMEK_SHOT(
    "composer-desktop-typing", [](QWidget *) { return bar(ComposerBarKind::desktop, State::typing); }, desktopSize);
SOLMEK_SHOT(
    "composer-desktop-uploading", [](QWidget *) { return bar(ComposerBarKind::desktop, State::uploading); },
    desktopSize);
SOLMEK_SHOT(
    "composer-desktop-failed", [](QWidget *) { return bar(ComposerBarKind::desktop, State::failed); }, desktopSize);
// The 400 ms of settling outlast the roughly 155 ms in which ToneCapture sends its chunks.
SOLMEK_SHOT(
    "composer-desktop-dictating", [](QWidget *) { return bar(ComposerBarKind::desktop, State::dictating); },
    desktopSize, 400);
SOLMEK_SHOT(
    "composer-home-empty", [](QWidget *) { return bar(ComposerBarKind::homeStyle, State::empty); }, homeSize);
SOLMEK_SHOT(
    "composer-home-typing", [](QWidget *) { return bar(ComposerBarKind::homeStyle, State::typing); }, homeSize);
SOLMEK_SHOT(
    "composer-home-uploading", [](QWidget *) { return bar(ComposerBarKind::homeStyle, State::uploading); }, homeSize);
SOLMEK_SHOT(
    "composer-home-failed", [](QWidget *) { return bar(ComposerBarKind::homeStyle, State::failed); }, homeSize);
SOLMEK_SHOT(
    "composer-home-dictating", [](QWidget *) { return bar(ComposerBarKind::homeStyle, State::dictating); }, homeSize,
    400);

} // namespace solmek::shots
