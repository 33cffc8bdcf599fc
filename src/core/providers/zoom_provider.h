#pragma once

#include <QObject>

namespace solmek {

// Root model of the main pane's zoom factor: 1.0, then the saved preference "desktop_zoom_v1".
class ZoomProvider : public QObject {
    Q_OBJECT
public:
    static constexpr const char *preferenceKey = "desktop_zoom_v1";

    explicit ZoomProvider(QObject *parent = nullptr);

    double factor() const { return m_factor; }

Q_SIGNALS:
    void changed();

private:
    double m_factor = 1.0;
};

} // namespace solmek
