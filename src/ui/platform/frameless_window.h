#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace solmek {

// The application's top-level window: frameless (the caption buttons are drawn by
// the caption overlay), shown and focused when ready. A left press on an edge or corner hands
// the resize to the window system, and the pointer takes the resize shape over them
// (WindowHitTest decides where the edges are). On Windows the maximise button is reported to the
// window manager, so that its snap layouts open over it, and a secondary click on the caption
// opens the system menu.
class FramelessWindow : public QWidget {
    Q_OBJECT
public:
    // Tall enough for the sign-in page with an error showing; a smaller screen bounds it.
    static constexpr QSize defaultSize{1280, 940};

    explicit FramelessWindow(QWidget *parent = nullptr);
    ~FramelessWindow() override;

    // Leaves full screen, un-maximises and restores a minimised window, then shows and focuses it.
    void showWhenReady();
    void showAndFocus();

    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // The resize shape the pointer shows now, or none.
    std::optional<Qt::CursorShape> edgeCursor() const { return m_edgeCursor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void showEvent(QShowEvent *event) override;

private:
    void followPointer(QPoint windowPos);

    QWidget *m_content = nullptr;
    std::optional<Qt::CursorShape> m_edgeCursor;
    QPointer<QWindow> m_watchedNative;
};

} // namespace solmek
