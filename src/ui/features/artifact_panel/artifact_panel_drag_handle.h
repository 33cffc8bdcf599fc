#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace solmek {

// The thin grip on the panel's left edge: reports a horizontal drag (start, each movement in
// pixels, end) and a double click; the grip shows while hovered or while a drag is under way.
class ArtifactPanelDragHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr int handleWidth = 8;
    static constexpr int kGripWidth = 4;
    static constexpr int kGripHeight = 48;
    static constexpr int kFadeMs = 150;

    struct Actions {
        std::function<void(double dx)> onDrag;
        std::function<void()> onDragStart;
        std::function<void()> onDragEnd;
        std::function<void()> onDoubleTap;
    };

    explicit ArtifactPanelDragHandle(Actions actions, QWidget *parent = nullptr);

    void setDragging(bool dragging);
    bool dragging() const { return m_dragging; }
    bool gripShown() const { return m_hovered || m_dragging; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fadeGrip();

    Actions m_actions;
    QVariantAnimation *m_fade = nullptr;
    qreal m_gripOpacity = 0;
    bool m_hovered = false;
    bool m_dragging = false;
    bool m_pressed = false;
    double m_lastX = 0;
};

} // namespace solmek
