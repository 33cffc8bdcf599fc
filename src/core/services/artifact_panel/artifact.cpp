/*
 * Emits changed() until dispose() runs; the disposed flag is set first, so a notifyListeners()
 * call made from disposeResources() is already silent.
 */
#include "services/artifact_panel/artifact.h"

namespace solmek {

Artifact::Artifact(QObject *parent) : QObject(parent) {}

Artifact::~Artifact() = default;

void Artifact::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    disposeResources();
    disconnect(this, &Artifact::changed, nullptr, nullptr);
}

void Artifact::onVisibilityChanged(bool) {}

void Artifact::notifyListeners()
{
    if (!m_disposed)
        Q_EMIT changed();
}

} // namespace solmek
