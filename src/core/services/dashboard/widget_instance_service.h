#pragma once

#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

class QObject;

namespace solmek {

// A failed save of a widget instance, with the text the settings sheet shows for it.
class WidgetInstanceSaveError : public std::runtime_error {
public:
    explicit WidgetInstanceSaveError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The server's widget instances: what a widget watches, what to look out for and how to help.
class WidgetInstanceService {
public:
    static inline const QString fallbackMessage = QStringLiteral("Couldn't save just now — try again");

    // PATCH "/dashboard/widget-instance/<id>" with `body` (keys in their order). Only a 200
    // counts as success. A failure of the HTTP client, or another status, throws
    // WidgetInstanceSaveError with the answer's "message", else its "error", else the client's
    // message ("Unexpected response (<status>)" for another success status), else the fallback.
    // An id that cannot be one path segment sends nothing and throws std::invalid_argument.
    // Nothing owns the request: a sheet closed meanwhile does not cut it.
    static QCoro::Task<void> patch(QString widgetInstanceId, OrderedJson body);
};

} // namespace solmek
