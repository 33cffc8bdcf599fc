#pragma once

#include "models/subject.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// A read of the watch list: the subjects, or the failure when neither list answered.
struct SubjectListResult {
    QList<Subject> subjects;
    // Set when both "/subjects" and its fallback failed or read as nothing; the list is empty.
    std::optional<QString> failure;
};

// The watched subjects, with the operated subjects as the fallback when "/subjects" fails.
// Never throws. Reads die with `owner` (nullptr: nothing owns them);
// writes belong to the session.
class SubjectRepository {
public:
    SubjectRepository() = delete;

    // GET "/subjects" ("limit" 100, one page only); when that fails or reads as nothing,
    // GET "/user/operates-subjects"; else an empty list.
    static QCoro::Task<QList<Subject>> listSubjects(const QObject *owner);
    // The same reads, telling a failure of both apart from an empty watch list.
    static QCoro::Task<SubjectListResult> loadSubjects(const QObject *owner);
    // DELETE "/subjects/<id>"; only a 404 or 405 there (the family is missing on this server)
    // falls back to DELETE "/user/operates-subjects/<id>". Any other failure is reported as
    // false and deletes nothing else. An id that cannot stand as one path segment sends nothing.
    static QCoro::Task<bool> stopWatching(QString id);
    // POST "/user/operates-subjects" with {"canonicalId"} when one is given, else {"name",
    // "category"}. False on any failure (logged).
    static QCoro::Task<bool> addOperates(std::optional<QString> canonicalId, QString name, QString category);

    // The subjects of a list body: "data" as a list, or its "items" (else "subjects"); none for
    // any other shape. Throws when that value is not a list or a subject does not read.
    static std::optional<QList<Subject>> parseListResponse(const QJsonValue &body);
};

} // namespace solmek
