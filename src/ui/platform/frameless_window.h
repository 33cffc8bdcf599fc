#pragma once

#include <QSize>
#include <QWidget>

namespace solmek {

// The application's top-level window: frameless (the caption buttons are drawn by
// the caption overlay), shown and focused when ready. A left press on an edge or corner hands
// the resize to the window system (WindowHitTest decides where the edges are).
class FramelessWindow : public QWidget {
    Q_OBJECT
public:
    // Tall enough for the sign-in page with an error showing; a smaller screen bounds it.
    static constexpr QSize defaultSize{1280, 940};

    explicit FramelessWindow(QWidget *parent = nullptr);

    // Leaves full screen, un-maximises and restores a minimised window, then shows and focuses it.
    void showWhenReady();
    void showAndFocus();

    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_content = nullptr;
};

} // namespace solmek
