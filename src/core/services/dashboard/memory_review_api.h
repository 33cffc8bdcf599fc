#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

class QObject;

namespace solmek {

// Keeps or discards a memory capture the assistant took from the user's chats. A capture is a
// pending action, so this answers it through that family. Each call completes when the server
// answered with success and throws otherwise (an id that cannot be a path segment sends
// nothing); the answer's body is not read. The answer belongs to the session, not the sheet.
class MemoryReviewApi {
public:
    // POST "/pending-actions/<id>/approve" with approveBody(editedText).
    static QCoro::Task<void> approve(QString captureId, std::optional<QString> editedText);
    // POST "/pending-actions/<id>/reject" without a body.
    static QCoro::Task<void> reject(QString captureId);

    // {} without an edit or when the edit is blank; else the edit, trimmed, as the one capture.
    static QJsonObject approveBody(const std::optional<QString> &editedText);
};

} // namespace solmek
