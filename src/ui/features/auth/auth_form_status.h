#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace solmek {

class AuthMessageBox;

// The busy flag and the error of a signed-out form. The error shows in the form's error box;
// every change re-renders the page through its refresh.
class AuthFormStatus {
public:
    explicit AuthFormStatus(std::function<void()> refresh);

    // The form's error box, filled by this status.
    AuthMessageBox *makeErrorBox(QWidget *parent);

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    void setError(std::optional<QString> message);

    // Busy without an error while the request runs, then idle with its outcome: none after
    // onSuccess when it succeeds, refusedMessage when the server says no, the exception's text
    // when it fails. Nothing is touched once the page has gone.
    QCoro::Task<void> run(QPointer<QObject> page, std::function<QCoro::Task<bool>()> request, QString refusedMessage,
                          std::function<void()> onSuccess);

private:
    std::function<void()> m_refresh;
    AuthMessageBox *m_errorBox = nullptr;
    bool m_loading = false;
    std::optional<QString> m_error;
};

} // namespace solmek
