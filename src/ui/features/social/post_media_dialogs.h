#pragma once

#include "platform/overlay_host.h"

#include <QHash>
#include <QPointF>
#include <QStringList>

#include <memory>

class QLabel;
class QSlider;

namespace solmek {

class CircularLoader;
class ElidedText;
class GlyphButton;
class PostPicture;
class VideoPlayerController;

// A post's pictures full screen over a dark barrier, one page each, opened at a given index:
// the arrow keys, the wheel or a sideways drag turn the page, Ctrl and the wheel or a pinch
// zoom it (a drag then moves it); with more than one picture a
// pill reads "2 / 5". A tap anywhere or the close button closes it. Only the page shown and its
// two neighbours hold a picture, so a long album never holds more than three.
class ImageCarouselDialog : public OverlayEntry {
    Q_OBJECT
public:
    ImageCarouselDialog(QStringList images, int index, QWidget *parent = nullptr);

    static ImageCarouselDialog *show(QWidget *context, const QStringList &images, int index);
    using QWidget::show;

    int currentIndex() const { return m_current; }
    int count() const { return int(m_images.size()); }
    void setCurrentIndex(int index);
    // "2 / 5"; empty with one picture.
    QString counterText() const;
    // The pages that hold a picture now, in order.
    QList<int> heldPages() const;
    PostPicture *pageAt(int index) const { return m_pages.value(index); }
    GlyphButton *closeButton() const { return m_close; }
    // 1 whole; up to 4 by Ctrl and the wheel or a pinch, dragged about while above 1.
    qreal zoom() const { return m_zoom; }
    QPointF pan() const { return m_pan; }

protected:
    void layoutContent() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePages();
    void zoomBy(qreal factor);
    void panBy(QPoint delta);

    QStringList m_images;
    int m_current = 0;
    QWidget *m_stage = nullptr;
    QHash<int, PostPicture *> m_pages;
    GlyphButton *m_close = nullptr;
    QWidget *m_pill = nullptr;
    ElidedText *m_counter = nullptr;
    QPoint m_pressAt;
    QPoint m_lastDrag;
    bool m_pressed = false;
    qreal m_zoom = 1;
    QPointF m_pan;
};

// A post's video on black through the platform's player: a white ring while it starts, then
// the picture in a square with a scrubbable bar, the elapsed time, play or pause and the
// length; "Could not play video" when it cannot start. The player goes when the dialog closes.
class VideoPlayerDialog : public OverlayEntry {
    Q_OBJECT
public:
    enum class Shown { starting, playing, failed };

    VideoPlayerDialog(QString url, QWidget *parent = nullptr);
    ~VideoPlayerDialog() override;

    static VideoPlayerDialog *show(QWidget *context, const QString &url);
    using QWidget::show;

    // Under an hour MM:SS, else H:MM:SS.
    static QString formatDuration(qint64 ms);

    Shown shown() const;
    VideoPlayerController *controller() const { return m_controller.get(); }
    GlyphButton *closeButton() const { return m_close; }
    GlyphButton *playButton() const { return m_play; }
    QString stateText() const;
    QString elapsedText() const;
    QString lengthText() const;

protected:
    void layoutContent() override;

private:
    void follow();
    void release();

    QString m_url;
    std::unique_ptr<VideoPlayerController> m_controller;
    bool m_initialized = false;
    bool m_failed = false;
    QWidget *m_stage = nullptr;
    QWidget *m_picture = nullptr;
    CircularLoader *m_ring = nullptr;
    QWidget *m_failure = nullptr;
    ElidedText *m_failureText = nullptr;
    QWidget *m_controls = nullptr;
    QSlider *m_bar = nullptr;
    ElidedText *m_elapsed = nullptr;
    ElidedText *m_length = nullptr;
    GlyphButton *m_play = nullptr;
    GlyphButton *m_close = nullptr;
};

} // namespace solmek
