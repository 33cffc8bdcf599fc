#include "services/artifact_panel/artifact_panel_controller.h"

namespace solmek {

ArtifactPanelController::ArtifactPanelController(QObject *parent) : QObject(parent) {}

} // namespace solmek
