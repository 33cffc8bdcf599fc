#pragma once

#include <QObject>

#include <optional>

class QKeyEvent;

namespace solmek {

// Root model of the main pane's zoom factor: 1.0, then the saved preference "desktop_zoom_v1"
// (kept within 0.6..2.0, not written back). Ctrl with "=", "+", "-" or "0" (main keyboard or
// keypad) changes it wherever the focus is: the provider watches the application's key events
// for those keys only and lets every other key pass untouched.
class ZoomProvider : public QObject {
    Q_OBJECT
public:
    static constexpr const char *preferenceKey = "desktop_zoom_v1";
    static constexpr double minZoom = 0.6;
    static constexpr double maxZoom = 2.0;
    static constexpr double step = 0.1;

    explicit ZoomProvider(QObject *parent = nullptr);
    ~ZoomProvider() override;

    double zoom() const { return m_zoom; }

    void zoomIn() { setZoom(m_zoom + step); }
    void zoomOut() { setZoom(m_zoom - step); }
    void reset() { setZoom(1.0); }

    // Clamped to 0.6..2.0, then rounded to two decimals (so steps never drift: 1.0 and three
    // steps is exactly 1.3); a different value is set, notified and stored.
    static double normalized(double zoom);
    // The zoom action a key event asks for: +1 in, -1 out, 0 reset; none for any other event.
    static std::optional<int> zoomKeyAction(const QKeyEvent &event);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setZoom(double zoom);

    double m_zoom = 1.0;
};

} // namespace solmek
