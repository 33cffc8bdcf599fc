/*
 * Moves document bytes between the backend, other addresses and the local disk, with write leases
 * around edits. The token from acquireWriteLease() is passed to a save and then to
 * releaseWriteLease(). The save calls narrow step by step: saveToSource() serializes and goes on
 * to saveBytesToSource(), while exportLocal() goes through saveBytesAs() to saveRawBytesAs(),
 * which writes the file. Transport failures are mostly turned into exceptions whose text can be
 * shown to the user, and a 409 gets a type of its own, with a meaning that depends on the call.
 * isOwnUrl() decides where credentials may go.
 */
#include "services/artifact_panel/artifact_io.h"

#include "config/env_config.h"
#include "models/ordered_json.h"
#include "models/state_error.h"
#include "platform/save_dialog.h"
#include "services/artifact_panel/editable_artifact.h"
#include "services/artifact_panel/stale_document_exception.h"
#include "services/artifact_panel/write_lease_locked_exception.h"
#include "services/http/dio_cancel_token.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/http/microservice_host.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <typeinfo>

namespace solmek {

namespace {

using namespace std::chrono_literals;

// Shared by saving and releasing, so both present the lease under the same header.
QString leaseHeader() { return QStringLiteral("X-Lease-Token"); }

// The query of a storage address can hold its access signature, so error texts use the address
// without it.
QString cutBeforeQuery(const QString &url)
{
    const qsizetype q = url.indexOf(QLatin1Char('?'));
    return q < 0 ? url : url.left(q);
}

int portOrDefault(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443 : 80);
}

// Scheme and host are compared without case and the port with its default filled in; path and
// query play no part.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOrDefault(a) == portOrDefault(b);
}

// The answer's body as text, when it is readable text; none for binary or empty bodies.
std::optional<QString> bodyAsText(const DioResponse &response)
{
    if (response.data.isString() && !response.data.toString().isEmpty())
        return response.data.toString();
    if (response.bytes.isEmpty())
        return std::nullopt;
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    // The decoder does its work when the result is turned into a QString, so hasError() has to be
    // asked after this line.
    const QString text = decoder(response.bytes);
    // Invalid UTF-8 or a NUL character marks the body as binary, which keeps unreadable bytes out
    // of error messages.
    if (decoder.hasError() || text.contains(QChar(0)))
        return std::nullopt;
    return text;
}

// Builds one of three texts: a timeout, an HTTP status with the start of the body, or the
// failure's type and message. The address appears as its host only, not with its path or query.
QString fetchFailureText(const DioException &e, const QUrl &parsed)
{
    const QString host = parsed.isValid() ? parsed.host() : QString();
    switch (e.type()) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return QStringLiteral("Fetch timed out — the storage URL did not respond. URL host: ") +
               (parsed.isValid() ? host : QStringLiteral("unknown"));
    default: break;
    }
    const QString where = parsed.isValid() ? host : QStringLiteral("url");
    if (e.response()) {
        QString text = QStringLiteral("Fetch failed (HTTP ") + QString::number(e.response()->statusCode) +
                       QStringLiteral(") for ") + where;
        // At most 200 characters of the body are quoted, so a whole error page does not land in
        // the message.
        if (const std::optional<QString> body = bodyAsText(*e.response()))
            text += QStringLiteral(": ") + body->left(200);
        return text;
    }
    return QStringLiteral("Fetch failed (") + dioExceptionTypeName(e.type()) + QStringLiteral(") for ") + where +
           QStringLiteral(": ") + (e.message().isEmpty() ? QStringLiteral("unknown error") : e.message());
}

// For requests whose body is document content: saving in place and converting.
DioRequestOptions quietBodyOptions()
{
    DioRequestOptions options;
    options.setFlag(DioExtra::logBodySizeOnly);
    return options;
}

} // namespace

