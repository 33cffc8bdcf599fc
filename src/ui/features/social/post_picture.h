#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class PictureLoad;

// One picture of a post from the network, through the shared loader; a covering picture is
// decoded at the size it is shown (so a large photo shown small holds no more pixels than it
// shows). Only http and
// https addresses load: anything else, a failed load or none at all shows the placeholder (a
// dark block with a broken-image mark) and never opens. With a tap action it is a button.
class PostPicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { cover, contain };
    enum class State { none, loading, loaded, failed };
    enum class Overlay { none, play, more };

    PostPicture(QString url, Fit fit, QWidget *parent = nullptr);

    static bool isWebAddress(const QString &url);

    // Rounded corners: top left, top right, bottom right, bottom left.
    void setCorners(int topLeft, int topRight, int bottomRight, int bottomLeft);
    // A dimmed layer with the play mark, or with "+" and `more`.
    void setOverlay(Overlay overlay, int more = 0);
    // The whole picture presses; none, or an address that may not load, makes it inert.
    void setOnTap(std::function<void()> onTap);
    bool isTappable() const;
    void activate();

    const QString &url() const { return m_url; }
    State state() const { return m_state; }
    // The size the picture was asked for (empty before it loads).
    QSize decodeSize() const { return m_decodeSize; }
    QString overlayText() const;

Q_SIGNALS:
    void stateChanged(PostPicture::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void startLoad();
    void setState(State state);

    QString m_url;
    Fit m_fit;
    int m_corners[4] = {0, 0, 0, 0};
    Overlay m_overlay = Overlay::none;
    int m_more = 0;
    std::function<void()> m_onTap;
    State m_state = State::none;
    QSize m_decodeSize;
    QImage m_image;
    QPointer<PictureLoad> m_load;
    bool m_pressed = false;
    bool m_keyboardFocus = false;
};

} // namespace solmek
