#pragma once

#include <QObject>
#include <QString>

namespace solmek {

// Cancels the requests that carry it; shared by the caller and the client.
class DioCancelToken : public QObject {
    Q_OBJECT
public:
    explicit DioCancelToken(QObject *parent = nullptr) : QObject(parent) {}

    bool isCancelled() const { return m_cancelled; }
    QString reason() const { return m_reason; }
    void cancel(const QString &reason = QStringLiteral("cancelled"))
    {
        if (m_cancelled)
            return;
        m_cancelled = true;
        m_reason = reason;
        Q_EMIT cancelled();
    }

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
    QString m_reason;
};

} // namespace solmek
