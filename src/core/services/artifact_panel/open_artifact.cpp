/*
 * Builds the record of one opened artifact and answers whether it can be written back where it
 * came from. The constructor moves its by-value arguments into the fields, so a caller can hand
 * over strings without a copy.
 */
#include "services/artifact_panel/open_artifact.h"

#include "services/artifact_panel/editable_artifact.h"

#include <QUuid>

#include <utility>

namespace solmek {

OpenArtifact::OpenArtifact(std::shared_ptr<Artifact> buffer, DocumentFormat format, QString id, ArtifactSource source,
                           QString title, std::optional<QString> summary, std::optional<QString> backendArtifactId,
                           std::optional<QString> openedFromConversationId)
    : buffer(std::move(buffer)),
      format(format),
      id(std::move(id)),
      source(std::move(source)),
      title(std::move(title)),
      summary(std::move(summary)),
      backendArtifactId(std::move(backendArtifactId)),
      openedFromConversationId(std::move(openedFromConversationId))
{
}

QString OpenArtifact::newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

bool OpenArtifact::canSaveToSource() const
{
    // A null buffer also ends here, since dynamic_cast of a null pointer gives null; media
    // artifacts fail the cast.
    if (!dynamic_cast<const EditableArtifact *>(buffer.get()))
        return false;
    const auto *url = std::get_if<UrlSource>(&source);
    return url && url->saveUrl.has_value();
}

} // namespace solmek
