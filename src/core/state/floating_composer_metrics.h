#pragma once

#include <QObject>

namespace solmek {

// The published height of the floating composer's surface, in logical pixels; pages that sit
// under the composer pad their bottom edge by it.
class FloatingComposerMetrics : public QObject {
    Q_OBJECT
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
public:
    static FloatingComposerMetrics *instance();

    double height() const { return m_height; }
    // Stores only a move of half a logical pixel or more, so sub-pixel jitter rebuilds nothing.
    void setHeight(double height);

Q_SIGNALS:
    void heightChanged(double height);

private:
    FloatingComposerMetrics() = default;
    double m_height = 0.0;
};

} // namespace solmek
