#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace solmek {

class GlyphButton;

// The console panel under the shell's work row: the captured debug lines, newest last, a close
// button, and a top edge that can be dragged to change its height (kept within 120..600).
// (Least form: it lists the lines; filtering, copying and clearing come with the diagnostics.)
class DebugConsole : public QWidget {
    Q_OBJECT
public:
    static constexpr double minHeight = 120;
    static constexpr double maxHeight = 600;
    static constexpr int handleHeight = 6;

    DebugConsole(std::function<void()> onClose, double height, std::function<void(double)> onHeightChanged,
                 QWidget *parent = nullptr);

    void setPanelHeight(double height);
    double panelHeight() const { return m_height; }
    static double clampHeight(double height);

    QPlainTextEdit *lines() const { return m_lines; }
    GlyphButton *closeButton() const { return m_close; }
    // Reads the console log again.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::function<void()> m_onClose;
    std::function<void(double)> m_onHeightChanged;
    double m_height;
    std::optional<double> m_dragStartY;
    double m_dragStartHeight = 0;
    QPlainTextEdit *m_lines = nullptr;
    GlyphButton *m_close = nullptr;
    QTimer m_poll;
    int m_shownCount = -1;
};

} // namespace solmek
