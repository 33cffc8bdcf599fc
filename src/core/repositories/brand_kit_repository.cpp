/*
 * Talks to the brand kit and upload endpoints and turns their loosely shaped JSON replies into
 * kits, ids or errors. Reads go out with the owner's options, while writes, removals and uploads
 * use plain ones. Both create and update run through write, which serializes the set fields, sends
 * them, parses the returned kit and tells the publish hook. Most failures are logged here and
 * passed on, but remove turns them into false and uploadFile into its own exception type.
 */
#include "repositories/brand_kit_repository.h"

#include "models/ordered_json.h"
#include "models/state_error.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace solmek {

namespace {

// One of the three marks is enough, so a body with "data" counts even when it carries "success":
// false. Callers therefore still check the type of "data" themselves.
bool countsAsSuccess(const QJsonObject &body)
{
    return body.value(QLatin1String("success")).toBool(false) ||
           body.value(QLatin1String("status")).toString() == QLatin1String("success") ||
           body.contains(QLatin1String("data"));
}

// An unset optional is left out of the body, which is what lets PATCH leave the other values
// alone. A set but empty string is still sent, as "". The keys go in by the order of the calls
// below.
OrderedJson fieldsJson(const BrandKitFields &f)
{
    OrderedJson out = OrderedJson::object();
    const auto text = [&out](const char *key, const std::optional<QString> &value) {
        if (value)
            out.insert(QLatin1String(key), *value);
    };
    const auto flag = [&out](const char *key, const std::optional<bool> &value) {
        if (value)
            out.insert(QLatin1String(key), *value);
    };
    text("name", f.name);
    flag("isDefault", f.isDefault);
    text("logoFileId", f.logoFileId);
    text("monogramFileId", f.monogramFileId);
    text("letterheadTemplateFileId", f.letterheadTemplateFileId);
    text("deckTemplateFileId", f.deckTemplateFileId);
    text("watermarkFileId", f.watermarkFileId);
    if (f.fontFileIds)
        out.insert(QStringLiteral("fontFileIds"), QJsonArray::fromStringList(*f.fontFileIds));
    // A set but empty colour list is sent as {}, which differs from leaving the key out.
    if (f.brandColors) {
        OrderedJson colors = OrderedJson::object();
        for (const auto &entry : *f.brandColors)
            colors.insert(entry.first, entry.second);
        out.insert(QStringLiteral("brandColors"), colors);
    }
    text("bodyFont", f.bodyFont);
    text("headingFont", f.headingFont);
    text("legalFooter", f.legalFooter);
    text("houseTone", f.houseTone);
    flag("fontLicenseAttested", f.fontLicenseAttested);
    return out;
}

// Accepts a wrapped or a bare kit: {"data": {"id": "a"}} and {"id": "a"} give the same result. A
// body that is no object is parsed as an empty one.
BrandKit kitOf(const QJsonValue &body)
{
    const QJsonObject object = body.toObject();
    const QJsonValue data = object.value(QLatin1String("data"));
    return BrandKit::fromJson(data.isObject() ? data.toObject() : object);
}

// A number, an empty string or a missing "id" gives none. Since toObject() yields an empty object
// for other types, callers can pass an undefined entry without checking it first.
std::optional<QString> idOf(const QJsonValue &entry)
{
    const QJsonValue id = entry.toObject().value(QLatin1String("id"));
    if (id.isString() && !id.toString().isEmpty())
        return id.toString();
    return std::nullopt;
}

void logError(const QString &what, const std::exception &e)
{
    qDebug().noquote() << QStringLiteral("[BrandKitRepository] ") + what + QStringLiteral(" error: ") +
                              QString::fromUtf8(e.what());
}

} // namespace

const QString BrandKitRepository::uploadFailed = QStringLiteral("Upload failed. Please try again.");

// The flag is kept beside the pointer because a QPointer turns null when its object dies. The
// pointer alone could not tell a repository that never had an owner from one whose owner is gone.
BrandKitRepository::BrandKitRepository(DioClient &client, const QObject *owner)
    : m_client(client), m_owned(owner != nullptr), m_owner(owner)
{
}

BrandKitRepository::BrandKitRepository(const QObject *owner) : BrandKitRepository(DioClient::instance(), owner) {}

// m_owned stays false here, so reads have no owner unless list() is given one. Either hook may be
// empty, as each is tested before it is called.
BrandKitRepository::BrandKitRepository(DioClient &client, Publish publish)
    : m_client(client), m_publish(std::move(publish))
{
}

