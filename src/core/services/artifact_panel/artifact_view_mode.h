#pragma once

#include <QObject>

namespace solmek {

// The markdown view's choice between the editor and the rendered preview.
enum class ArtifactViewMode { edit, preview };

// Holds one view mode and tells its listeners when it changes.
class ArtifactViewModeController : public QObject {
    Q_OBJECT
public:
    explicit ArtifactViewModeController(ArtifactViewMode mode = ArtifactViewMode::preview, QObject *parent = nullptr)
        : QObject(parent), m_mode(mode)
    {
    }

    ArtifactViewMode value() const { return m_mode; }
    void setValue(ArtifactViewMode mode)
    {
        if (mode == m_mode)
            return;
        m_mode = mode;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    ArtifactViewMode m_mode;
};

} // namespace solmek
