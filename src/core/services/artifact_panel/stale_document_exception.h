#pragma once

#include "services/artifact_panel/artifact_conflict.h"

namespace solmek {

// A save in place was refused: the document changed since its hash was taken.
class StaleDocumentException : public ArtifactConflict {
public:
    using ArtifactConflict::ArtifactConflict;
};

} // namespace solmek
