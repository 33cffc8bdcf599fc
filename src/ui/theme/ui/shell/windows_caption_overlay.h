#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace solmek {

// Wraps every page: the window's own minimise, maximise and close buttons drawn over the
// child's top-right corner, following the window's maximised state. (Start-up stand-in of
// the shell's caption buttons.)
class WindowsCaptionOverlay : public QWidget {
    Q_OBJECT
public:
    explicit WindowsCaptionOverlay(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool showsMaximized() const { return m_shownMaximized; }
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
    QToolButton *m_minimize = nullptr;
    QToolButton *m_maximize = nullptr;
    QToolButton *m_close = nullptr;
    bool m_shownMaximized = false;
};

} // namespace solmek
