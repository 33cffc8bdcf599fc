#pragma once

#include "kit/clean_container.h"
#include "kit/tap_interaction.h"
#include "models/sm_account.h"

#include <QString>

#include <functional>

namespace solmek {

class ElidedText;

// One connected account in the activity grid: the platform's icon in a round tile, the account's
// name and platform, and its status pill (green while ACTIVE, "UNKNOWN" without a status). The
// whole card is the tap target (pointer, Enter and Space, the accessible Press), whatever the status.
class AccountCard : public CleanContainer {
    Q_OBJECT
public:
    AccountCard(SMAccount account, std::function<void()> onTap, QWidget *parent = nullptr);

    const SMAccount &account() const { return m_account; }
    QString title() const;
    QString platformLabel() const;
    QString statusText() const;
    bool isActive() const;
    ElidedText *statusPill() const { return m_pill; }

    // The label and icon file of a platform key (upper-cased first); another platform shows
    // its own text and the generic account icon.
    static QString labelFor(const QString &platform);
    static QString iconFor(const QString &platform);

    // Runs the tap action, as a completed tap or a key would.
    void activate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QWidget *buildBody();

    SMAccount m_account;
    std::function<void()> m_onTap;
    ElidedText *m_pill = nullptr;
    bool m_hovered = false;
    TapInteraction m_tap{this};
};

} // namespace solmek
