#pragma once

#include "features/team/team_permission_catalog.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QBoxLayout;
class QGridLayout;

namespace solmek {

class CoreServices;
class ElegantSurfaceLabel;
class RecordPageFrame;
class ElegantTextField;
class ElegantToneChip;
class PrimaryButton;
class TextActionButton;

// An on-off switch drawn small; reported as a checkable button named by its row's label.
class TeamPermissionSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit TeamPermissionSwitch(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One permission: its label and switch. A tap anywhere on the row flips it unless it is locked.
class TeamPermissionRow : public QWidget {
    Q_OBJECT
public:
    TeamPermissionRow(const QString &key, const QString &label, QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    TeamPermissionSwitch *toggle() const { return m_switch; }
    bool isOn() const { return m_on; }
    // Locked: granted through its manage permission.
    bool isLocked() const { return m_locked; }
    void setState(bool on, bool locked, bool busy);
    // How many times a row anywhere took a new state; what a toggle costs.
    static quint64 stateChanges();

Q_SIGNALS:
    void toggled(const QString &key, bool value);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_key;
    bool m_on = false;
    bool m_locked = false;
    bool m_busy = false;
    ElegantSurfaceLabel *m_label = nullptr;
    TeamPermissionSwitch *m_switch = nullptr;
};

// The role card: the role's label, its description and a chevron; opens the role menu.
class TeamRoleCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit TeamRoleCard(QWidget *parent = nullptr);
    void setRole(const QString &label, const std::optional<QString> &description);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ElegantSurfaceLabel *m_label = nullptr;
    ElegantSurfaceLabel *m_description = nullptr;
};

// "/team/member/:userId/edit": a member's role, introduction and 55 permission switches, saved
// in two calls (permissions, then profile), and the member's removal. A change shows as saved
// only when both calls were accepted.
class TeamMemberEditPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, content, error };
    using PermRow = TeamPermissionCatalog::PermRow;
    using PermGroup = TeamPermissionCatalog::PermGroup;

    TeamMemberEditPage(CoreServices &services, const QString &userId, QWidget *parent = nullptr);
    ~TeamMemberEditPage() override;

    // The permission catalogue and the roles (team_permission_catalog.h), as the page reads them.
    static const QStringList &allPermissionKeys() { return TeamPermissionCatalog::allPermissionKeys(); }
    static const QList<QPair<QString, QString>> &manageImpliesView()
    {
        return TeamPermissionCatalog::manageImpliesView();
    }
    static const QList<PermGroup> &permGroups() { return TeamPermissionCatalog::permGroups(); }
    static std::optional<QStringList> rolePreset(const QString &role)
    {
        return TeamPermissionCatalog::rolePreset(role);
    }
    static QString initialsFor(const QString &name);

    const QString &userId() const { return m_userId; }
    Shown shown() const;
    // "Member not found" or "Failed to load details" when the details did not load.
    std::optional<QString> error() const;
    RecordModel<QJsonObject> &record() const { return *m_record; }
    const QString &role() const { return m_role; }
    const QString &introduction() const { return m_introduction; }
    bool permission(const QString &key) const { return m_permissions.value(key, false); }
    int grantedCount() const;
    bool isImplicitlyEnabled(const QString &key) const;
    bool isSaving() const { return m_saving; }
    bool isRemoving() const { return m_removing; }

    TeamRoleCard *roleCard() const { return m_roleCard; }
    ElegantTextField *introField() const { return m_introField; }
    ElegantToneChip *roleChip() const { return m_roleChip; }
    ElegantToneChip *countChip() const { return m_countChip; }
    TeamPermissionRow *row(const QString &key) const { return m_rows.value(key); }
    PrimaryButton *saveButton() const { return m_save; }
    TextActionButton *cancelButton() const { return m_cancel; }
    TextActionButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void loadFinished();
    void saveFinished(bool saved);
    void removeFinished(bool removed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QJsonObject &details() const;
    void takeRecord();
    QWidget *buildScroll();
    QCoro::Task<void> chooseRole(QString role);
    QCoro::Task<void> handleSave();
    QCoro::Task<void> handleRemove();
    void openRolePicker();
    void applyRolePreset(const QString &role);
    void togglePermission(const QString &key, bool value);
    void buildContent();
    QWidget *buildIdentity();
    QWidget *buildRoleAndIntro();
    QWidget *buildPermissionsHeader();
    QWidget *buildGrid();
    QWidget *buildRemoveCard();
    QWidget *buildFooter();
    void refreshRows(const QStringList &keys);
    void refreshRole();
    void refreshCount();
    void refreshBusy();
    // Four columns and the sections side by side on a wide window, else two and stacked.
    void applyBreakpoint();

    CoreServices &m_services;
    QString m_userId;
    RecordModel<QJsonObject> *m_record = nullptr;
    RecordPageFrame *m_frame = nullptr;
    bool m_taken = false;
    bool m_told = false;
    QString m_role = QStringLiteral("MEMBER");
    QString m_introduction;
    QString m_loadedIntroduction;
    QHash<QString, bool> m_permissions;
    bool m_saving = false;
    bool m_removing = false;
    QWidget *m_scroll = nullptr;
    TeamRoleCard *m_roleCard = nullptr;
    ElegantTextField *m_introField = nullptr;
    ElegantToneChip *m_roleChip = nullptr;
    ElegantToneChip *m_countChip = nullptr;
    QHash<QString, TeamPermissionRow *> m_rows;
    QBoxLayout *m_sections = nullptr;
    QWidget *m_grid = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QList<QWidget *> m_groupCards;
    int m_columns = 0;
    PrimaryButton *m_save = nullptr;
    TextActionButton *m_cancel = nullptr;
    TextActionButton *m_remove = nullptr;
};

} // namespace solmek
