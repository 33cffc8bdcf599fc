#pragma once

#include "services/artifact_panel/artifact.h"

#include <QByteArray>

#include <optional>

namespace solmek {

// The base of the three buffers: the bytes they were opened from (or last saved) and whether
// there are changes not yet saved.
class EditableArtifact : public Artifact {
    Q_OBJECT
public:
    const QByteArray &originalBytes() const { return m_originalBytes; }
    bool isDirty() const { return m_dirty; }

    // Notifies once, on the change from clean to dirty.
    void markDirty();
    // Replaces the original bytes when given; notifies once, on the change from dirty to clean.
    void markClean(const std::optional<QByteArray> &newOriginalBytes = std::nullopt);
    // The current content in the buffer's own format.
    virtual QByteArray serialize() const = 0;

protected:
    explicit EditableArtifact(const QByteArray &originalBytes, QObject *parent = nullptr);

private:
    QByteArray m_originalBytes;
    bool m_dirty = false;
};

} // namespace solmek
