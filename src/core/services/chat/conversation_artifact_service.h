#pragma once

#include "models/bound_artifact.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace solmek {

// The documents bound to a conversation, from the API host through the shared DioClient.
class ConversationArtifactService {
public:
    // GET "/conversations/<id>/artifacts": the object entries of "artifacts" or of
    // "data"."artifacts", in order; empty on any failure.
    QCoro::Task<QList<BoundArtifact>> list(QString conversationId);
};

} // namespace solmek
