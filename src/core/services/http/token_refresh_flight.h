#pragma once

#include <QObject>

namespace solmek {

// The one token refresh in progress; every caller that finds it waits for its result.
class TokenRefreshFlight : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }
    bool result() const { return m_result; }
    void complete(bool result)
    {
        m_done = true;
        m_result = result;
        Q_EMIT finished(result);
    }

Q_SIGNALS:
    void finished(bool result);

private:
    bool m_done = false;
    bool m_result = false;
};

} // namespace solmek
