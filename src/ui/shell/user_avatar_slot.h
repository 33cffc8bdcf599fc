#pragma once

#include "kit/kit_button.h"
#include "models/user.h"
#include "platform/overlay_host.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace solmek {

// The rail's foot: the signed-in user's initials in a circle, the display name as tooltip; a
// click opens a popover with the name, the e-mail and "Sign out".
class UserAvatarSlot : public KitButton {
    Q_OBJECT
public:
    explicit UserAvatarSlot(QWidget *parent = nullptr);

    // The trimmed name, else the e-mail, else "Account" (also with nobody signed in).
    static QString resolveDisplayName(const std::optional<User> &user);
    // First letters of the first and the last word of the name (one word: its first letter),
    // upper-cased; else the e-mail's first letter; else "?".
    static QString resolveInitials(const std::optional<User> &user);
    static QString resolveEmail(const std::optional<User> &user);

    // Opens the popover (the click does this); null without an overlay host.
    OverlayEntry *openPopover();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    QCoro::Task<void> signOut();
};

// The avatar's popover: at the window's bottom-left beside the rail's foot, over a faint
// barrier that closes it.
class UserAvatarPopover : public OverlayEntry {
    Q_OBJECT
public:
    static constexpr int leftInset = 80;
    static constexpr int bottomInset = 24;
    static constexpr int maxWidth = 280;

    UserAvatarPopover(const QString &name, const QString &email, std::function<void()> onSignOut,
                      QWidget *parent = nullptr);

    QAbstractButton *signOutButton() const { return m_signOut; }

protected:
    void layoutContent() override;

private:
    QAbstractButton *m_signOut = nullptr;
};

} // namespace solmek
