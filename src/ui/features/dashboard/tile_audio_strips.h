#pragma once

#include "kit/kit_button.h"
#include "kit/tinted_box.h"
#include "models/widget_preview.h"

#include <QColor>
#include <QLabel>
#include <QPointer>

#include <functional>
#include <limits>
#include <optional>

namespace solmek {

class CircularLoader;
class OneLineLabel;
class PollClock;
class SeekSlider;
class WidgetTileAudioState;

// The clock the tiles' timers and seek pacing read (tests move it by hand); null: the system's.
PollClock &tileClock();
void setTileClock(PollClock *clock);

// Above the rows while one of them is the playing one: its title, the position over the
// length, and a slider that seeks.
class AudioProgressStrip : public TintedBox {
    Q_OBJECT
public:
    AudioProgressStrip(const HomeWidgetPreviewItem &row, QColor accent, QWidget *parent = nullptr);
    // Position, length and the seek action from the host's state.
    void setAudio(const WidgetTileAudioState *audio);
    const QString &rowId() const { return m_rowId; }
    QString timeText() const;
    SeekSlider *slider() const { return m_slider; }

private:
    void follow(const WidgetTileAudioState *audio);
    void seekTo(int value);

    QString m_rowId;
    OneLineLabel *m_title = nullptr;
    QLabel *m_time = nullptr;
    SeekSlider *m_slider = nullptr;
    std::function<void(qint64)> m_seek;
    QPointer<const WidgetTileAudioState> m_audio;
    QMetaObject::Connection m_ticks;
    // A drag seeks at most ten times a second; the value it stops at goes on release.
    qint64 m_lastSeekAt = std::numeric_limits<qint64>::min() / 2;
    std::optional<int> m_pendingSeek;
};

// The round play control of the digest's playbar: a spinner while loading, else pause or play.
class PlaybarButton : public KitButton {
    Q_OBJECT
public:
    PlaybarButton(QColor accent, QWidget *parent = nullptr);
    void setState(bool loading, bool playing);
    bool isLoading() const { return m_loading; }
    bool isPlaying() const { return m_playing; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_accent;
    bool m_loading = false;
    bool m_playing = false;
    CircularLoader *m_spinner = nullptr;
};

// The digest's strip at the top of a card: its play control, then the invitation to play or read
// it, or once its length is known, how far it has played.
class PlaybarStrip : public TintedBox {
    Q_OBJECT
public:
    PlaybarStrip(HomeWidgetPlaybar playbar, QColor accent, std::function<void(const QString &)> openRoute,
                 QWidget *parent = nullptr);
    void setAudio(const WidgetTileAudioState *audio);
    // "Play or Read the Morning Digest", with "  (audio generating)" while the audio is not ready.
    static QString promptText(const QString &title, bool audioReady);
    const HomeWidgetPlaybar &playbar() const { return m_playbar; }
    PlaybarButton *button() const { return m_button; }
    bool showsProgress() const;
    // The bar's fill, 0..1.
    double progress() const { return m_fraction; }
    QString positionText() const;
    QString durationText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(const WidgetTileAudioState *audio);

    HomeWidgetPlaybar m_playbar;
    std::function<void(const QString &)> m_openRoute;
    QColor m_accent;
    PlaybarButton *m_button = nullptr;
    QWidget *m_prompt = nullptr;
    QWidget *m_progress = nullptr;
    QLabel *m_position = nullptr;
    QLabel *m_duration = nullptr;
    QWidget *m_bar = nullptr;
    double m_fraction = 0;
    std::function<void(const HomeWidgetPreviewItem &)> m_toggle;
    QPointer<const WidgetTileAudioState> m_audio;
    QMetaObject::Connection m_ticks;
};

} // namespace solmek
