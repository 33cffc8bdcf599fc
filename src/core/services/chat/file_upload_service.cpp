/*
 * Uploads one local file as a multipart form and turns the outcome into an updated copy of the
 * attachment. uploadFile refuses a missing or oversized file first, then builds the form, awaits
 * the shared DioClient and hands the answer to fileEntryOf, which finds the file's id and URL in
 * whichever shape came back. Failed checks, failed requests and unusable answers end in failed(),
 * so the caller reads the status instead of catching. No upload leaves state behind here; the list
 * helpers only inspect the attachments passed in.
 */
#include "services/chat/file_upload_service.h"

#include "config/env_config.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/logging/log_redactor.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace solmek {

namespace {

void debugLine(const QString &text) { qDebug().noquote() << QStringLiteral("[FileUploadService] ") + text; }

Attachment failed(const Attachment &attachment, const QString &message)
{
    // Only the status and the message change: id, URL and progress stay as the caller passed them.
    Attachment out = attachment;
    out.uploadStatus = UploadStatus::error;
    out.errorMessage = message;
    return out;
}

// The first element of a non-empty list under `key`; none otherwise.
std::optional<QJsonValue> firstOf(const QJsonValue &value)
{
    // An empty list counts as no match, which lets fileEntryOf go on to the next shape.
    if (value.isArray() && !value.toArray().isEmpty())
        return value.toArray().first();
    return std::nullopt;
}

QJsonObject entryObject(const QJsonValue &value)
{
    // Throws instead of returning none because a shape has already matched: {"files":["a"]} picks
    // the string "a" and fails here, without falling back to "data". uploadFile turns the throw
    // into an error status.
    if (!value.isObject())
        throw std::runtime_error("the file entry of the answer is not an object");
    return value.toObject();
}

std::optional<QString> textOf(const QJsonObject &object, const QString &key)
{
    // A value of another type reads as none, so a numeric id such as 7 is ignored and uploadFile
    // keeps the attachment's own id.
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

// type/subtype with optional parameters, and nothing that could end the part's header line.
void checkMimeType(const QString &mimeType)
{
    // "image/png" and "text/plain; charset=utf-8" match; "png" and an empty type do not, so the
    // attachment must carry a MIME type before it is uploaded. The pattern is static, so it is
    // built once.
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+*-]+(\\s*;\\s*[^\\x00-\\x1f\\x7f;]+)*$"));
    if (!shape.match(mimeType).hasMatch())
        throw std::invalid_argument("malformed MIME type");
}

} // namespace

FileUploadService &FileUploadService::instance()
{
    static FileUploadService service;
    return service;
}

QString FileUploadService::storageBaseUrl()
{
    // Both addresses end without a slash, since fileEntryOf adds its own before the bucket.
    if (EnvConfig::isProduction())
        return QStringLiteral("https://storage.solmek.app");
    // The devbackend serves its signed links on the loopback address, a host of its own.
    return QStringLiteral("http://127.0.0.1:") + QString::number(EnvConfig::apiPort) + QStringLiteral("/storage");
}

QList<Attachment> FileUploadService::getFailedUploads(const QList<Attachment> &attachments)
{
    QList<Attachment> out;
    for (const Attachment &a : attachments) {
        if (a.uploadStatus == UploadStatus::error)
            out.append(a);
    }
    return out;
}

bool FileUploadService::hasActiveUploads(const QList<Attachment> &attachments)
{
    for (const Attachment &a : attachments) {
        if (a.uploadStatus == UploadStatus::uploading)
            return true;
    }
    return false;
}

// The shapes are tried in a fixed order: a bare list, "files", "data" as a list,
// "data.successful", then "data" itself. The last must stay last, because it accepts any object
// and would hide the "successful" list. With {"data":{"successful":[]}} the empty list is passed
// over and "data" becomes the entry; it has neither URL nor path, so the result has no URL and
// uploadFile reports a failure.
std::optional<FileUploadService::FileEntry> FileUploadService::fileEntryOf(const QJsonValue &body)
{
    std::optional<QJsonValue> entry = firstOf(body);
    if (!entry && body.isObject()) {
        const QJsonObject object = body.toObject();
        const QJsonValue data = object.value(QStringLiteral("data"));
        entry = firstOf(object.value(QStringLiteral("files")));
        if (!entry)
            entry = firstOf(data);
        if (!entry && data.isObject())
            entry = firstOf(data.toObject().value(QStringLiteral("successful")));
        if (!entry && data.isObject())
            entry = data;
    }
    if (!entry)
        return std::nullopt;
    const QJsonObject object = entryObject(*entry);
    FileEntry out;
    out.id = textOf(object, QStringLiteral("id"));
    out.url = textOf(object, QStringLiteral("url"));
    // A URL given by the server wins. Otherwise both parts are needed: bucket "b" and path
    // "x/y.png" give the base address followed by "/b/x/y.png", while one alone leaves the URL
    // unset.
    if (!out.url) {
        const std::optional<QString> bucket = textOf(object, QStringLiteral("bucketName"));
        const std::optional<QString> path = textOf(object, QStringLiteral("path"));
        if (bucket && path)
            out.url = storageBaseUrl() + QLatin1Char('/') + *bucket + QLatin1Char('/') + *path;
    }
    return out;
}

