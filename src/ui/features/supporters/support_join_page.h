#pragma once

#include "models/supporter/supporter.h"
#include "services/records/supporter_repository.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CleanButton;

// "Support Leader": the leader of one card and the pledge; after it, the Office registration
// or the way home. One flag covers the pledge and the registration; what the server refused
// (a failure or an answer without the relationship) shows as the error view.
class SupportJoinPage : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, initial, success };

    explicit SupportJoinPage(const QString &cardId, QWidget *parent = nullptr);
    ~SupportJoinPage() override;

    const QString &cardId() const { return m_cardId; }
    View shownView() const;
    // The error view's text; empty while none shows.
    QString errorText() const { return m_error.value_or(QString()); }
    bool isPledging() const { return m_pledging; }
    // The buttons of the shown view; nullptr when it has none of that name.
    CleanButton *pledgeButton() const { return m_pledge; }
    CleanButton *officeButton() const { return m_office; }
    CleanButton *homeButton() const { return m_home; }

private:
    QCoro::Task<void> loadCard();
    QCoro::Task<void> pledgeSupport();
    QCoro::Task<void> upgradeToOfficeBot();
    QCoro::Task<void> goToSupporterHome();
    void rebuild();
    QWidget *buildInitialState();
    QWidget *buildSuccessState();
    QWidget *buildErrorState();
    QString leaderName() const;

    QString m_cardId;
    SupporterRepository m_repository;
    bool m_loading = true;
    bool m_pledging = false;
    bool m_success = false;
    std::optional<supporter::VelsaronCard> m_card;
    std::optional<QString> m_error;

    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_body = nullptr;
    CleanButton *m_pledge = nullptr;
    CleanButton *m_office = nullptr;
    CleanButton *m_home = nullptr;
};

} // namespace solmek