bool ArtifactIO::isOwnUrl(const QUrl &url)
{
    // A path such as "/documents/x" has neither scheme nor host and counts as ours. "//host/x" is
    // relative too, but it names a host and so goes on to the comparison below.
    if (url.isRelative() && url.host().isEmpty())
        return true;
    for (MicroserviceHost host :
         {MicroserviceHost::api, MicroserviceHost::auth, MicroserviceHost::ai, MicroserviceHost::sm}) {
        const QUrl base(DioClient::baseUrlFor(host));
        // A base address that is invalid or has no host is skipped and cannot match.
        if (base.isValid() && !base.host().isEmpty() && sameOrigin(base, url))
            return true;
    }
    return false;
}

QString ArtifactIO::documentPath(const QString &id, const QString &rest)
{
    // Encoding the id keeps it one path segment: "a/b" gives /documents/a%2Fb/write-lease instead
    // of an extra level.
    return QStringLiteral("/documents/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) + QLatin1Char('/') + rest;
}

std::optional<QString> ArtifactIO::serverMessage(const DioException &failure)
{
    // The error body can come in three shapes: a parsed object, a string holding JSON, or raw
    // bytes, as with requests that ask for bytes. Anything that does not parse leaves the object
    // empty, so the result is nullopt and callers use their own text.
    const QJsonValue body = failure.body();
    QJsonObject object;
    if (body.isObject()) {
        object = body.toObject();
    } else if (body.isString()) {
        const QJsonDocument doc = QJsonDocument::fromJson(body.toString().toUtf8());
        object = doc.object();
    } else if (failure.response() && !failure.response()->bytes.isEmpty()) {
        object = QJsonDocument::fromJson(failure.response()->bytes).object();
    }
    const QJsonValue message = object.value(QStringLiteral("message"));
    if (message.isString())
        return message.toString();
    return std::nullopt;
}

QCoro::Task<QByteArray> ArtifactIO::fetchUrl(QString url, bool skipAuth, bool suppressErrorToast,
                                             std::optional<qint64> maxBytes)
{
    const QUrl parsed(url, QUrl::StrictMode);
    DioRequestOptions options;
    // A well-formed address of another origin gets this flag even when the caller left skipAuth
    // false, so the bearer token is not sent to a foreign host.
    if (skipAuth || !isOwnUrl(parsed))
        options.setFlag(DioExtra::skipAuthInterceptor);
    if (suppressErrorToast)
        options.setFlag(DioExtra::suppressErrorToast);
    options.responseType = DioResponseType::bytes;
    options.receiveTimeout = 30s;
    options.sendTimeout = 15s;
    if (maxBytes) {
        // The announced size or what arrived so far: either past the cap stops the download.
        auto token = std::make_shared<DioCancelToken>();
        options.cancelToken = token;
        // Example with a cap of 10: an announced total of 12 cancels at the first report, while
        // with no usable total the transfer is cancelled once 11 bytes are in. The token is held
        // by the callback as well as the options.
        options.onReceiveProgress = [token, cap = *maxBytes](qint64 done, qint64 total) {
            if (done > cap || total > cap)
                token->cancel(QStringLiteral("larger than allowed"));
        };
    }
    try {
        auto request = DioClient::instance().get(url, std::move(options));
        const DioResponse response = co_await std::move(request);
        // A successful status with no bytes is treated as a failure, so callers do not receive an
        // empty document.
        if (response.bytes.isEmpty())
            throw StateError(QStringLiteral("Empty response body for ") + cutBeforeQuery(url));
        // The callback acts only when progress is reported, so the final size is tested too.
        // Exactly maxBytes is still accepted.
        if (maxBytes && response.bytes.size() > *maxBytes)
            throw StateError(QStringLiteral("Download too large: ") + cutBeforeQuery(url));
        co_return response.bytes;
    } catch (const DioException &e) {
        throw StateError(fetchFailureText(e, parsed));
    }
}

QCoro::Task<WriteLease> ArtifactIO::acquireWriteLease(QString id)
{
    DioResponse response;
    // A refused or failed lease becomes the lock bar or the no-lease state; the client's own
    // status toast would only repeat it as a generic failure.
    DioRequestOptions options;
    options.setFlag(DioExtra::suppressErrorToast);
    try {
        auto request =
            DioClient::instance().post(documentPath(id, QStringLiteral("write-lease")), {}, std::move(options));
        response = co_await std::move(request);
    } catch (const DioException &e) {
        // Here 409 means that someone else holds the lease. Other failures are rethrown as the
        // DioException they were, so callers must expect that type too.
        if (e.statusCode() == 409)
            throw WriteLeaseLockedException(
                serverMessage(e).value_or(QStringLiteral("This document is being edited by someone else.")));
        throw;
    }
    // toObject() on a missing or wrongly typed value gives an empty object, so a malformed answer
    // at any level ends in the one token test below.
    const QJsonObject data = response.data.toObject().value(QStringLiteral("data")).toObject();
    const QJsonValue token = data.value(QStringLiteral("leaseToken"));
    if (!token.isString())
        throw StateError(QStringLiteral("Write-lease response missing leaseToken."));
    WriteLease lease{token.toString(), std::nullopt};
    // The expiry is optional: if it is missing or cannot be parsed, the lease is returned without
    // one rather than refused.
    const QDateTime expiresAt =
        QDateTime::fromString(data.value(QStringLiteral("expiresAt")).toString(), Qt::ISODateWithMs);
    if (expiresAt.isValid())
        lease.expiresAt = expiresAt;
    co_return lease;
}

QCoro::Task<void> ArtifactIO::releaseWriteLease(QString id, QString leaseToken,
                                                std::optional<std::chrono::milliseconds> timeout)
{
    try {
        DioRequestOptions options;
        options.setHeader(leaseHeader(), leaseToken);
        // Giving a lease back fails silently.
        options.setFlag(DioExtra::suppressErrorToast);
        if (timeout) {
            // These three limit single phases and could add up. With a timeout of 2 s, connecting
            // for 1.5 s and receiving for 1.5 s would each pass, while the timer below still ends
            // the call at 2 s.
            options.connectTimeout = *timeout;
            options.sendTimeout = *timeout;
            options.receiveTimeout = *timeout;
            // The time limit holds for the whole call, token read included.
            auto cancel = std::make_shared<DioCancelToken>();
            // The lambda holds the token, which is also the timer's context object, so the token
            // lives until the timer fires even if the request ended earlier.
            QTimer::singleShot(*timeout, cancel.get(), [cancel] { cancel->cancel(QStringLiteral("time limit")); });
            options.cancelToken = cancel;
        }
        auto request =
            DioClient::instance().del(documentPath(id, QStringLiteral("write-lease")), {}, std::move(options));
        co_await std::move(request);
    } catch (...) {
        // Giving a lease back is best effort; it also runs out on the server.
    }
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveToSource(OpenArtifact artifact, std::optional<QString> expectedHash,
                                                             std::optional<QString> leaseToken)
{
    // The cast gives null both for a missing buffer and for one that cannot be edited, so the two
    // share one error.
    const auto *buffer = dynamic_cast<const EditableArtifact *>(artifact.buffer.get());
    if (!buffer)
        throw StateError(QStringLiteral("Read-only artifact has no bytes to save."));
    // Must come before the artifact is moved below, because buffer points into an object the
    // artifact holds.
    QByteArray bytes = buffer->serialize();
    auto save =
        saveBytesToSource(std::move(artifact), std::move(bytes), std::move(expectedHash), std::move(leaseToken));
    const std::optional<QString> hash = co_await std::move(save);
    co_return hash;
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveBytesToSource(OpenArtifact artifact, QByteArray bytes,
                                                                  std::optional<QString> expectedHash,
                                                                  std::optional<QString> leaseToken)
{
    // Repeated here because this method can be called directly with bytes made elsewhere. The
    // tests up to the request run in order and send nothing when one fails.
    if (!dynamic_cast<const EditableArtifact *>(artifact.buffer.get()))
        throw StateError(QStringLiteral("Read-only artifact has no bytes to save."));
    const auto *source = std::get_if<UrlSource>(&artifact.source);
    if (!source)
        throw StateError(QStringLiteral("Source InlineSource is not saveable in place."));
    if (!source->saveUrl)
        throw StateError(QStringLiteral("Document has no save URL. Use Save as… instead."));
    const QString saveUrl = *source->saveUrl;
    // The lease token and the bearer token go to our own hosts only.
    if (!isOwnUrl(QUrl(saveUrl)))
        throw StateError(QStringLiteral("Document has no save URL. Use Save as… instead."));

    const QString contentType = formatContentType(artifact.format);
    DioRequestOptions options = quietBodyOptions();
    // The panel says a failed save itself, in the server's words where it gave some.
    options.failureShownByView();
    options.setHeader(QStringLiteral("Content-Type"), contentType);
    if (leaseToken)
        options.setHeader(leaseHeader(), *leaseToken);
    // Without an expected hash the header is left out, so the server is not told which version the
    // edit was based on.
    if (expectedHash)
        options.setHeader(QStringLiteral("X-Expected-Hash"), *expectedHash);
    DioResponse response;
    try {
        auto request = DioClient::instance().put(saveUrl, DioBody::bytes(bytes, contentType), std::move(options));
        response = co_await std::move(request);
    } catch (const DioException &e) {
        // On a save, 409 is read as the document having changed since its hash was taken, not as a
        // lease held by someone else.
        if (e.statusCode() == 409)
            throw StaleDocumentException(serverMessage(e).value_or(
                QStringLiteral("This document changed elsewhere. Refresh to see the latest.")));
        // Every other transport failure becomes a StateError, with the server's message if there
        // is one. This differs from acquireWriteLease(), which lets the original exception
        // through.
        throw StateError(serverMessage(e).value_or(QStringLiteral("Could not save the document.")));
    }
    const QJsonValue hash =
        response.data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("contentHash"));
    // The hash of the stored content, usable as expectedHash for the next save. None means the
    // save succeeded but the answer named no hash.
    if (hash.isString())
        co_return hash.toString();
    co_return std::nullopt;
}

QCoro::Task<QByteArray> ArtifactIO::convertMarkdown(QString fileName, QString markdown, QString target)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("markdown"), markdown)
        .insert(QStringLiteral("target"), target)
        .insert(QStringLiteral("fileName"), fileName);
    DioRequestOptions options = quietBodyOptions();
    options.setFlag(DioExtra::suppressErrorToast);
    // The converted file comes back as raw bytes. An error answer may then be raw as well, which
    // serverMessage() covers by parsing the response bytes.
    options.responseType = DioResponseType::bytes;
    // Receiving gets far longer than sending, 90 s against 15 s, because the wait for the
    // conversion itself falls into it.
    options.receiveTimeout = 90s;
    options.sendTimeout = 15s;
    DioResponse response;
    try {
        auto request = DioClient::instance().post(
            QStringLiteral("/documents/convert"),
            DioBody::bytes(body.toByteArray(), QStringLiteral("application/json")), std::move(options));
        response = co_await std::move(request);
    } catch (const DioException &e) {
        throw StateError(serverMessage(e).value_or(QStringLiteral("Conversion failed.")));
    }
    if (response.bytes.isEmpty())
        throw StateError(QStringLiteral("Conversion returned an empty file."));
    co_return response.bytes;
}

