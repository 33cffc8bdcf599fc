/*
 * Shows audio playback in dashboard tiles, as a seek strip for the playing row and as a play bar
 * for a digest. Both strips take a shared playback state through setAudio, listen to its ticks and
 * pass each one to follow, which copies callbacks, times and flags into the widgets. Control runs
 * the other way through the callbacks held by that state: the slider calls the seek one, the play
 * button the toggle one. Without a state the callbacks are empty and user input changes nothing in
 * the player.
 */
#include "features/dashboard/tile_audio_strips.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/tile_rules.h"
#include "features/dashboard/widget_tile.h"
#include "kit/decorative_glyph.h"
#include "kit/one_line_label.h"
#include "kit/progress_indicator.h"
#include "kit/seek_slider.h"
#include "kit/svg_asset.h"
#include "kit/text_color.h"
#include "platform/poll_clock.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

// The shortest time between two seeks sent during one drag.
constexpr qint64 kSeekPacingMs = 100;
constexpr int kPlayButton = 36;
constexpr int kPlayGlyph = 18;
constexpr int kPlaybarBar = 3;
constexpr qreal kPlaybarTint = 0.05;
constexpr qreal kBarTrack = 0.15;

// Null stands for the system clock. The pointer is not owned.
PollClock *s_tileClock = nullptr;

} // namespace

// ---- AudioProgressStrip

AudioProgressStrip::AudioProgressStrip(const HomeWidgetPreviewItem &row, QColor accent, QWidget *parent)
    : TintedBox([](const QWidget *w) { return AppTheme::subtleOverlay(0.04, w); }, parent), m_rowId(row.id)
{
    setObjectName(QStringLiteral("audioProgressStrip"));
    const DashboardStyle style = DashboardStyle::forWidget(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space12);
    v->setSpacing(AppTheme::space4);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    m_title = new OneLineLabel(this);
    m_title->setText(row.title);
    m_title->setObjectName(QStringLiteral("audioTitle"));
    m_title->setFont(style.audioTitle.font());
    setTextColor(m_title, &AppTheme::txtSecondary);
    line->addWidget(m_title, 1);
    m_time = dashboardLabel(QString(), this);
    m_time->setObjectName(QStringLiteral("audioTime"));
    m_time->setFont(style.audioTime.font());
    setTextColor(m_time, &AppTheme::txtTertiary);
    line->addWidget(m_time);
    v->addLayout(line);
    m_slider = new SeekSlider(accent, this);
    v->addWidget(m_slider);
    // Reacts to changes made by a person: follow blocks the slider's signals while it writes the
    // player's position.
    connect(m_slider, &QSlider::valueChanged, this, &AudioProgressStrip::seekTo);
    // Sends the value the pacing held back, so the player ends where the thumb was let go. If the
    // last move was already sent, nothing is pending and no second seek goes out.
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        if (m_pendingSeek && m_seek)
            m_seek(*m_pendingSeek);
        m_pendingSeek.reset();
    });
}

void AudioProgressStrip::seekTo(int value)
{
    if (!m_seek)
        return;
    // A click or a key seeks at once; a drag at most every 100 ms, its last value on release.
    const qint64 now = tileClock().nowMs();
    // Suppose a drag seeks at 0 ms. A move at 40 ms is stored, one at 70 ms replaces it, and one
    // at 110 ms is sent at once. A click or a key press skips the wait, as the thumb is not held
    // down.
    if (m_slider->isSliderDown() && now - m_lastSeekAt < kSeekPacingMs) {
        m_pendingSeek = value;
        return;
    }
    // An older stored value must not outlive this newer one, or the release would jump back to it.
    m_pendingSeek.reset();
    m_lastSeekAt = now;
    m_seek(value);
}

QString AudioProgressStrip::timeText() const { return m_time->text(); }

// May be called repeatedly with the same state: the connection is renewed only when the object
// changes, while the values are refreshed on each call.
void AudioProgressStrip::setAudio(const WidgetTileAudioState *audio)
{
    // The strip stands only for the active row: it follows every tick.
    if (audio != m_audio) {
        // The old state must be let go first, or its ticks would go on driving the strip beside
        // those of the new one.
        disconnect(m_ticks);
        m_audio = audio;
        if (audio)
            m_ticks = connect(audio, &WidgetTileAudioState::moved, this, [this] { follow(m_audio); });
    }
    follow(audio);
}

