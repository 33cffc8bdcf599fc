#include "services/artifact_panel/artifact_panel_controller.h"

namespace solmek {

ArtifactPanelController::ArtifactPanelController(QObject *parent) : QObject(parent) {}

void ArtifactPanelController::close()
{
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT changed();
}

} // namespace solmek
