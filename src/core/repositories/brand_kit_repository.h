#pragma once

#include "models/brand_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace solmek {

class DioClient;
struct DioRequestOptions;

// A logo or template file the server did not take; the message is fit to show.
class BrandKitUploadException : public std::runtime_error {
public:
    explicit BrandKitUploadException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The user's brand kits on the API host. Reads die with the owner (nullptr: none); saves,
// removals and uploads belong to the session and outlive it. With publish hooks, every
// confirmed create, update and removal is told to them (the session's feed).
class BrandKitRepository {
public:
    explicit BrandKitRepository(DioClient &client, const QObject *owner = nullptr);
    // On the application's one HTTP client.
    explicit BrandKitRepository(const QObject *owner);
    struct Publish {
        std::function<void(const BrandKit &)> upserted;
        std::function<void(const QString &id)> removed;
    };
    // The session's repository, telling `publish` what the server confirmed.
    BrandKitRepository(DioClient &client, Publish publish);

    static const QString uploadFailed;

    // The default kit, or none when there is none (404) or the reply is not a successful one
    // carrying a kit; other failures are logged and thrown.
    QCoro::Task<std::optional<BrandKit>> getDefault();
    // Every kit in the server's order, read for `owner` (this repository's owner when null).
    // A body that is not an object (or empty) fails; an unsuccessful envelope or a "data" that
    // is not a list is none. Failures are logged and thrown.
    QCoro::Task<QList<BrandKit>> list(const QObject *owner = nullptr);
    // POST with "name" first, then each value set; the kit read from "data" or the whole body.
    QCoro::Task<BrandKit> create(QString name, BrandKitFields fields = {});
    // PATCH of only the values set.
    QCoro::Task<BrandKit> update(QString id, BrandKitFields fields);
    // Streams the file at `filePath` as a multipart upload under the base name of `fileName`;
    // yields the stored file's id. Every failure throws BrandKitUploadException.
    QCoro::Task<QString> uploadFile(QString fileName, QString filePath, QString mimeType);
    // DELETE of the kit; true when the server says so ({"success": true} or "status"
    // "success"). Never throws: a failure, or an id that is not one path segment (nothing is
    // sent then), is logged and false.
    QCoro::Task<bool> remove(QString id);

    // The uploaded file's id in the reply shapes the upload endpoint has used.
    static std::optional<QString> uploadedFileId(const QJsonValue &body);
    // The refusal's words: "message", else "error", else "detail", as text.
    static QString uploadErrorMessage(const QJsonValue &body);

private:
    DioRequestOptions options() const;
    QCoro::Task<BrandKit> write(QString method, QString path, BrandKitFields fields, QString tag);

    DioClient &m_client;
    Publish m_publish;
    bool m_owned = false;
    QPointer<const QObject> m_owner;
};

} // namespace solmek
