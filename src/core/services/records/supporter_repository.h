#pragma once

#include "models/paginated_response.h"
#include "models/pagination_params.h"
#include "models/supporter/supporter.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class DioClient;

// The "/supporters" endpoints on the API host, one method each. An answer whose "status" is not
// "success" gives the method's empty result (none, [], an empty page, false); every failure
// (the request, a malformed answer, an id that cannot stand in a path) is logged with the
// method's line and passed on. Ids enter a path as one encoded segment; "", "." and ".." are
// refused before anything is sent. Reads die with their owner (nullptr: nothing owns them);
// writes belong to the session.
class SupporterRepository {
public:
    SupporterRepository();
    explicit SupporterRepository(DioClient &http) : m_http(&http) {}

    QCoro::Task<std::optional<supporter::VelsaronCard>> getVelsaronCard(const QObject *owner);
    QCoro::Task<std::optional<supporter::VelsaronCard>> generateVelsaronCard();
    QCoro::Task<std::optional<supporter::VelsaronCard>> getVelsaronCardById(const QObject *owner, QString cardId);
    QCoro::Task<std::optional<supporter::VelsaronCard>> getVelsaronCardBySlug(const QObject *owner, QString slug);
    // "page" and "limit" as text; "supportLevel" when a level is given; "tags" joined with ","
    // when the list is not empty. "metadata"."byLevel" stays in the page's metadata.
    QCoro::Task<PaginatedResponse<supporter::EnrichedSupporter>>
    getSupporters(const QObject *owner, PaginationParams params = {1, 20},
                  std::optional<supporter::SupportLevel> supportLevel = std::nullopt,
                  std::optional<QStringList> tags = std::nullopt);
    QCoro::Task<QStringList> getAllTags(const QObject *owner);
    // The leader entries as sent: "data" as a list, or "data"."leaders"; else none.
    QCoro::Task<QList<QJsonObject>> getMyLeaders(const QObject *owner);
    // PUT {"status": "TERMINATED"}: the "data" object, or none.
    QCoro::Task<std::optional<QJsonObject>> updateSupporterStatus(QString relationshipId);
    QCoro::Task<std::optional<supporter::SupporterRelationship>> updateSupporterRelationship(QString leaderId,
                                                                                             QJsonObject updates);
    QCoro::Task<std::optional<supporter::SupporterRelationship>> withdrawSupport(QString leaderId);
    QCoro::Task<std::optional<supporter::SupporterRelationship>>
    confirmSupport(supporter::ConfirmSupportRequest request);
    QCoro::Task<bool> addTags(QStringList supporterIds, QStringList tags);
    QCoro::Task<bool> removeTags(QStringList supporterIds, QStringList tags);

private:
    DioClient *m_http;
};

// The associates tabs' wrapper: the card calls answer none on a failure, the status change
// false; the supporter list passes its failure on.
class SupporterService {
public:
    explicit SupporterService(SupporterRepository repository = SupporterRepository())
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<std::optional<supporter::VelsaronCard>> generateVelsaronCard();
    QCoro::Task<std::optional<supporter::VelsaronCard>> getVelsaronCard(const QObject *owner);
    QCoro::Task<PaginatedResponse<supporter::EnrichedSupporter>> getSupporters(const QObject *owner);
    // A blank id sends nothing; true exactly when the answer carried a "data" object.
    QCoro::Task<bool> updateSupporterStatus(QString relationshipId);
    QCoro::Task<bool> terminateSupporter(QString relationshipId);

private:
    SupporterRepository m_repository;
};

} // namespace solmek
