#include "services/records/supporter_invite_pdf.h"

#include "services/http/dio_client.h"
#include "services/http/record_requests.h"

#include <QDebug>
#include <QJsonObject>

namespace solmek {

QCoro::Task<std::optional<QString>> SupporterInvitePdf::generate()
{
    DioClient *http = m_http;
    try {
        auto request = http->fetch(RecordRequests::write(QStringLiteral("POST"), path));
        const DioResponse response = co_await std::move(request);
        const QJsonValue url =
            response.data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("signedUrl"));
        std::optional<QString> out;
        if (url.isString() && !url.toString().isEmpty())
            out = url.toString();
        co_return out;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[SupporterInvitePdf] generate failed: ") + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

} // namespace solmek
