/*
 * Shows an audio or a video artifact with its controls and keeps both views in step with the
 * player. News travels one way: the signals of the artifact and of its player all land in
 * follow(), which reads the whole state afresh and writes it to the widgets. The user's clicks and
 * slider moves go straight to the player, and their effect comes back through those same signals.
 * Because follow() writes the sliders the user also moves, each view has its own means of not
 * taking its own writes for a seek. The artifact is held by a QPointer, so callbacks test it
 * before use.
 */
#include "features/artifact_panel/media_views.h"

#include "features/artifact_panel/artifact_panel_style.h"
#include "features/artifact_panel/panel_chrome.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_card.h"
#include "kit/text_color.h"
#include "platform/audio_player.h"
#include "platform/qt_media_players.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace solmek {

// Part seconds are cut off, not rounded, and a negative time shows as 00:00. For 3725000 ms the
// total is 3725 s: hours 1, minutes 62 - 60 = 2, seconds 3725 - 3720 = 5, which gives 1:02:05.
QString formatMediaTime(qint64 milliseconds)
{
    const qint64 total = std::max<qint64>(0, milliseconds / 1000);
    const qint64 hours = total / 3600;
    const qint64 minutes = total / 60 - hours * 60;
    const qint64 seconds = total - (total / 60) * 60;
    const QString mmss =
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    // 3599 s still reads 59:59; one second later the hour appears and the text becomes 1:00:00.
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

namespace {

// The accessible name is copied from the text once, here; a later setText() does not change it.
QLabel *plainMediaLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(text);
    return label;
}

// The colour comes as a token such as &AppTheme::txtSecondary, not as a finished QColor, and
// setTextColor() is left to resolve it.
QLabel *mediaLabel(const QString &text, TextColorToken color, const TextStyle &style, QWidget *parent)
{
    QLabel *label = plainMediaLabel(text, style, parent);
    setTextColor(label, color);
    return label;
}

// The same in a colour of both modes.
QLabel *mediaLabel(const QString &text, const QColor &color, const TextStyle &style, QWidget *parent)
{
    QLabel *label = plainMediaLabel(text, style, parent);
    setTextColor(label, color);
    return label;
}

// Only the alpha of the onAccent colour is replaced, from 0 for clear to 1 for opaque. The video
// view uses 0.7 for its texts and 0.38 for the failure glyph.
QColor whiteAt(qreal alpha)
{
    QColor c = AppTheme::onAccent();
    c.setAlphaF(alpha);
    return c;
}

// The 64 px accent circle: a spinner while the player is busy, else play or pause.
class PlayPauseCircle : public QAbstractButton {
public:
    PlayPauseCircle(AudioPlayer *player, QWidget *parent) : QAbstractButton(parent), m_player(player)
    {
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
        follow();
    }
    // Needed whenever the playing state changes: the accessible name is stored, so it would go
    // stale. The glyph is not stored; paintEvent() asks the player again.
    void follow()
    {
        const bool playing = m_player && m_player->isPlaying();
        setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        p.drawEllipse(QRectF(rect()));
        const bool playing = m_player && m_player->isPlaying();
        LucideIcon::paint(p, QRectF(rect()), playing ? Glyph::pause : Glyph::play, 28, AppTheme::onAccent());
    }

private:
    // Null once the player is destroyed; the button then counts as not playing and draws the play
    // glyph.
    QPointer<AudioPlayer> m_player;
};

} // namespace