void AudioProgressStrip::follow(const WidgetTileAudioState *audio)
{
    // Read again on each tick, so a callback exchanged in the state is picked up without a new
    // setAudio. A null state clears it, which makes seekTo return early.
    m_seek = audio ? audio->onSeek : nullptr;
    // Negative times, and a missing state, count as zero.
    const qint64 duration = audio ? std::max<qint64>(0, audio->durationMs()) : 0;
    const qint64 position = audio ? std::max<qint64>(0, audio->positionMs()) : 0;
    // The texts tell the real position; the slider stops at the end.
    m_time->setText(TileRules::durationText(position) + QStringLiteral(" / ") + TileRules::durationText(duration));
    m_slider->setAccessibleDescription(m_time->text());
    // A person dragging the thumb is not pulled back by the player's ticks.
    if (m_slider->isSliderDown())
        return;
    // Without the blocker, setting range and value would emit valueChanged, and seekTo would send
    // the player's own position back to it as a seek.
    const QSignalBlocker quiet(m_slider);
    if (duration > 0) {
        // The slider counts milliseconds in an int, so a longer duration is capped at the int
        // maximum, about 24.8 days.
        const int end = int(std::min<qint64>(duration, std::numeric_limits<int>::max()));
        m_slider->setEnabled(true);
        // The range comes before the value, because a slider clamps a new value to the range it
        // has at that moment. At 65 000 of 60 000 ms the thumb stands at 60 000.
        m_slider->setRange(0, end);
        m_slider->setValue(int(std::min<qint64>(position, end)));
    } else {
        // With no known length there is nowhere to seek to: the thumb rests at the start of a
        // dummy range and the slider is disabled.
        m_slider->setRange(0, 1);
        m_slider->setValue(0);
        m_slider->setEnabled(false);
    }
    m_slider->update();
}

PollClock &tileClock() { return s_tileClock ? *s_tileClock : PollClock::system(); }

// Replaces the clock behind the seek pacing, and null goes back to the system one. The caller
// keeps ownership, so the clock must live for as long as it is set.
void setTileClock(PollClock *clock) { s_tileClock = clock; }

// ---- PlaybarButton

