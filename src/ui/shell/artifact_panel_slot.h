#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace solmek {

class ArtifactPanel;
class ArtifactPanelController;
class ArtifactPanelDragHandle;

// The panel's width rules for a window W pixels wide, in logical pixels.
struct ArtifactPanelWidth {
    double available = 0; // W minus the rail and the middle column, not below 0
    double maximum = 0;   // 0.75 of available, not below the minimum
    double preferred = 0; // 0.45 of available, clamped to minimum..maximum
    double width = 0;     // the stored width, else the preferred one, clamped to minimum..maximum

    static constexpr double minimum = 430;
    static constexpr double reserved = 296;

    static ArtifactPanelWidth forWindow(double windowWidth, std::optional<double> stored);
};

// The right end of the shell's work row: the drag handle and the panel while the controller
// shows something, nothing otherwise. Its width slides between 0 and the panel's width; dragging
// the handle left widens the panel and the width is stored through the controller.
class ArtifactPanelSlot : public QWidget {
    Q_OBJECT
public:
    static constexpr int slideMs = 200;

    explicit ArtifactPanelSlot(QWidget *parent = nullptr);

    // Without one set, the root scope's controller of the tree, found when first shown.
    void setController(ArtifactPanelController *controller);
    ArtifactPanelController *controller() const;

    // The width the slot is sliding to (0 while the panel is not shown).
    int targetWidth() const { return m_target; }
    bool dragging() const { return m_dragging; }
    ArtifactPanelDragHandle *handle() const { return m_handle; }
    ArtifactPanel *panel() const { return m_panel; }

    // One horizontal movement of the handle, dx pixels to the right.
    void dragBy(double dx);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    double windowWidth() const;

    QPointer<ArtifactPanelController> m_controller;
    QPointer<QWidget> m_window;
    ArtifactPanelDragHandle *m_handle = nullptr;
    ArtifactPanel *m_panel = nullptr;
    QVariantAnimation *m_slide = nullptr;
    int m_target = 0;
    bool m_dragging = false;
};

} // namespace solmek