// Builds one of two shapes. Without a usable player there is only the failure text, and the early
// return leaves m_card, m_play and m_slider null, which follow() has to allow for. Otherwise the
// card with the controls is built and follow() fills it.
AudioArtifactView::AudioArtifactView(AudioArtifact *artifact, QWidget *parent) : QWidget(parent), m_artifact(artifact)
{
    setObjectName(QStringLiteral("audioArtifactView"));
    setAutoFillBackground(true);
    setPaletteColor(this, QPalette::Window, &AppTheme::documentCanvas);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, 0);
    outer->addStretch(1);
    AudioPlayer *player = artifact ? artifact->player() : nullptr;
    if (!artifact || artifact->hasError() || !player) {
        // The layout holds just the first stretch here, so count() is 1: the glyph goes in at 1
        // and the text at 2, and the stretch added next centres them vertically.
        showFailure(outer, outer->count());
        outer->addStretch(1);
        if (artifact)
            connect(artifact, &Artifact::changed, this, &AudioArtifactView::follow);
        return;
    }
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *circle = new PlayPauseCircle(player, content);
    // Kept as a plain QWidget because the circle's class is local to this source; follow() casts
    // it back.
    m_play = circle;
    connect(circle, &QAbstractButton::clicked, this, &AudioArtifactView::togglePlayback);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    column->addSpacing(AppTheme::space20);
    m_slider = new QSlider(Qt::Horizontal, content);
    m_slider->setAccessibleName(QStringLiteral("Playback position"));
    m_slider->setRange(0, 1);
    column->addWidget(m_slider);
    auto *times = new QHBoxLayout;
    m_position = mediaLabel(formatMediaTime(0), &AppTheme::txtSecondary, AppTheme::labelSmall(), content);
    m_duration = mediaLabel(formatMediaTime(0), &AppTheme::txtSecondary, AppTheme::labelSmall(), content);
    times->addWidget(m_position);
    times->addStretch(1);
    times->addWidget(m_duration);
    column->addSpacing(AppTheme::space4);
    column->addLayout(times);
    m_card =
        new ElegantCard(content, QMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24),
                        ElegantElevation::standard, this);
    m_card->setMaximumWidth(480);
    outer->addWidget(m_card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    m_card->setMinimumWidth(320);
    // Moving the slider seeks at once, on every change.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        // follow() sets m_seeking while it writes the slider. Without this test every position
        // report would come back as a seek and disturb the playback.
        if (m_seeking || !m_artifact || !m_artifact->player())
            return;
        // The slider's value is already in milliseconds, since follow() sets its range from the
        // duration.
        m_artifact->player()->seek(value);
    });
    connect(player, &MediaPlayback::positionChanged, this, &AudioArtifactView::follow);
    connect(player, &MediaPlayback::playingChanged, this, &AudioArtifactView::follow);
    connect(artifact, &Artifact::changed, this, &AudioArtifactView::follow);
    // The signals tell only of changes to come, so the state the player already has is read once
    // by hand.
    follow();
}

// Inserts at a given place instead of appending, because it serves both the constructor and a
// failure that comes later, when a stretch already follows. Setting m_error also marks the failure
// as shown, which keeps follow() from building it twice.
void AudioArtifactView::showFailure(QVBoxLayout *outer, int at)
{
    QLabel *glyph = mediaLabel(LucideIcon::text(Glyph::music), &AppTheme::txtTertiary, AppTheme::labelMedium(), this);
    // The glyph is a character of the icon font, so the text font given by the label style has to
    // be replaced.
    glyph->setFont(LucideIcon::font(40));
    DecorativeGlyph::mark(glyph);
    outer->insertWidget(at, glyph);
    m_error = mediaLabel(QStringLiteral("Couldn't play audio"), &AppTheme::txtSecondary, AppTheme::labelMedium(), this);
    outer->insertWidget(at + 1, m_error);
}

// Does not touch the button: the player's playingChanged signal calls follow(), which switches the
// glyph and the name.
void AudioArtifactView::togglePlayback()
{
    AudioPlayer *player = m_artifact ? m_artifact->player() : nullptr;
    if (!player)
        return;
    if (player->isPlaying())
        player->pause();
    else
        player->play();
}

