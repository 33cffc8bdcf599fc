#pragma once

#include "features/dashboard/tile_rules.h"
#include "kit/kit_button.h"
#include "models/widget_preview.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

class QMimeData;
class QVariantAnimation;

namespace solmek {

class ElidedText;
struct HomeWidget;

class CircularLoader;
class GlyphButton;
class PollClock;
class WidgetTileAudioState;

// The clock the tiles' timers and seek pacing read (tests move it by hand); null: the system's.
PollClock &tileClock();
void setTileClock(PollClock *clock);

// A label of card text: backend texts are never read as markup.
QLabel *dashboardLabel(const QString &text, QWidget *parent);
// The label's text colour, set in its own palette.
void setTextColor(QWidget *widget, const QColor &color);

// A box whose background is painted, not set in its palette: the theme reads a palette's window
// colour to tell light from dark, and a faint tint there would turn the texts inside dark.
class TintedBox : public QWidget {
    Q_OBJECT
public:
    explicit TintedBox(std::function<QColor(const QWidget *)> fill, QWidget *parent = nullptr)
        : QWidget(parent), m_fill(std::move(fill))
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QColor(const QWidget *)> m_fill;
};

// Plain text on one line, cut with an ellipsis at the width it gets; it asks for no width of
// its own, so a long text never widens what holds it.
class OneLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit OneLineLabel(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A card's icon on the accent tint of its colour: the SVG asset when the card has one, else
// its glyph, 24 px in the accent text colour.
class TileIconBox : public QWidget {
    Q_OBJECT
public:
    TileIconBox(const HomeWidget &card, QColor colour, int padding, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    char32_t m_glyph;
    QColor m_colour;
    int m_padding;
};

// "and 5 more" under the shown rows; a press runs the tile's tap.
class TileFooter : public QWidget {
    Q_OBJECT
public:
    TileFooter(const QString &text, QColor colour, std::function<void()> onTap, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_text;
    QColor m_colour;
    std::function<void()> m_onTap;
};

// The chevron that opens and closes what sits under it; it turns half a turn when open and
// reports expanded or collapsed.
class DisclosureChevron : public QWidget {
    Q_OBJECT
public:
    explicit DisclosureChevron(const QString &name, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_open = false;
    qreal m_turn = 0;
    QVariantAnimation *m_anim = nullptr;
};

// One size of the tile menu's header: a pill, checked while it is the tile's size.
class SizeSegment : public KitButton {
    Q_OBJECT
public:
    SizeSegment(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A suggested action's button: filled in the action's colour, the label in white.
class SuggestedActionButton : public KitButton {
    Q_OBJECT
public:
    SuggestedActionButton(const QString &label, QColor colour, QWidget *parent = nullptr);
    QColor fill() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

// "2 more suggestions" with a chevron: a line that opens and closes what sits under it, as
// tall and wide as its text, reported expanded or collapsed.
class DisclosureLine : public QWidget {
    Q_OBJECT
public:
    DisclosureLine(const QString &label, QColor colour, QWidget *parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_text;
    QColor m_colour;
    bool m_open = false;
};

// A row's opened area: its detail blocks (text, meter, rows) one under another.
QWidget *buildExpansionBody(const QList<WidgetDetailBlock> &blocks, QColor cardColour, QWidget *parent);

// A meter block: label and percentage over a bar filled to the value held to 0..1.
class DetailMeter : public QWidget {
    Q_OBJECT
public:
    DetailMeter(const QString &label, double value, PreviewTone tone, QWidget *parent = nullptr);
    double fraction() const { return m_fraction; }
    QString percentText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    double m_fraction;
    PreviewTone m_tone;
};

// The glyph in front of a row: dot, play control, source icon, date chip or file extension.
class RowLeading : public QWidget {
    Q_OBJECT
public:
    RowLeading(TileRules::Leading leading, QColor accent, QWidget *parent = nullptr);
    void setLeading(TileRules::Leading leading, QColor accent);
    // Play, pause or a spinner for the audio kind.
    void setAudio(bool active, bool loading, bool playing);
    const TileRules::Leading &leading() const { return m_leading; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TileRules::Leading m_leading;
    QColor m_accent;
    bool m_active = false;
    bool m_loading = false;
    bool m_playing = false;
};

// One preview row: leading glyph, title over subtitle, trailing glyph and chip, and a chevron
// that opens the row's detail blocks. Updated in place, so its open state survives new data.
class PreviewItemRow : public QWidget {
    Q_OBJECT
public:
    PreviewItemRow(HomeWidgetPreviewItem item, QColor accent, std::function<void(const HomeWidgetPreviewItem &)> onTap,
                   const WidgetTileAudioState *audio, QWidget *parent = nullptr);
    void setItem(HomeWidgetPreviewItem item, QColor accent, const WidgetTileAudioState *audio);
    void setAudio(const WidgetTileAudioState *audio);
    const HomeWidgetPreviewItem &item() const { return m_item; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refill();

    HomeWidgetPreviewItem m_item;
    QColor m_accent;
    std::function<void(const HomeWidgetPreviewItem &)> m_onTap;
    std::function<void(const HomeWidgetPreviewItem &)> m_toggleAudio;
    bool m_expanded = false;
    RowLeading *m_leading = nullptr;
    OneLineLabel *m_title = nullptr;
    OneLineLabel *m_subtitle = nullptr;
    QLabel *m_trailingGlyph = nullptr;
    QLabel *m_trailing = nullptr;
    DisclosureChevron *m_chevron = nullptr;
    QWidget *m_expansion = nullptr;

public:
    DisclosureChevron *chevron() const { return m_chevron; }
    QWidget *expansion() const { return m_expansion; }
};

// The seek bar of the audio strip: a thin track filled in the accent colour up to a round thumb.
// The host's position is set without a signal; only a person's move reports a value.
class SeekSlider : public QSlider {
    Q_OBJECT
public:
    SeekSlider(QColor accent, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int valueAt(int x) const;

    QColor m_accent;
};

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

// A live stream's poster, 16:9: the picture cropped to cover (the placeholder while it loads,
// without one, or when it fails), a darkening towards the bottom, the play badge and the metric
// chips. A press opens the stream's address, only an http(s) one.
class StreamPoster : public QWidget {
    Q_OBJECT
public:
    StreamPoster(const HomeWidgetPreviewVisual &visual, QColor accent, std::function<void(const QString &)> open,
                 QWidget *parent = nullptr);
    // The address a press opens; none unless it is http(s) with a host.
    static std::optional<QUrl> embedTarget(const std::optional<QString> &embedUrl);
    bool showsPlaceholder() const { return m_image.isNull(); }
    bool opens() const { return m_target.has_value(); }
    QList<QLabel *> chips() const { return m_chips; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void press();

    QColor m_accent;
    std::optional<QUrl> m_target;
    std::function<void(const QString &)> m_open;
    QImage m_image;
    QList<QLabel *> m_chips;
};

// Marks a tile whose card is being resynced: the body under it at 45 % and out of reach,
// and a pulsing veil over it.
class RefreshingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit RefreshingOverlay(QWidget *parent);
    qreal veilOpacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_pulse = nullptr;
    qreal m_opacity = 0.04;
};

// "Size" over three segments; a tap on another size selects it and calls back once.
class SizeSegmentedHeader : public QWidget {
    Q_OBJECT
public:
    SizeSegmentedHeader(WidgetTileSize size, std::function<void(WidgetTileSize)> onChanged, QWidget *parent = nullptr);
    WidgetTileSize selected() const { return m_selected; }
    void tapSegment(WidgetTileSize size);
    QList<SizeSegment *> segments() const { return m_segments; }

private:
    WidgetTileSize m_selected;
    std::function<void(WidgetTileSize)> m_onChanged;
    QList<SizeSegment *> m_segments;
};

enum class TileActionKind { refresh, reorderDashboard, dismissTemporary, dismissPersistent };

// The tile's "More options" button; shown only when it has at least one action.
class TileMoreButton : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(WidgetTileSize)> setSize;
        std::function<void()> refresh;
        std::function<void(bool persistent)> dismiss;
        std::function<void()> reorder;
        bool any() const { return setSize || refresh || dismiss || reorder; }
    };

    TileMoreButton(WidgetTileSize size, Actions actions, QWidget *parent = nullptr);
    void open();
    void dispatch(TileActionKind kind);
    // The menu's rows in order (for tests).
    QList<TileActionKind> menuKinds() const;
    QSize sizeHint() const override;

private:
    WidgetTileSize m_size;
    Actions m_actions;
    GlyphButton *m_button = nullptr;
};

// A grab handle: dragging it carries the tile's index under WidgetTile::mimeType with the
// tile, faded, as the drag image. The index is asked for when the drag starts: a tile kept
// across moves sits elsewhere by then.
class TileDragHandle : public QWidget {
    Q_OBJECT
public:
    TileDragHandle(std::function<int()> index, QWidget *tile, QWidget *parent = nullptr);
    int index() const { return m_index ? m_index() : -1; }
    // What a drag from here carries.
    QMimeData *dragData() const;
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<int()> m_index;
    QPointer<QWidget> m_tile;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace solmek
