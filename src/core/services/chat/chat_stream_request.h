#pragma once

#include "services/http/dio_request_options.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace solmek {

// One POST of the chat whose answer is read as it arrives. It goes straight to the network
// manager, past DioClient's steps, with only the headers it is given. The answer is held back
// until the caller knows the status and starts reading, so no byte is lost in between.
class ChatStreamRequest : public QObject {
    Q_OBJECT
public:
    // Sends at once. The reply dies with this object.
    ChatStreamRequest(QNetworkAccessManager &network, const QUrl &url, const DioFields &headers, const QByteArray &body,
                      QObject *parent = nullptr);
    ~ChatStreamRequest() override;

    // Ends when the status line has arrived or the request failed without one.
    QCoro::Task<void> waitForStatus();
    // The HTTP status; 0 while none arrived (a failed connection).
    int status() const;
    // Why the request failed before any answer; empty when it did not.
    QString failureText() const;
    // The whole answer as text, once it has arrived (for an answer that is not a stream).
    QCoro::Task<QString> readAllText();

    // From now on every arriving chunk is handed out by `chunk`, the ones already there first;
    // then `ended` (the answer is complete) or `failed` (it broke off).
    void startReading();
    // Gives the request up; no signal follows.
    void cancel();

Q_SIGNALS:
    void statusKnown();
    void chunk(const QByteArray &bytes);
    void ended();
    void failed(const QString &error);
    // The reply is complete (or given up), read or not.
    void replyFinished();

private:
    void drain();
    void onFinished();

    QPointer<QNetworkReply> m_reply;
    bool m_statusKnown = false;
    bool m_reading = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_endReported = false;
};

} // namespace solmek
