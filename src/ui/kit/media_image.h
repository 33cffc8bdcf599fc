#pragma once

#include "theme/styles/media_style.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace solmek {

class PictureLoad;

// A picture from an address through the shared loader: scaled to cover (tiles) or fitted
// whole (viewer pages). An empty address, a load in progress or a failed one shows the
// placeholder of its mode.
class MediaImage : public QWidget {
    Q_OBJECT
public:
    enum class Fit { cover, contain };
    enum class State { empty, loading, loaded, failed };

    MediaImage(const QString &url, Fit fit, int radius, QWidget *parent = nullptr);

    State state() const { return m_state; }
    const QString &url() const { return m_url; }
    // The viewer draws white marks on black; tiles the slate placeholder.
    void setOnDark(bool onDark) { m_onDark = onDark; }

Q_SIGNALS:
    void stateChanged(MediaImage::State state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(State state);

    QString m_url;
    Fit m_fit;
    int m_radius;
    bool m_onDark = false;
    State m_state = State::empty;
    qreal m_progress = 0;
    QImage m_image;
    QPointer<PictureLoad> m_load;
    MediaStyle m_style;
};

// The stand-in for a missing or unloadable picture: a slate box with the image glyph.
class MediaPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlaceholder(int borderRadius, QWidget *parent = nullptr);

    static void paintPlaceholder(QPainter &p, const QRectF &rect, int radius, const MediaStyle &style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_radius;
};

} // namespace solmek