PlaybarButton::PlaybarButton(QColor accent, QWidget *parent) : KitButton(parent), m_accent(accent)
{
    setObjectName(QStringLiteral("playbarButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_spinner = new CircularLoader(this);
    m_spinner->setStrokeWidth(2);
    m_spinner->setColor(AppTheme::onAccent());
    m_spinner->hide();
    // Gives the button its accessible name from the start. It needs the spinner, so it comes after
    // the spinner is made.
    setState(false, false);
}

void PlaybarButton::setState(bool loading, bool playing)
{
    m_loading = loading;
    // Loading wins over playing: setState(true, true) shows the spinner, is named "Loading audio"
    // and stores playing as false.
    m_playing = playing && !loading;
    setAccessibleName(m_loading ? QStringLiteral("Loading audio")
                                : (m_playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
    m_spinner->setVisible(m_loading);
    update();
}

QSize PlaybarButton::sizeHint() const { return {kPlayButton, kPlayButton}; }

void PlaybarButton::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    // The same margin as for the icon in paintEvent, so spinner and icon take up the same area of
    // the disc.
    m_spinner->setGeometry(
        rect().adjusted(AppTheme::space8 + 1, AppTheme::space8 + 1, -AppTheme::space8 - 1, -AppTheme::space8 - 1));
}

void PlaybarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_accent);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawEllipse(r);
    // While loading only the disc is painted, and the spinner, a child widget, turns above it.
    if (!m_loading) {
        const QRectF inner =
            r.adjusted(AppTheme::space8 + 1, AppTheme::space8 + 1, -AppTheme::space8 - 1, -AppTheme::space8 - 1);
        const QString asset =
            m_playing ? QStringLiteral("assets/icons/pause.svg") : QStringLiteral("assets/icons/play.svg");
        // When the icon file can't be resolved, the matching glyph is drawn from the icon font, so
        // the button is never blank.
        if (SvgAsset::resolve(asset).isEmpty())
            LucideIcon::paint(p, r, m_playing ? Glyph::pause : Glyph::play, kPlayGlyph, AppTheme::onAccent());
        else
            SvgAsset::paint(p, inner, asset, AppTheme::onAccent());
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, r.height() / 2, this);
}

// ---- PlaybarStrip

QString PlaybarStrip::promptText(const QString &title, bool audioReady)
{
    // For the title "Morning" this gives "Play or Read the Morning Digest", followed by the note
    // in brackets while the audio is not ready.
    return QStringLiteral("Play or Read the ") + title + QStringLiteral(" Digest") +
           (audioReady ? QString() : QStringLiteral("  (audio generating)"));
}

PlaybarStrip::PlaybarStrip(HomeWidgetPlaybar playbar, QColor accent, std::function<void(const QString &)> openRoute,
                           QWidget *parent)
    : TintedBox([accent](const QWidget *) { return withAlpha(accent, kPlaybarTint); }, parent),
      m_playbar(std::move(playbar)),
      m_accent(accent)
{
    // The playbar argument has been moved from by now, so everything below reads m_playbar.
    setObjectName(QStringLiteral("playbarStrip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space8 + 2, AppTheme::space12, AppTheme::space8 + 2);
    row->setSpacing(AppTheme::space12);
    m_button = new PlaybarButton(accent, this);
    m_button->setFixedSize(kPlayButton, kPlayButton);
    // The toggle callback is first set by follow, so clicks before setAudio do nothing. The player
    // expects a preview item and a digest is none, so one is made up here, carrying the digest id
    // that setAudio and follow later compare with the active one.
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (!m_toggle)
            return;
        HomeWidgetPreviewItem item;
        item.id = m_playbar.digestId;
        item.title = m_playbar.title;
        item.meta = QJsonObject{{QStringLiteral("audioPlayable"), true}};
        m_toggle(item);
    });
    row->addWidget(m_button, 0, Qt::AlignVCenter);

    const QString text = promptText(m_playbar.title, m_playbar.audioReady);
    // The prompt and the progress row share the space beside the button: both have stretch 1, and
    // follow shows one of them at a time.
    auto *prompt = new QWidget(this);
    prompt->setObjectName(QStringLiteral("playbarPrompt"));
    auto *p = new QHBoxLayout(prompt);
    p->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space4);
    p->setSpacing(AppTheme::space6);
    auto *label = new OneLineLabel(prompt);
    label->setText(text);
    label->setObjectName(QStringLiteral("playbarPromptText"));
    label->setFont(DashboardStyle::playbarPrompt().font());
    setTextColor(label, &AppTheme::txtPrimary);
    p->addWidget(label, 1);
    auto *arrow = new QLabel(LucideIcon::text(Glyph::chevronRight), prompt);
    arrow->setFont(LucideIcon::font(AppTheme::space12 + 2));
    DecorativeGlyph::mark(arrow);
    setTextColor(arrow, &AppTheme::txtTertiary);
    p->addWidget(arrow);
    // The digest's own page, only when the host can open routes; the id stays one segment.
    if (openRoute) {
        markDashboardAccessible(prompt, QAccessible::Link);
        prompt->setAccessibleName(text);
        prompt->setCursor(Qt::PointingHandCursor);
        prompt->setFocusPolicy(Qt::StrongFocus);
        // Encoding the id keeps a slash in it from splitting the path: "a/b" gives
        // "/digest/a%2Fb".
        const QString route =
            QStringLiteral("/digest/") + QString::fromUtf8(QUrl::toPercentEncoding(m_playbar.digestId));
        // The prompt is a plain widget without a click signal, so the strip watches its events to
        // make it act as a link. Without openRoute it stays mere text and takes no focus.
        prompt->installEventFilter(this);
        prompt->setProperty("route", route);
        m_openRoute = std::move(openRoute);
    }
    m_prompt = prompt;
    row->addWidget(prompt, 1);

    auto *progress = new QWidget(this);
    progress->setObjectName(QStringLiteral("playbarProgress"));
    auto *g = new QHBoxLayout(progress);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(AppTheme::space8);
    m_position = dashboardLabel(QString(), progress);
    m_duration = dashboardLabel(QString(), progress);
    for (QLabel *l : {m_position, m_duration}) {
        l->setFont(AppTheme::labelSmall().font());
        setTextColor(l, &AppTheme::txtTertiary);
    }
    m_bar = new TintedBox([](const QWidget *) { return QColor(Qt::transparent); }, progress);
    m_bar->setObjectName(QStringLiteral("playbarBar"));
    m_bar->setFixedHeight(kPlaybarBar);
    // The bar has no colour of its own; eventFilter draws its track and its filled part.
    m_bar->installEventFilter(this);
    g->addWidget(m_position);
    g->addWidget(m_bar, 1, Qt::AlignVCenter);
    g->addWidget(m_duration);
    // Hidden until follow sees this digest active with a known duration.
    progress->hide();
    m_progress = progress;
    row->addWidget(progress, 1);
}

