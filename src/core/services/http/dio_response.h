#pragma once

#include "services/http/dio_request_options.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace solmek {

struct DioResponse {
    int statusCode = 0;
    QString statusMessage;
    QList<QPair<QByteArray, QByteArray>> headers;
    // JSON when the answer is JSON (or Null when empty), else the text; Null for bytes answers.
    QJsonValue data;
    QByteArray bytes;
    QUrl realUri;
    DioRequestOptions requestOptions;

    // Case-insensitive; the first header of that name or an empty string.
    QString header(const QString &name) const;
};

} // namespace solmek
