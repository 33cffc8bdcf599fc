#pragma once

#include "fake_backend.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek::test {

// The document library of the devbackend, on the API host: the listing (by page, and by the
// format groups "images", "videos", "documents" and "data") and records, multipart
// upload, the write lease (an hour long, renewed by the holder), save in place checked against
// the content's SHA-256, conversion, and the files themselves as signed links on 127.0.0.1 (a
// host the client treats as outside, so they go without the bearer token).
class DocumentLibrary {
public:
    // Seeded with the documents the conversation fixtures point at.
    DocumentLibrary();

    static constexpr int leaseSeconds = 3600;

    void installRoutes(FakeBackend &backend) const;

    // "http://127.0.0.1:<port>/files/<id>?expires=…&signature=…".
    static QString signedLink(const QString &id, int port);
    static QString sha256Hex(const QByteArray &bytes);
    // Whether a document of `mimeType` belongs to the listing's format group `key`.
    static bool inFormatGroup(const QString &key, const QString &mimeType);

private:
    struct Entry {
        QString id;
        QString fileName;
        QString mimeType;
        QByteArray bytes;
        QString contentHash;
        QDateTime createdAt;
        bool canSave = false;
        std::optional<QString> description;
        std::optional<QString> summary;
        QStringList tags;
        // "READY", "PROCESSING", "QUEUED" or "FAILED"; only a ready document has an address.
        QString status = QStringLiteral("READY");
        std::optional<QString> error;
        // The lease: its token, who holds it (the bearer it was taken with) and until when.
        QString leaseToken;
        QString leaseHolder;
        QDateTime leaseExpiresAt;
    };
    struct State {
        QList<Entry> documents; // newest first
        int nextId = 1;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace solmek::test
