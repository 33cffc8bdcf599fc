#pragma once

#include "shell/app_scaffold.h"

#include <QWidget>

namespace solmek {

// A floor page's scaffold: the title with a back button, the full width, scrolling, and an empty
// column as its body.
AppScaffold::Inputs floorPageInputs(const QString &title);

// The body of a floor page: the camera, what belongs under it, and a side column, laid out by
// the width inside the body's margins. Wide, the camera and its blocks take three fifths beside
// the side column; with the camera expanded (wide) it spans the width above the two columns;
// narrow, everything stacks.
class FloorColumnsBody : public QWidget {
    Q_OBJECT
public:
    enum class Mode { columns, cameraAbove, stacked };

    // `stackedCameraGap`: the gap under the camera when it spans the width.
    FloorColumnsBody(QWidget *camera, QWidget *underCamera, QWidget *side, int stackedCameraGap,
                     QWidget *parent = nullptr);

    static bool isWide(int innerWidth);

    Mode mode() const { return m_mode; }
    void setCameraExpanded(bool expanded);
    bool isCameraExpanded() const { return m_expanded; }

Q_SIGNALS:
    // The arrangement changed (the page redraws what depends on the clock).
    void modeChanged(Mode mode);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Mode modeFor(int innerWidth) const;
    void apply(Mode mode);

    QWidget *m_camera;
    QWidget *m_under;
    QWidget *m_side;
    int m_stackedCameraGap;
    bool m_expanded = false;
    Mode m_mode = Mode::stacked;
    bool m_applied = false;
};

} // namespace solmek