void AudioArtifactView::follow()
{
    AudioPlayer *player = m_artifact ? m_artifact->player() : nullptr;
    // A load that fails once the player shows (the source, or no media framework) turns the
    // card into the failure.
    if (m_card && !m_error && m_artifact && m_artifact->hasError()) {
        auto *outer = static_cast<QVBoxLayout *>(layout());
        // The card stays in the layout when hidden, so its index remains good. With stretch, card,
        // stretch the index is 1: the glyph lands at 1, the text at 2, and the hidden card moves
        // to 3 and takes no room.
        const int at = outer->indexOf(m_card);
        m_card->hide();
        showFailure(outer, at);
        return;
    }
    if (!m_slider || !player || m_error)
        return;
    const qint64 duration = std::max<qint64>(0, player->durationMs());
    // At least 1, so the range is not empty while the duration is unknown, and at most kSliderMax,
    // so that it fits the slider's int. That limit is about 12.4 days in milliseconds.
    const qint64 maximum = std::clamp<qint64>(duration, 1, kSliderMax);
    // A player may report a position slightly past the end: 10250 ms in a file of 10000 ms is held
    // at 10000.
    const qint64 position =
        std::clamp<qint64>(std::clamp<qint64>(player->positionMs(), 0, std::max<qint64>(1, duration)), 0, maximum);
    // The flag covers both calls, as setRange() can also change the value, and so emit
    // valueChanged, when the old value falls outside the new range.
    m_seeking = true;
    m_slider->setRange(0, int(maximum));
    m_slider->setValue(int(position));
    m_slider->setEnabled(duration > 0);
    m_seeking = false;
    m_position->setText(formatMediaTime(player->positionMs()));
    m_duration->setText(formatMediaTime(duration));
    m_position->setAccessibleName(m_position->text());
    m_duration->setAccessibleName(m_duration->text());
    // The cast holds because the constructor sets m_play before m_slider, and m_slider was tested
    // above.
    static_cast<PlayPauseCircle *>(m_play)->follow();
}

// The view has no layout of its own, because the controls lie over the picture; layoutPicture()
// places the children by hand. The state box and the controls are both built here in any case, and
// follow() chooses which one shows.
VideoArtifactView::VideoArtifactView(VideoArtifact *artifact, QWidget *parent) : QWidget(parent), m_artifact(artifact)
{
    setObjectName(QStringLiteral("videoArtifactView"));
    setAccessibleName(QStringLiteral("Video"));
    m_stateBox = new QWidget(this);
    auto *stateColumn = new QVBoxLayout(m_stateBox);
    stateColumn->addStretch(1);
    m_stateGlyph = mediaLabel(LucideIcon::text(Glyph::videoOff), whiteAt(0.38), AppTheme::labelMedium(), m_stateBox);
    m_stateGlyph->setFont(LucideIcon::font(40));
    DecorativeGlyph::mark(m_stateGlyph);
    stateColumn->addWidget(m_stateGlyph);
    m_stateSpinner = new PanelBusySpinner(24, AppTheme::accent(), m_stateBox);
    stateColumn->addWidget(m_stateSpinner, 0, Qt::AlignHCenter);
    m_state = mediaLabel(QString(), whiteAt(0.7), AppTheme::labelMedium(), m_stateBox);
    stateColumn->addWidget(m_state);
    stateColumn->addStretch(1);
    m_controls = new QWidget(this);
    auto *column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 5, 0, 0);
    m_progress = new QSlider(Qt::Horizontal, m_controls);
    m_progress->setAccessibleName(QStringLiteral("Playback position"));
    column->addWidget(m_progress);
    column->addSpacing(AppTheme::space8);
    auto *row = new QHBoxLayout;
    m_position = mediaLabel(formatMediaTime(0), whiteAt(0.7), AppTheme::labelSmall(), m_controls);
    m_position->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both time labels take a stretch of 1 and so share the free width, which keeps the play
    // button from shifting as the digits change.
    row->addWidget(m_position, 1);
    m_play = new PanelIconButton(
        QStringLiteral("Play"), Glyph::play,
        [this] {
            // The controller is looked up at each click, not captured, so the button does not hold
            // on to one that has gone.
            VideoPlayerController *c = m_artifact ? m_artifact->controller() : nullptr;
            if (!c)
                return;
            if (c->isPlaying())
                c->pause();
            else
                c->play();
        },
        AppTheme::onAccent(), m_controls);
    row->addWidget(m_play);
    m_total = mediaLabel(formatMediaTime(0), whiteAt(0.7), AppTheme::labelSmall(), m_controls);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_total, 1);
    row->addSpacing(AppTheme::space8);
    m_open = new PanelIconButton(
        QStringLiteral("Open externally"), Glyph::externalLink,
        [this] {
            if (!m_artifact)
                return;
            // Strict mode does not repair a malformed address; it leaves the URL invalid, and then
            // nothing is opened.
            const QUrl url(m_artifact->url(), QUrl::StrictMode);
            // The host's allow-list decides; a refusal is silent.
            if (url.isValid() && UiHost::instance())
                UiHost::instance()->openExternalUrl(url);
        },
        whiteAt(0.7), m_controls);
    row->addWidget(m_open);
    column->addLayout(row);
    // sliderMoved comes only while the handle is held, and follow() leaves the value alone during
    // that time, so no flag like the audio view's m_seeking is needed.
    connect(m_progress, &QSlider::sliderMoved, this, [this](int value) {
        if (m_artifact && m_artifact->controller())
            m_artifact->controller()->seek(value);
    });
    if (artifact) {
        connect(artifact, &Artifact::changed, this, &VideoArtifactView::follow);
        if (VideoPlayerController *c = artifact->controller()) {
            connect(c, &MediaPlayback::positionChanged, this, &VideoArtifactView::follow);
            connect(c, &MediaPlayback::playingChanged, this, &VideoArtifactView::follow);
        }
    }
    follow();
}

