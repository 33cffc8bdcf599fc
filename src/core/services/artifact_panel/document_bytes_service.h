#pragma once

#include "services/http/dio_request_options.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// The bytes of a document the panel shows (a PDF, an image), from the address the artifact
// carries. That address is signed on its own, so the session's token is not sent; the view
// tells what went wrong, so the client shows no toast of its own.
class DocumentBytesService {
public:
    DocumentBytesService() = delete;

    // GET `url` as raw bytes; `onProgress` hears how much of the body has arrived. The request
    // dies with `owner` (nullptr: nothing owns it). Failures reach the caller as DioException
    // (its status tells an expired link from a broken one).
    static QCoro::Task<QByteArray> fetch(const QObject *owner, QString url, DioProgress onProgress = {});
};

} // namespace solmek
