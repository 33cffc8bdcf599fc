#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace solmek {

// Signs users in and out and restores them at start. (Start-up stand-in: restores
// nobody; the sign-in flows come with the authentication work.)
class AuthService : public QObject {
    Q_OBJECT
public:
    static AuthService &instance();

    // Restores or clears the session; once per process.
    QCoro::Task<void> initialize();
    bool isInitialized() const { return m_initialized; }
    // True while a user is signed in (currentUser is set).
    bool hasCurrentUser() const { return m_hasCurrentUser; }

    // Always completes.
    QCoro::Task<void> signOut(const QString &reason);

private:
    explicit AuthService(QObject *parent = nullptr) : QObject(parent) {}
    bool m_initialized = false;
    bool m_hasCurrentUser = false;
};

} // namespace solmek