QCoro::Task<Attachment> FileUploadService::uploadFile(Attachment attachment, Progress onProgress)
{
    // The attachment is taken by value, so it lives in the coroutine and stays valid across the
    // await, whatever the caller does with its own copy.
    if (!attachment.path || attachment.path->isEmpty())
        co_return failed(attachment, QStringLiteral("No local file path provided"));
    const QFileInfo info(*attachment.path);
    if (!info.exists() || !info.isFile())
        co_return failed(attachment, QStringLiteral("File not found"));
    // The limit itself is allowed: 26,214,400 bytes pass, one more is refused.
    if (info.size() > maxFileBytes)
        co_return failed(attachment, QStringLiteral("File exceeds 25MB limit"));

    if (onProgress)
        onProgress(0);
    try {
        // Checked inside the try, so a bad type comes back as "Upload failed: malformed MIME type"
        // and nothing is sent.
        checkMimeType(attachment.mimeType);
        DioFormData form;
        form.files.append(
            DioMultipartFile{QStringLiteral("files"), *attachment.path, {}, attachment.fileName, attachment.mimeType});
        form.fields.append({QStringLiteral("fileType"), toWire(attachment.fileType)});
        form.fields.append({QStringLiteral("metadata"), QStringLiteral("{\"tags\":[]}")});
        DioRequestOptions options;
        if (onProgress) {
            options.onSendProgress = [onProgress](qint64 sent, qint64 total) {
                // Without a positive total there is no percentage to compute, and the check also
                // prevents a division by zero. Rounded to the nearest whole number: 1 of 3 bytes
                // tells 33, 2 of 3 tells 67.
                if (total > 0)
                    onProgress(int(std::lround(double(sent) / double(total) * 100.0)));
            };
        }
        QString endpoint = EnvConfig::apiBaseUrl();
        // Strips every trailing slash, so a base ending in "//" still gives a single one before
        // "upload".
        while (endpoint.endsWith(QLatin1Char('/')))
            endpoint.chop(1);
        endpoint += QStringLiteral("/upload/multiple");
        auto request = DioClient::instance().upload(endpoint, form, std::move(options));
        const DioResponse response = co_await std::move(request);

        const std::optional<FileEntry> entry = fileEntryOf(response.data);
        // Only the URL is essential; an entry without an id still succeeds.
        if (!entry || !entry->url) {
            debugLine(QStringLiteral("❌ Upload failed: No URL in response"));
            debugLine(QStringLiteral("Response body: ") + LogRedactor::valueText(response.data));
            co_return failed(attachment, QStringLiteral("Upload failed: No URL returned"));
        }
        Attachment out = attachment;
        out.uploadStatus = UploadStatus::success;
        out.id = entry->id.value_or(attachment.id);
        out.url = entry->url;
        out.uploadProgress = 100;
        // Clears the message an earlier failed attempt may have left on the attachment.
        out.errorMessage.reset();
        co_return out;
    } catch (const DioException &e) {
        debugLine(QStringLiteral("❌ DioException: ") + dioExceptionTypeName(e.type()));
        debugLine(QStringLiteral("Message: ") + e.message());
        debugLine(QStringLiteral("Status code: ") +
                  (e.statusCode() ? QString::number(*e.statusCode()) : QStringLiteral("null")));
        // The client's message is passed on without the "Upload failed: " prefix used by the
        // handler below; the bare text stands in only when it is empty.
        co_return failed(attachment, e.message().isEmpty() ? QStringLiteral("Upload failed") : e.message());
    } catch (const std::exception &e) {
        const QString what = QString::fromUtf8(e.what());
        debugLine(QStringLiteral("❌ Upload error: ") + what);
        debugLine(QStringLiteral("Error type: ") + QString::fromLatin1(typeid(e).name()));
        co_return failed(attachment, QStringLiteral("Upload failed: ") + what);
    }
}

} // namespace solmek
