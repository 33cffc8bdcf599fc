#pragma once

#include "services/artifact_panel/artifact_source.h"
#include "services/artifact_panel/document_format.h"

#include <QString>

#include <memory>
#include <optional>

namespace solmek {

class Artifact;

// What the panel shows: the buffer or media artifact with where it came from. Never changes
// after construction; a discard makes a new record with the same id around a fresh buffer.
struct OpenArtifact {
    OpenArtifact(std::shared_ptr<Artifact> buffer, DocumentFormat format, QString id, ArtifactSource source,
                 QString title, std::optional<QString> summary = std::nullopt,
                 std::optional<QString> backendArtifactId = std::nullopt,
                 std::optional<QString> openedFromConversationId = std::nullopt);

    // A fresh random (version 4) UUID for every opening, also of the same document.
    static QString newId();

    // An editable buffer from an address that has a save URL.
    bool canSaveToSource() const;

    // The panel controller disposes it when the opening is replaced or the panel closes.
    std::shared_ptr<Artifact> buffer;
    DocumentFormat format;
    QString id;
    ArtifactSource source;
    QString title;
    std::optional<QString> summary;
    // Needed for write leases and for binding the document to a conversation.
    std::optional<QString> backendArtifactId;
    std::optional<QString> openedFromConversationId;
};

} // namespace solmek
