#pragma once

// What the shell may use of the artifact panel's views: the panel and its drag handle (the
// panel slot). The panel's controller lives in core (services/artifact_panel).
#include "features/artifact_panel/artifact_panel.h"
#include "features/artifact_panel/artifact_panel_drag_handle.h"
