#pragma once

#include "services/artifact_panel/artifact_conflict.h"

namespace solmek {

// The backend refused a write lease: someone else is editing the document.
class WriteLeaseLockedException : public ArtifactConflict {
public:
    using ArtifactConflict::ArtifactConflict;
};

} // namespace solmek
