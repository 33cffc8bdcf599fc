#pragma once

#include "data/persona_catalogue.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class ElegantTextField;
class OnboardingChoiceTile;
class OnboardingChromeShell;
class PrimaryButton;

// "Are you setting this up for yourself or a business?": the second page of onboarding. The
// pick is stored three times, in this order: in the local selections, in the profile (best
// effort) and on the server's introduction step, which alone decides whether the walker opens.
class OnboardingPersonaPickPage : public QWidget {
    Q_OBJECT
public:
    enum class AccountType { self, business };
    static QString wire(AccountType type);
    // Trimmed; "http://" and "https://" (exactly so) kept, anything else gets "https://" first.
    static QString normalizeWebsite(const QString &text);
    // "What you'll get as a Founder", "an" before a vowel; "What you'll get" for "Something else".
    static QString previewHeading(const PersonaRole &role);

    explicit OnboardingPersonaPickPage(QWidget *parent = nullptr);

    // ---- state, as shown ----
    std::optional<AccountType> accountType() const { return m_accountType; }
    std::optional<PersonaRole> selectedRole() const { return m_selectedRole; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QString> error() const { return m_error; }
    OnboardingChromeShell *shell() const { return m_shell; }
    OnboardingChoiceTile *typeTile(AccountType type) const;
    // The tile of a role (the freestyle one included) while shown.
    OnboardingChoiceTile *roleTile(const QString &id) const { return m_roleTiles.value(id); }
    ElegantTextField *businessNameField() const { return m_businessName; }
    ElegantTextField *websiteField() const { return m_website; }
    PrimaryButton *continueButton() const { return m_continue; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onAccountTypeTap(AccountType type);
    void onTileTap(const PersonaRole &role);
    QCoro::Task<void> onContinue();
    QCoro::Task<bool> commitAndAdvance(PersonaRole role);
    void build();
    void rebuildRoles();
    void rebuildPreview();
    void sync();
    void arrange();

    std::optional<AccountType> m_accountType;
    std::optional<PersonaRole> m_selectedRole;
    bool m_submitting = false;
    std::optional<QString> m_error;

    OnboardingChromeShell *m_shell = nullptr;
    QWidget *m_content = nullptr;
    OnboardingChoiceTile *m_selfTile = nullptr;
    OnboardingChoiceTile *m_businessTile = nullptr;
    QWidget *m_gate = nullptr;
    QWidget *m_roles = nullptr;
    QVBoxLayout *m_rolesColumn = nullptr;
    QWidget *m_roleGrid = nullptr;
    QHash<QString, OnboardingChoiceTile *> m_roleTiles;
    QWidget *m_preview = nullptr;
    QVBoxLayout *m_previewColumn = nullptr;
    // The preview card's parts; null while no role is picked.
    ElegantTextField *m_businessName = nullptr;
    ElegantTextField *m_website = nullptr;
    QLabel *m_errorLabel = nullptr;
    PrimaryButton *m_continue = nullptr;
    QWidget *m_previewFooter = nullptr;
    // Kept across rebuilds of the preview card (a type switch empties them).
    QString m_businessNameText;
    QString m_websiteText;
};

} // namespace solmek
