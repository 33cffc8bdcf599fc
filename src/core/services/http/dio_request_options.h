#pragma once

#include "services/http/dio_cancel_token.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// Names of the per-request flags the client reads from DioRequestOptions::extra.
namespace DioExtra {
inline const QString skipAuthInterceptor = QStringLiteral("skipAuthInterceptor");
inline const QString suppressErrorToast = QStringLiteral("suppressErrorToast");
// The body is the user's content: the log gets its size, never its text.
inline const QString logBodySizeOnly = QStringLiteral("logBodySizeOnly");
// Set on the one re-send after a token refresh; such a request is never re-sent again.
inline const QString retriedAfterRefresh = QStringLiteral("_retriedAfterRefresh");
} // namespace DioExtra

using DioFields = QList<QPair<QString, QString>>;

struct DioMultipartFile {
    QString field;
    QString filePath; // read from disk when set, else `bytes` is sent
    QByteArray bytes;
    QString fileName; // the name the server sees
    QString contentType = QStringLiteral("application/octet-stream");
};

struct DioFormData {
    DioFields fields;
    QList<DioMultipartFile> files;
    // Parts go out fields first unless a server reads the file part first.
    bool filesFirst = false;
};

// What a request sends. JSON goes out as application/json unless a Content-Type is set.
class DioBody {
public:
    enum class Kind { none, json, text, bytes, form, multipart };

    DioBody() = default;
    DioBody(const QJsonObject &object) : m_kind(Kind::json), m_json(object) {}
    DioBody(const QJsonArray &array) : m_kind(Kind::json), m_json(array) {}
    DioBody(const DioFormData &formData) : m_kind(Kind::multipart), m_formData(formData) {}

    static DioBody json(const QJsonValue &value);
    static DioBody text(const QString &text, const QString &contentType = QStringLiteral("text/plain; charset=utf-8"));
    static DioBody bytes(const QByteArray &bytes,
                         const QString &contentType = QStringLiteral("application/octet-stream"));
    // application/x-www-form-urlencoded
    static DioBody form(const DioFields &fields);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::none; }
    const QJsonValue &jsonValue() const { return m_json; }
    const QByteArray &raw() const { return m_bytes; }
    const QString &contentType() const { return m_contentType; }
    const DioFields &fields() const { return m_fields; }
    const DioFormData &formData() const { return m_formData; }

private:
    Kind m_kind = Kind::none;
    QJsonValue m_json;
    QByteArray m_bytes;
    QString m_contentType;
    DioFields m_fields;
    DioFormData m_formData;
};

enum class DioResponseType {
    json,  // decoded when the answer is JSON, else text
    plain, // always text
    bytes, // raw bytes only; the body stays null
};

using DioProgress = std::function<void(qint64 done, qint64 total)>;
// Takes one chunk of a streamed 2xx body as it arrives; false stops reading and closes the
// request, which then ends normally with what was read.
using DioChunkSink = std::function<bool(const QByteArray &chunk)>;

struct DioRequestOptions {
    QString method = QStringLiteral("GET");
    // As given by the caller: relative to the API host, or a full URL (see DioClient::url).
    QString path;
    DioFields queryParameters;
    DioBody body;
    DioFields headers; // names compare case-insensitively
    QVariantMap extra;
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> sendTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    DioResponseType responseType = DioResponseType::json;
    std::shared_ptr<DioCancelToken> cancelToken;
    DioProgress onSendProgress;
    DioProgress onReceiveProgress;
    // Set by DioClient::download: a 2xx answer is streamed into this file.
    QString savePath;
    // Set by DioClient::getStream: a 2xx answer is handed out here and not kept.
    DioChunkSink onChunk;
    // Which statuses count as a reply; unset: 200 to 299. A status it refuses fails the request.
    std::function<bool(int status)> validateStatus;

    // The request dies with its owner: when the owner is destroyed, it is cancelled.
    DioRequestOptions &ownedBy(const QObject *object);
    // Options whose request dies with `owner`; with no owner (null) nothing owns it. (ownedBy
    // with null means an owner already gone: the request is cancelled at once.)
    static DioRequestOptions forOwner(const QObject *owner);
    bool hasOwner() const { return m_hasOwner; }
    const QObject *owner() const { return m_owner.data(); }

    QString header(const QString &name) const;
    bool hasHeader(const QString &name) const;
    DioRequestOptions &setHeader(const QString &name, const QString &value);
    void removeHeader(const QString &name);

    // The caller's view tells the person about this call's failure itself, so the client adds no
    // generic status toast on top of it (a reconnect offer or a session notice still comes).
    DioRequestOptions &failureShownByView() { return setFlag(DioExtra::suppressErrorToast); }
    // Every request `owner` owns, now or later, is told by the owner's view when it fails (a list
    // or record model whose page shows its own error view).
    static void leaveFailuresToView(QObject *owner);
    // Whether the client leaves this call's failure to a view: the call says so, or its owner does.
    bool failureLeftToView() const;

    bool flag(const QString &key) const { return extra.value(key).toBool(); }
    DioRequestOptions &setFlag(const QString &key, bool value = true)
    {
        extra.insert(key, value);
        return *this;
    }

private:
    QPointer<const QObject> m_owner;
    bool m_hasOwner = false;
};

} // namespace solmek
