#pragma once

#include <QObject>

namespace solmek {

// Root model of the artifact side panel. (Start-up stand-in: the panel comes with the documents work.)
class ArtifactPanelController : public QObject {
    Q_OBJECT
public:
    explicit ArtifactPanelController(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace solmek
