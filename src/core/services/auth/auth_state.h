#pragma once

#include <QObject>

namespace solmek {

// Whether a user is signed in, and whether a sign-in page is still finishing its own
// navigation; the router watches both.
class AuthState : public QObject {
    Q_OBJECT
public:
    static AuthState &instance();

    bool isAuthenticated() const { return m_isAuthenticated; }
    bool signInInProgress() const { return m_signInInProgress; }

    // Each notifies only when the value changes.
    void setAuthenticated(bool value);
    void setSignInInProgress(bool value);

Q_SIGNALS:
    void changed();

private:
    explicit AuthState(QObject *parent = nullptr) : QObject(parent) {}
    bool m_isAuthenticated = false;
    bool m_signInInProgress = false;
};

} // namespace solmek