// Exactly one of three states holds: failed, ready, or loading when it is neither. A missing
// artifact or controller counts as failed, so ready also means that both pointers can be used
// below.
void VideoArtifactView::follow()
{
    const bool failed = !m_artifact || m_artifact->hasError() || !m_artifact->controller();
    const bool ready = !failed && m_artifact->isInitialized();
    m_stateBox->setVisible(!ready);
    m_stateGlyph->setVisible(failed);
    m_stateSpinner->setVisible(!failed && !ready);
    m_state->setText(failed ? QStringLiteral("Couldn't play video") : QStringLiteral("Loading video…"));
    m_state->setAccessibleName(m_state->text());
    m_controls->setVisible(ready);
    if (ready && !m_surfaceAttached) {
        // Marked first: news the player gives while the surface is made lands here again, and
        // must not make a second surface.
        m_surfaceAttached = true;
        // Only the Qt controller can make a surface. With another kind the picture stays null and
        // the controls still work.
        auto *qt = qobject_cast<QtVideoPlayerController *>(m_artifact->controller());
        if (QWidget *surface = qt ? qt->createVideoSurface(this) : nullptr) {
            surface->setAccessibleName(QStringLiteral("Video picture"));
            m_picture = surface;
            surface->show();
            // The surface is a newer child and would stack above the controls and cover them.
            m_controls->raise();
        }
        // No resize need follow the new surface, so it gets its place at once.
        layoutPicture();
    }
    if (ready) {
        VideoPlayerController *c = m_artifact->controller();
        const bool playing = c->isPlaying();
        m_play->setGlyph(playing ? Glyph::pause : Glyph::play);
        m_play->setLabel(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
        m_progress->setRange(0, int(std::clamp<qint64>(c->durationMs(), 1, AudioArtifactView::kSliderMax)));
        // While the user holds the handle, a position report must not pull it out of their hand.
        if (!m_progress->isSliderDown())
            m_progress->setValue(int(std::max<qint64>(0, c->positionMs())));
        m_position->setText(formatMediaTime(c->positionMs()));
        m_total->setText(formatMediaTime(c->durationMs()));
    }
}

void VideoArtifactView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPicture();
}

// Runs on every resize and once when the surface is made, so the picture may still be null.
void VideoArtifactView::layoutPicture()
{
    m_stateBox->setGeometry(rect());
    // The picture gets the largest centred square: in a view of 900 by 600 the side is 600, at x
    // 150 and y 0.
    const int side = std::min(width(), height());
    if (m_picture)
        m_picture->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
    const int h = m_controls->sizeHint().height();
    // The controls keep the height they ask for and sit space16 above the bottom edge, with the
    // same gap at both sides.
    m_controls->setGeometry(AppTheme::space16, height() - AppTheme::space16 - h, width() - 2 * AppTheme::space16, h);
}

// Fills the whole view, so the strips that the square picture leaves free show the backdrop.
void VideoArtifactView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ArtifactPanelStyle::videoBackdrop());
}

} // namespace solmek
