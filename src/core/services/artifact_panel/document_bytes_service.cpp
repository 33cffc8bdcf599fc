/*
 * Fetches raw bytes through the shared client, with the options set up before the request is made.
 */
#include "services/artifact_panel/document_bytes_service.h"

#include "services/http/dio_client.h"

namespace solmek {

// `url` and `onProgress` are taken by value, so the coroutine keeps its own copies while it is
// suspended.
QCoro::Task<QByteArray> DocumentBytesService::fetch(const QObject *owner, QString url, DioProgress onProgress)
{
    DioRequestOptions options;
    options.setFlag(DioExtra::skipAuthInterceptor);
    options.setFlag(DioExtra::suppressErrorToast);
    options.responseType = DioResponseType::bytes;
    options.onReceiveProgress = std::move(onProgress);
    if (owner)
        options.ownedBy(owner);
    auto request = DioClient::instance().get(url, std::move(options));
    const DioResponse response = co_await std::move(request);
    const QByteArray bytes = response.bytes;
    co_return bytes;
}

} // namespace solmek
