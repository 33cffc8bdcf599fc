#pragma once

#include "models/bound_artifact.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace solmek {

// The documents bound to a conversation, from the API host through the shared DioClient.
class ConversationArtifactService {
public:
    // GET "/conversations/<id>/artifacts": the object entries of "artifacts" or of
    // "data"."artifacts", in order; empty on any failure. The request dies with `owner`
    // (nullptr: nothing owns it).
    QCoro::Task<QList<BoundArtifact>> list(const QObject *owner, QString conversationId);
};

} // namespace solmek
