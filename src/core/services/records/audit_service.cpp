/*
 * Reads social-media audits and starts new ones over the shared HTTP client. A read builds its
 * request, awaits it, checks the envelope's "status" and only then parses "data", where a record
 * of the wrong shape throws. What is thrown inside a method's try block is logged and turned into
 * that method's empty result, so a caller sees a refused answer and a failed one alike. Starting
 * an audit differs: no page owns the request, and its result can carry a message for the user. The
 * methods share only the client pointer, so they need no order of calls.
 */
#include "services/records/audit_service.h"

#include "models/json_record_error.h"
#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonArray>

namespace solmek {

namespace {

// The text triggerAudit falls back on when a failure brings no message from the server.
const QString kTriggerFailed = QStringLiteral("Failed to start audit");

void log(const char *what, const QString &error)
{
    qDebug().noquote() << QStringLiteral("[AuditService] ") + QLatin1String(what) + error;
}

// A missing "status", or one that is not text, reads as an empty string, so the empty object made
// from a body of another kind counts as no success. The match is case-sensitive: "Success" fails.
bool isSuccess(const QJsonObject &body) { return body.value(QStringLiteral("status")).toString() == u"success"; }

// The kind is tested first because toObject() gives an empty object for any other value, which
// would reach fromJson as a record without fields. Callers keep this inside their try block, where
// the throw becomes a log line.
AuditReport reportOf(const QJsonValue &data)
{
    if (!data.isObject())
        throw JsonRecordError(QStringLiteral("AuditReport: the record is not a map"));
    return AuditReport::fromJson(data.toObject());
}

} // namespace

AuditService::AuditService() : m_client(&DioClient::instance()) {}

// Only the address is kept, so the client must outlive this service.
AuditService::AuditService(DioClient &client) : m_client(&client) {}

QCoro::Task<std::optional<AuditReport>> AuditService::getLatestReport(const QObject *owner)
{
    try {
        auto request = m_client->get(QStringLiteral("/sm-audit/latest"), DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        const QJsonValue data = body.value(QStringLiteral("data"));
        // A success with no "data" is an ordinary empty answer and leaves no log line. A "data" of
        // another kind, such as a list, goes on to reportOf and ends as a logged failure.
        if (!isSuccess(body) || data.isUndefined() || data.isNull())
            co_return std::nullopt;
        const AuditReport report = reportOf(data);
        co_return report;
    } catch (const std::exception &e) {
        log("Failed to fetch latest report: ", failureMessage(e));
    }
    // Reached only after a caught failure, since both ways through the try block return. A
    // coroutine cannot co_await in a handler, so the handler just logs.
    co_return std::nullopt;
}

QCoro::Task<QList<AuditReport>> AuditService::getReports(const QObject *owner)
{
    QList<AuditReport> reports;
    try {
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters = {{QStringLiteral("page"), QStringLiteral("1")},
                                   {QStringLiteral("limit"), QStringLiteral("10")}};
        auto request = m_client->get(QStringLiteral("/sm-audit/reports"), std::move(options));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!isSuccess(body))
            co_return reports;
        const QJsonValue data = body.value(QStringLiteral("data"));
        // An absent or null "data" passes, and toArray() makes it an empty list. Text or an object
        // would turn into an empty list there too, so those are thrown here to show up in the log.
        if (!data.isUndefined() && !data.isNull() && !data.isArray())
            throw JsonRecordError(QStringLiteral("AuditService: \"data\" is not a list"));
        for (const QJsonValue &element : data.toArray())
            reports.append(reportOf(element));
    } catch (const std::exception &e) {
        log("Failed to fetch reports: ", failureMessage(e));
        // The answer is all or nothing: if the third of three records does not read, the two
        // already appended are dropped as well.
        reports.clear();
    }
    co_return reports;
}

QCoro::Task<std::optional<AuditReport>> AuditService::getReportDetail(const QObject *owner, QString reportId)
{
    // No known hash is passed, so `unchanged` stays false and an empty report here means that none
    // could be had.
    auto reading = readReportDetail(owner, std::move(reportId));
    const AuditDetailRead read = co_await std::move(reading);
    std::optional<AuditReport> report = read.report;
    co_return report;
}

QCoro::Task<AuditDetailRead> AuditService::readReportDetail(const QObject *owner, QString reportId,
                                                            QByteArray knownHash)
{
    AuditDetailRead read;
    try {
        const std::optional<QString> segment = entityIdPathSegment(reportId);
        // The throw lands in the handler below before a request is built, so a bad id is logged
        // and gives the default result.
        if (!segment)
            throw JsonRecordError(QStringLiteral("AuditService: the report id is not a path segment"));
        auto request =
            m_client->get(QStringLiteral("/sm-audit/reports/") + *segment, DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (!isSuccess(body))
            co_return read;
        // The hash covers the body's bytes, not the parsed record, so a different key order or
        // spacing counts as a new answer even when the values are equal.
        const QByteArray hash = QCryptographicHash::hash(response.bytes, QCryptographicHash::Sha256);
        // An empty `knownHash` means there is nothing to compare with, so the report is parsed. On
        // a match the hash is handed back as well, ready for the next poll.
        if (!knownHash.isEmpty() && hash == knownHash) {
            read.bodyHash = hash;
            read.unchanged = true;
            co_return read;
        }
        // Unlike getLatestReport, a success without "data" is a failure here, because reportOf
        // rejects an undefined value.
        read.report = reportOf(body.value(QStringLiteral("data")));
        // Set only once the report has parsed. A record that does not read therefore leaves no
        // hash, and a later poll cannot be told "unchanged" about a report that was never
        // delivered.
        read.bodyHash = hash;
    } catch (const std::exception &e) {
        log("Failed to fetch report detail: ", failureMessage(e));
        read = AuditDetailRead();
    }
    co_return read;
}

QCoro::Task<std::optional<QString>> AuditService::getPdfUrl(const QObject *owner, QString reportId)
{
    try {
        const std::optional<QString> segment = entityIdPathSegment(reportId);
        if (!segment)
            throw JsonRecordError(QStringLiteral("AuditService: the report id is not a path segment"));
        auto request = m_client->get(QStringLiteral("/sm-audit/reports/") + *segment + QStringLiteral("/pdf"),
                                     DioRequestOptions::forOwner(owner));
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        // Each missing level reads as an empty object or an undefined value, so the isString()
        // test below covers an absent "data" and an absent "signedUrl" together.
        const QJsonValue url = body.value(QStringLiteral("data")).toObject().value(QStringLiteral("signedUrl"));
        if (!isSuccess(body) || !url.isString())
            co_return std::nullopt;
        const QString signedUrl = url.toString();
        co_return signedUrl;
    } catch (const std::exception &e) {
        log("Failed to get PDF URL: ", failureMessage(e));
    }
    co_return std::nullopt;
}

QCoro::Task<AuditTriggerResult> AuditService::triggerAudit(QStringList userIds, QString startDate, QString endDate,
                                                           bool includeCompetitors,
                                                           std::optional<QStringList> competitorUserIds)
{
    AuditTriggerResult result;
    try {
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("userIds"), QJsonArray::fromStringList(userIds))
            .insert(QStringLiteral("startDate"), startDate)
            .insert(QStringLiteral("endDate"), endDate)
            .insert(QStringLiteral("includeCompetitors"), includeCompetitors);
        // The optional decides this, not the flag: a given list is sent even when
        // `includeCompetitors` is false.
        if (competitorUserIds)
            body.insert(QStringLiteral("competitorUserIds"), QJsonArray::fromStringList(*competitorUserIds));
        // With no owner, closing the page that started the audit does not cut the request off.
        auto request = m_client->post(QStringLiteral("/sm-audit"),
                                      DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")),
                                      DioRequestOptions::forOwner(nullptr));
        const DioResponse response = co_await std::move(request);
        result.accepted = isSuccess(response.data.toObject());
    } catch (const DioException &e) {
        log("Failed to trigger audit: ", failureMessage(e));
        // This handler has to stand before the std::exception one, or the server's own message
        // would never be read. An error body that is no object gives no "message" and so the
        // fallback text.
        const QJsonValue message = e.body().toObject().value(QStringLiteral("message"));
        result.message = message.isString() ? message.toString() : kTriggerFailed;
    } catch (const std::exception &e) {
        log("Failed to trigger audit: ", failureMessage(e));
        result.message = kTriggerFailed;
    }
    co_return result;
}

} // namespace solmek
