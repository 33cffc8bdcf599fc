#pragma once

#include "models/sequence.h"
#include "models/sequence_enrollment.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace solmek {

// The follow-up plans and the people on them, through the shared DioClient. Stateless: each page
// makes its own. Ids are trimmed and go into the path as one encoded segment; an empty, "." or
// ".." id fails with std::invalid_argument before anything is sent. Every failure (a request
// error, a record that does not read) is logged and passed on. Requests die with `owner`.
class SequencesService {
public:
    static inline const QString basePath = QStringLiteral("/sequences");

    // GET "/sequences", in the answer's order.
    QCoro::Task<QList<Sequence>> listSequences(const QObject *owner);
    // GET "/sequences/<id>"; none for an id that is blank (nothing is sent) or an answer without
    // a "data" map.
    QCoro::Task<std::optional<Sequence>> getSequence(const QObject *owner, QString id);
    // GET "/sequences/<id>/enrollments", in the answer's order.
    QCoro::Task<QList<SequenceEnrollment>> listEnrollments(const QObject *owner, QString id);
    // PATCH "/sequences/<id>/enrollments/<enrollment id>" with {"status"}.
    QCoro::Task<std::optional<SequenceEnrollment>> patchEnrollment(QString id, QString enrollmentId,
                                                                   EnrollmentStatus status);
    // PATCH "/sequences/<id>" with {"status": "PAUSED" / "ACTIVE" / "ARCHIVED"}.
    QCoro::Task<std::optional<Sequence>> pause(QString id);
    QCoro::Task<std::optional<Sequence>> resume(QString id);
    QCoro::Task<std::optional<Sequence>> archive(QString id);

    // The list envelope: "data" as a list, or the list under "data"."items"; only map elements.
    static QList<QJsonObject> listOf(const QJsonValue &body);
    // The single envelope: "data" when it is a map.
    static std::optional<QJsonObject> singleOf(const QJsonValue &body);

private:
    QCoro::Task<std::optional<Sequence>> patchStatus(QString id, SequenceStatus status);
};

} // namespace solmek
