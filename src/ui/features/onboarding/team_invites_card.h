#pragma once

#include "kit/kit_button.h"
#include "models/onboarding/team_invites.h"
#include "services/records/onboarding_team_invites_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace solmek {

class GlyphButton;
class PrimaryButton;
class TextActionButton;

// The role of an invite row: its label and a chevron in the accent colour; a press opens the
// role menu at the chip.
class InviteRoleChip : public KitButton {
    Q_OBJECT
public:
    explicit InviteRoleChip(QWidget *parent = nullptr);
    void setRole(TeamInviteRole role);
    TeamInviteRole role() const { return m_role; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TeamInviteRole m_role = TeamInviteRole::editor;
};

// One person to invite: the address, the role chip and, while the card has more than one row,
// "Remove"; the row's error under the line.
class InviteRow : public QWidget {
    Q_OBJECT
public:
    explicit InviteRow(QWidget *parent = nullptr);

    QLineEdit *emailField() const { return m_email; }
    InviteRoleChip *roleChip() const { return m_chip; }
    GlyphButton *removeButton() const { return m_remove; }
    QLabel *errorLabel() const { return m_error; }
    TeamInviteRole role() const { return m_chip->role(); }
    std::optional<QString> error() const { return m_errorText; }

    void setRole(TeamInviteRole role) { m_chip->setRole(role); }
    void setError(const std::optional<QString> &error);
    void setRemovable(bool removable);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_email = nullptr;
    InviteRoleChip *m_chip = nullptr;
    GlyphButton *m_remove = nullptr;
    QLabel *m_error = nullptr;
    std::optional<QString> m_errorText;
};

// Who else works alongside the user: one row per person, sent in one request. A bad row stops
// the send with its reason; a skip sends an empty list. Any 2xx saved what it was sent for, so a
// later send carries only the rest. After a successful send or skip the card stays saving until
// its host leaves.
class TeamInvitesCard : public QWidget {
    Q_OBJECT
public:
    using OnDone = std::function<void(const TeamInvitesSaveResult &)>;
    explicit TeamInvitesCard(OnDone onDone, QWidget *parent = nullptr);

    const QList<InviteRow *> &rows() const { return m_rows; }
    TextActionButton *addButton() const { return m_add; }
    PrimaryButton *sendButton() const { return m_send; }
    TextActionButton *skipButton() const { return m_skip; }
    QLabel *cardErrorLabel() const { return m_cardError; }
    std::optional<QString> cardError() const { return m_cardErrorText; }
    bool isSaving() const { return m_saving; }

    // The rows as invites in order, each row showing its own error; none when any row failed.
    std::optional<QList<TeamInvite>> collect();

    static QString emailRequiredText() { return QStringLiteral("Email is required"); }
    static QString malformedText() { return QStringLiteral("Looks malformed"); }
    static QString rowsNeedFixingText() { return QStringLiteral("Some rows need fixing"); }
    static QString saveFailedText() { return QStringLiteral("Couldn't save invites — try again."); }
    static QString skipFailedText() { return QStringLiteral("Couldn't skip — try again."); }

private:
    void addRow();
    void removeRow(InviteRow *row);
    void openRoleMenu(InviteRow *row);
    QCoro::Task<void> submit();
    // Addresses compare without case: the server keeps one invite per address.
    static QString sentKey(const TeamInvite &invite);
    void markSent(const QList<TeamInvite> &invites);
    QCoro::Task<void> skip();
    void setSaving(bool saving);
    void setCardError(const std::optional<QString> &error);

    OnDone m_onDone;
    OnboardingTeamInvitesApi m_api;
    QList<InviteRow *> m_rows;
    QSet<QString> m_sent; // addresses a 2xx answered for
    bool m_saving = false;
    std::optional<QString> m_cardErrorText;
    QPointer<QWidget> m_focusAfterSaving;

    QVBoxLayout *m_rowsLayout = nullptr;
    TextActionButton *m_add = nullptr;
    QLabel *m_cardError = nullptr;
    PrimaryButton *m_send = nullptr;
    TextActionButton *m_skip = nullptr;
};

} // namespace solmek