QCoro::Task<std::optional<QString>> ArtifactIO::exportLocal(QByteArray bytes, OpenArtifact artifact,
                                                            DocumentFormat format)
{
    // The suggested name comes from the title with the target format's extension, so a title
    // "notes.md" exported to a format with extension "pdf" is offered as "notes.pdf".
    auto save = saveBytesAs(std::move(bytes), documentFilename(artifact.title, format), format);
    const std::optional<QString> path = co_await std::move(save);
    co_return path;
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveBytesAs(QByteArray bytes, QString fileName, DocumentFormat format)
{
    auto save = saveRawBytesAs(std::move(bytes), formatDefaultExtension(format), std::move(fileName));
    const std::optional<QString> path = co_await std::move(save);
    co_return path;
}

QCoro::Task<std::optional<QString>> ArtifactIO::saveRawBytesAs(QByteArray bytes, QString extension, QString fileName)
{
    SaveDialog *dialog = SaveDialog::instance();
    // Having no dialog and the user choosing no path both return nullopt; only a failed write
    // throws.
    if (!dialog)
        co_return std::nullopt;
    auto choose = dialog->chooseSavePath(QStringLiteral("Save document"), fileName, extension);
    const std::optional<QString> path = co_await std::move(choose);
    if (!path || path->isEmpty())
        co_return std::nullopt;
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves an existing file as it was.
    QSaveFile file(*path);
    // The steps run left to right and stop at the first failure; a short write counts as one, so a
    // truncated file is not committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(QStringLiteral("Could not write ") + *path + QStringLiteral(": ") + file.errorString());
    co_return *path;
}

QString ArtifactIO::documentFilename(const QString &title, DocumentFormat format, const QString &suffix)
{
    return documentFilenameWithExtension(title, formatDefaultExtension(format), suffix);
}

// Reduces a name from outside to a plain file name. "docs/..report:1.pdf " loses its folder,
// becomes "..report_1.pdf " when the colon is replaced, and ends as "report_1.pdf" after trimming.
QString ArtifactIO::safeDownloadName(const QString &name)
{
    QString out = name;
    // Both separators count, whichever comes last; with neither, the maximum is -1 and the name is
    // kept whole.
    const qsizetype cut = std::max(out.lastIndexOf(QLatin1Char('/')), out.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        out = out.mid(cut + 1);
    QString clean;
    clean.reserve(out.size());
    for (const QChar c : std::as_const(out)) {
        if (c.category() == QChar::Other_Control)
            continue;
        clean.append(c == QLatin1Char(':') ? QLatin1Char('_') : c);
    }
    // Dots and spaces go from both ends, so "..", which would name a parent folder, ends up empty,
    // and ".profile" becomes "profile".
    const auto trimmable = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    qsizetype begin = 0;
    qsizetype end = clean.size();
    while (begin < end && trimmable(clean.at(begin)))
        ++begin;
    while (end > begin && trimmable(clean.at(end - 1)))
        --end;
    clean = clean.mid(begin, end - begin);
    // Nothing usable was left, as for "..." or a name ending in a slash; the current time in
    // milliseconds stands in for it.
    if (clean.isEmpty())
        return QStringLiteral("file_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // Windows opens a device for these names whatever the extension.
    const QString stem = clean.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    // Compared with the upper-cased part before the first dot: "con.tar.gz" has the stem CON and
    // becomes "_con.tar.gz", while "console.txt" stays as it is.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"));
    if (device.match(stem).hasMatch())
        clean.prepend(QLatin1Char('_'));
    return clean;
}

QString ArtifactIO::documentFilenameWithExtension(const QString &title, const QString &extension, const QString &suffix)
{
    QString name = title;
    // These nine characters are not allowed in Windows file names; each is replaced one for one,
    // so the name keeps its length.
    for (const QChar c : {u'\\', u'/', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(c, QLatin1Char('_'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is dropped, so "a.b.md" keeps "a.b". A dot in first place is not
    // taken for an extension, which leaves ".env" from becoming empty.
    if (dot > 0)
        name.truncate(dot);
    return name + suffix + QLatin1Char('.') + extension;
}

} // namespace solmek
