#pragma once

#include "models/media_asset.h"
#include "theme/styles/media_style.h"

#include <QWidget>

class QLabel;
class QStackedWidget;

namespace solmek {

class GlyphButton;
class OverlayEntry;

// Pages through images and videos on black, full screen. Videos are never played here: a
// video page shows its still image and an "Open video" button that hands the address to the
// system. An empty list has nothing to show: the viewer asks to close at once.
class MediaViewer : public QWidget {
    Q_OBJECT
public:
    MediaViewer(const QList<MediaAsset> &assets, int initialIndex, QWidget *parent = nullptr);

    int currentIndex() const { return m_currentIndex; }
    int count() const { return int(m_assets.size()); }
    QString title() const;
    void setCurrentIndex(int index);
    // Each page's key: "video:" or "image:", the position, ":" and the address.
    QString pageKey(int index) const;
    QWidget *page(int index) const;

    // Pushes the viewer over the window of `context` as a full-screen layer; nothing for an
    // empty list.
    static OverlayEntry *push(const QList<MediaAsset> &assets, int initialIndex, QWidget *context);

Q_SIGNALS:
    void closeRequested();
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *buildPage(int index);

    QList<MediaAsset> m_assets;
    int m_currentIndex = 0;
    MediaStyle m_style;
    GlyphButton *m_close;
    QLabel *m_title;
    QStackedWidget *m_pages;
    QPoint m_pressPos;
};

} // namespace solmek