// Serves two watched children: it paints the bar in place of the bar's own painting, and turns a
// press on the prompt into a route. Returning true ends the event there; everything else goes on
// to the base class.
bool PlaybarStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bar && event->type() == QEvent::Paint) {
        QPainter p(m_bar);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r = m_bar->rect();
        p.setBrush(withAlpha(m_accent, kBarTrack));
        p.drawRoundedRect(r, 2, 2);
        p.setBrush(m_accent);
        // The filled part is a share of the present width, so a resize needs no new computation:
        // 200 px at 0.25 fills 50.
        p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * m_fraction, r.height()), 2, 2);
        return true;
    }
    if (watched == m_prompt && m_openRoute) {
        // The mouse acts on release of the left button, the keyboard already when Return or Space
        // goes down.
        const bool press =
            (event->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) ||
            (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                   static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space));
        if (press) {
            m_openRoute(m_prompt->property("route").toString());
            return true;
        }
    }
    return TintedBox::eventFilter(watched, event);
}

// Asks for the widget's own hidden flag, since isVisible would also be false while the window
// around it is not shown.
bool PlaybarStrip::showsProgress() const { return !m_progress->isHidden(); }

QString PlaybarStrip::positionText() const { return m_position->text(); }

QString PlaybarStrip::durationText() const { return m_duration->text(); }

void PlaybarStrip::setAudio(const WidgetTileAudioState *audio)
{
    // Only the playbar of the active digest hears the ticks.
    const bool listen = audio && audio->isActive(m_playbar.digestId);
    // The active digest can change within one and the same state, so comparing the pointer is not
    // enough. The connection itself tells whether the strip is listening now, and any difference
    // from what is wanted renews or drops it.
    if (audio != m_audio || listen != bool(m_ticks)) {
        disconnect(m_ticks);
        // An empty connection reads as false, which the test above relies on at the next call.
        m_ticks = {};
        m_audio = audio;
        if (listen)
            m_ticks = connect(audio, &WidgetTileAudioState::moved, this, [this] { follow(m_audio); });
    }
    // Runs even when the strip is not listening: the button still needs its toggle callback, and a
    // digest that has stopped being active must go back to its prompt.
    follow(audio);
}

void PlaybarStrip::follow(const WidgetTileAudioState *audio)
{
    m_toggle = audio ? audio->onToggle : nullptr;
    // Active implies a state that is not null, so the reads below that are guarded by it need no
    // check of their own.
    const bool active = audio && audio->isActive(m_playbar.digestId);
    m_button->setState(active && audio->isLoading(), active && audio->isPlaying());
    const qint64 duration = active ? std::max<qint64>(0, audio->durationMs()) : 0;
    const qint64 position = active ? std::max<qint64>(0, audio->positionMs()) : 0;
    const bool progress = active && duration > 0;
    // The two rows are switched only on a real change, so an ordinary tick doesn't set the layout
    // going again.
    if (progress != showsProgress()) {
        m_prompt->setVisible(!progress);
        m_progress->setVisible(progress);
    }
    if (!progress)
        return;
    // The duration is above zero here, so the division holds. 30 000 of 120 000 ms gives 0.25; a
    // position of 130 000 fills the bar at 1.0, while the text still tells the real time.
    m_fraction = std::clamp(double(std::min(position, duration)) / double(duration), 0.0, 1.0);
    m_position->setText(TileRules::durationText(position));
    m_duration->setText(TileRules::durationText(duration));
    m_bar->update();
}

} // namespace solmek
