#pragma once

#include <QPointer>
#include <QWidget>

namespace solmek {

class CaptionButton;

// Wraps every page: the window's own minimise, maximise and close buttons drawn over the
// child's top-right corner, the middle one in its restore form while the window is maximised.
class WindowsCaptionOverlay : public QWidget {
    Q_OBJECT
public:
    explicit WindowsCaptionOverlay(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool showsMaximized() const { return m_shownMaximized; }
    CaptionButton *minimizeButton() const { return m_minimize; }
    CaptionButton *maximizeButton() const { return m_maximize; }
    CaptionButton *closeButton() const { return m_close; }
    // Whether a press at `at` (the content's coordinates) drags the window: the top 52 px left of
    // the buttons' corner, only while the shell's top bar is not on screen.
    static bool dragsInCaptionStrip(const QPoint &at, int width, bool shellTopBarMounted);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeButtons();
    void followWindowState();

    QPointer<QWidget> m_child;
    QPointer<QWidget> m_watchedWindow;
    CaptionButton *m_minimize = nullptr;
    CaptionButton *m_maximize = nullptr;
    CaptionButton *m_close = nullptr;
    bool m_shownMaximized = false;
};

} // namespace solmek
