#pragma once

#include <QObject>

namespace solmek {

// Process-wide count of the kit's open modal dialogs and sheets; the floating composer
// steps aside while it is above zero.
class ModalPresence : public QObject {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    static ModalPresence *instance();

    int count() const { return m_count; }
    void enter();
    // Never goes below zero; at zero it tells no one.
    void exit();

Q_SIGNALS:
    void countChanged(int count);

private:
    ModalPresence() = default;
    int m_count = 0;
};

// Counts one open modal for its lifetime, so every way out of a modal lowers the count.
class ModalPresenceScope {
public:
    ModalPresenceScope() { ModalPresence::instance()->enter(); }
    ~ModalPresenceScope() { ModalPresence::instance()->exit(); }
    ModalPresenceScope(const ModalPresenceScope &) = delete;
    ModalPresenceScope &operator=(const ModalPresenceScope &) = delete;
};

} // namespace solmek
