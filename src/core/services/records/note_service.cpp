#include "services/records/note_service.h"

#include "services/http/dio_client.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonObject>

#include <stdexcept>

namespace solmek {

QCoro::Task<std::optional<Note>> NoteService::getNote(const QObject *owner, QString id)
{
    if (id.trimmed().isEmpty()) {
        qWarning().noquote() << QStringLiteral("[NoteService] Invalid note ID provided");
        co_return std::nullopt;
    }
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        co_return std::nullopt;
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    try {
        auto request = DioClient::instance().get(QStringLiteral("/notes/") + *segment, options);
        const DioResponse response = co_await std::move(request);
        const QJsonObject body = response.data.toObject();
        if (body.value(QLatin1String("status")).toString() != u"success")
            co_return std::nullopt;
        co_return Note::fromJson(body.value(QLatin1String("data")).toObject());
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("[NoteService] Failed to fetch note: ") +
                                    QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

} // namespace solmek