DioRequestOptions BrandKitRepository::options() const
{
    DioRequestOptions out;
    // An owner that has died since construction is still handed on, as null, instead of being
    // skipped.
    if (m_owned)
        out.ownedBy(m_owner.data());
    return out;
}

QCoro::Task<std::optional<BrandKit>> BrandKitRepository::getDefault()
{
    QJsonValue body;
    try {
        // A 404 means there is none, no failure; the page says any other failure itself.
        DioRequestOptions quiet = options();
        quiet.failureShownByView();
        auto request = m_client.get(QStringLiteral("/brand-kits/default"), std::move(quiet));
        const DioResponse response = co_await std::move(request);
        body = response.data;
    } catch (const DioException &e) {
        // The 404 test comes before the logging, so a user without a default kit leaves no error
        // line. The bare rethrow keeps the exception's type and status for the caller.
        if (e.statusCode() == 404)
            co_return std::nullopt;
        logError(QStringLiteral("getDefault"), e);
        throw;
    }
    const QJsonObject object = body.toObject();
    const QJsonValue data = object.value(QLatin1String("data"));
    // Both tests are needed: {"success": true, "data": null} passes the first but holds no kit, so
    // the answer is none.
    if (!countsAsSuccess(object) || !data.isObject())
        co_return std::nullopt;
    const BrandKit kit = BrandKit::fromJson(data.toObject());
    co_return kit;
}

QCoro::Task<QList<BrandKit>> BrandKitRepository::list(const QObject *owner)
{
    // An owner given for this call replaces the repository's own one instead of adding to it.
    DioRequestOptions opts = owner ? DioRequestOptions::forOwner(owner) : options();
    try {
        auto request = m_client.get(QStringLiteral("/brand-kits"), std::move(opts));
        const DioResponse response = co_await std::move(request);
        const QJsonValue &body = response.data;
        // A null or undefined body goes on as an empty object and ends as an empty list. An array
        // or plain text throws, and being inside the try it is logged like a failed request.
        if (!body.isObject() && !body.isNull() && !body.isUndefined())
            throw StateError(QStringLiteral("The brand kits answer is not an object"));
        const QJsonObject object = body.toObject();
        QList<BrandKit> kits;
        const QJsonValue data = object.value(QLatin1String("data"));
        // Without "data" the payload is the object itself, which is never an array, so {"success":
        // true} gives an empty list and no error.
        const QJsonValue payload = data.isUndefined() || data.isNull() ? QJsonValue(object) : data;
        if (countsAsSuccess(object) && payload.isArray()) {
            for (const QJsonValue &entry : payload.toArray()) {
                // One malformed entry fails the whole read, so a caller never gets a list with
                // kits silently dropped.
                if (!entry.isObject())
                    throw StateError(QStringLiteral("A brand kit is not an object"));
                kits.append(BrandKit::fromJson(entry.toObject()));
            }
        }
        co_return kits;
    } catch (const std::exception &e) {
        logError(QStringLiteral("list"), e);
        throw;
    }
}

QCoro::Task<bool> BrandKitRepository::remove(QString id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment) {
        logError(QStringLiteral("delete"), StateError(QStringLiteral("No brand kit id to remove")));
        co_return false;
    }
    bool removed = false;
    try {
        auto request = m_client.del(QStringLiteral("/brand-kits/") + *segment, {}, DioRequestOptions());
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject() && !response.data.isNull() && !response.data.isUndefined())
            throw StateError(QStringLiteral("The removal answer is not an object"));
        const QJsonObject body = response.data.toObject();
        // Stricter than countsAsSuccess: a reply of {"data": {}} is not a confirmed removal, so
        // the result is false and the hook stays silent. An empty body ends the same way.
        removed = body.value(QLatin1String("success")).toBool(false) ||
                  body.value(QLatin1String("status")).toString() == QLatin1String("success");
    } catch (const std::exception &e) {
        logError(QStringLiteral("delete"), e);
        co_return false;
    }
    if (removed && m_publish.removed)
        m_publish.removed(id);
    co_return removed;
}

