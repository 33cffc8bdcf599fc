#pragma once

#include <QObject>

namespace solmek {

// Root model of the artifact side panel. (Start-up stand-in: the panel comes with the documents work.)
class ArtifactPanelController : public QObject {
    Q_OBJECT
public:
    explicit ArtifactPanelController(QObject *parent = nullptr);

    // True while an artifact is open in the panel.
    bool isOpen() const { return m_open; }
    // Clears the panel; nothing happens (and nobody is told) when nothing is open.
    void close();

    // Test-only (and for the screenshot tool): as if an artifact had been opened.
    void markOpenForTesting()
    {
        m_open = true;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool m_open = false;
};

} // namespace solmek
