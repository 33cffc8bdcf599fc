#pragma once

#include "models/memory_inventory.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QObject;

namespace solmek {

// The memory inventory and the two edits of a playbook rule (a rule is a note on the server).
// Nothing is caught, logged or retried here: every failure reaches the caller. Ids go out as
// one encoded path segment; one that cannot stand as a segment sends nothing and throws.
// Reads die with `owner`; writes belong to the session.
class MemoryApi {
public:
    MemoryApi() = delete;

    // GET "/notes/memory", with "search" only when the trimmed text is not blank. Throws a
    // DioException "Unexpected memory inventory response shape" for a body that is not a map,
    // "Memory inventory missing data field" when its "data" is not a map, and JsonRecordError
    // for an item of the wrong types.
    static QCoro::Task<MemoryInventory> getInventory(const QObject *owner, std::optional<QString> search = {});
    // PUT "/notes/<id>" with {"title", "content"} as given.
    static QCoro::Task<void> updatePlaybook(QString id, QString title, QString content);
    // DELETE "/notes/<id>" without a body.
    static QCoro::Task<void> deleteNote(QString id);
};

} // namespace solmek