// Shared by create and update; a method other than "PATCH" is sent as POST, and `tag` only names
// the operation in the log. The parameters are taken by value so that they live in the coroutine's
// frame across the suspension.
QCoro::Task<BrandKit> BrandKitRepository::write(QString method, QString path, BrandKitFields fields, QString tag)
{
    try {
        // A save is the session's: leaving the page does not cut it.
        DioRequestOptions opts;
        const DioBody body = DioBody::bytes(fieldsJson(fields).toByteArray(), QStringLiteral("application/json"));
        auto request = method == QLatin1String("PATCH") ? m_client.patch(path, body, std::move(opts))
                                                        : m_client.post(path, body, std::move(opts));
        const DioResponse response = co_await std::move(request);
        const BrandKit kit = kitOf(response.data);
        // The hook runs before the caller resumes, so whoever it informs has the new kit by the
        // time the caller's co_await returns.
        if (m_publish.upserted)
            m_publish.upserted(kit);
        co_return kit;
    } catch (const std::exception &e) {
        logError(tag, e);
        throw;
    }
}

QCoro::Task<BrandKit> BrandKitRepository::create(QString name, BrandKitFields fields)
{
    // The separate argument wins over a name already set in `fields`.
    fields.name = std::move(name);
    auto task =
        write(QStringLiteral("POST"), QStringLiteral("/brand-kits"), std::move(fields), QStringLiteral("create"));
    const BrandKit kit = co_await std::move(task);
    co_return kit;
}

QCoro::Task<BrandKit> BrandKitRepository::update(QString id, BrandKitFields fields)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    // A missing id throws here, whereas remove() answers false, because there is no kit to return.
    if (!segment) {
        const StateError error(QStringLiteral("No brand kit id to update"));
        logError(QStringLiteral("update"), error);
        throw error;
    }
    auto task = write(QStringLiteral("PATCH"), QStringLiteral("/brand-kits/") + *segment, std::move(fields),
                      QStringLiteral("update"));
    const BrandKit kit = co_await std::move(task);
    co_return kit;
}

// Reads three shapes: [{"id": "a"}], {"data": [{"id": "a"}]} and {"data": {"successful": [{"id":
// "a"}]}} all give "a". Only the first entry counts. An empty array has an undefined first value,
// which idOf turns into none.
std::optional<QString> BrandKitRepository::uploadedFileId(const QJsonValue &body)
{
    if (body.isArray())
        return idOf(body.toArray().first());
    const QJsonValue data = body.toObject().value(QLatin1String("data"));
    if (data.isArray())
        return idOf(data.toArray().first());
    return idOf(data.toObject().value(QLatin1String("successful")).toArray().first());
}

// The first key that is present and not null decides, whatever its type: with "message" null and
// "error" 413 the text is "413". When none of the three has a value, the general upload message is
// used.
QString BrandKitRepository::uploadErrorMessage(const QJsonValue &body)
{
    const QJsonObject object = body.toObject();
    for (const char *key : {"message", "error", "detail"}) {
        const QJsonValue v = object.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            continue;
        if (v.isString())
            return v.toString();
        if (v.isDouble())
            return QString::number(v.toDouble());
        if (v.isBool())
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Only arrays and objects get this far; they are shown as compact JSON, so a list of two
        // messages reads ["a","b"].
        return QString::fromUtf8(v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    }
    return uploadFailed;
}

QCoro::Task<QString> BrandKitRepository::uploadFile(QString fileName, QString filePath, QString mimeType)
{
    DioFormData form;
    // The file part goes first, streamed from disk; the server sees only the base name.
    form.filesFirst = true;
    // "docs/logo.png" is sent as "logo.png". A name that is empty or ends in a slash has no base
    // name, so the one on disk is used.
    QString baseName = QFileInfo(fileName).fileName();
    if (baseName.isEmpty())
        baseName = QFileInfo(filePath).fileName();
    form.files.append(DioMultipartFile{QStringLiteral("files"), filePath, {}, baseName, mimeType});
    form.fields.append({QStringLiteral("fileType"), QStringLiteral("DOCUMENT")});
    form.fields.append({QStringLiteral("metadata"), QStringLiteral("{\"tags\":[\"brand-kit\"]}")});
    QJsonValue body;
    try {
        auto request = m_client.upload(QStringLiteral("/upload/multiple"), form, DioRequestOptions());
        const DioResponse response = co_await std::move(request);
        body = response.data;
    } catch (const DioException &e) {
        // Only a failure with a response can hold the server's words; a lost connection, for
        // example, gets the general text.
        throw BrandKitUploadException(e.response() ? uploadErrorMessage(e.body()) : uploadFailed);
    }
    const std::optional<QString> id = uploadedFileId(body);
    // An accepted upload without a readable id still counts as failed, since the id is the only
    // thing the caller gets.
    if (!id)
        throw BrandKitUploadException(uploadFailed);
    co_return *id;
}

} // namespace solmek
