#pragma once

#include "services/http/dio_exception.h"

#include <QJsonObject>
#include <QString>

#include <exception>

namespace solmek {

// What the social pages say of a failure: the server's own "message" when its answer has one,
// else the client's message for it.
inline QString socialFailureText(const std::exception &e)
{
    if (const auto *dio = dynamic_cast<const DioException *>(&e)) {
        const QString server = dio->body().toObject().value(QStringLiteral("message")).toString();
        if (!server.isEmpty())
            return server;
    }
    return failureMessage(e);
}

} // namespace solmek
