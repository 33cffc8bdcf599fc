/*
 * Keeps one flag for unsaved changes and notifies only when it flips, so repeated calls are
 * silent.
 */
#include "services/artifact_panel/editable_artifact.h"

namespace solmek {

EditableArtifact::EditableArtifact(const QByteArray &originalBytes, QObject *parent)
    : Artifact(parent), m_originalBytes(originalBytes)
{
}

void EditableArtifact::markDirty()
{
    if (m_dirty)
        return;
    m_dirty = true;
    notifyListeners();
}

void EditableArtifact::markClean(const std::optional<QByteArray> &newOriginalBytes)
{
    // Stored before the early return, so a buffer that is already clean takes the new bytes too.
    if (newOriginalBytes)
        m_originalBytes = *newOriginalBytes;
    if (!m_dirty)
        return;
    m_dirty = false;
    notifyListeners();
}

} // namespace solmek
