#pragma once

#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace solmek {

class CleanButton;
class CoreServices;
class KitButton;

// The level of one support and its withdrawal: the three levels as choices, "Save Changes"
// and "Withdraw Your Support". It closes with true after a save and "withdrawn" after a
// withdrawal; one of the two runs at a time.
class EditSupportPage : public AppScaffold {
    Q_OBJECT
public:
    struct LevelOption {
        const char *wire;
        const char *label;
        const char *description;
    };
    static const QList<LevelOption> &levelOptions();

    EditSupportPage(CoreServices &services, QString leaderId, QString leaderName, QString category,
                    QWidget *parent = nullptr);
    ~EditSupportPage() override;

    QString selectedLevel() const { return m_selected; }
    QList<KitButton *> optionButtons() const { return m_options; }
    CleanButton *saveButton() const { return m_save; }
    CleanButton *withdrawButton() const { return m_withdraw; }
    bool isBusy() const { return m_busy; }

private:
    QWidget *buildBody();
    void choose(const QString &wire);
    void syncButtons();
    QCoro::Task<void> save();
    QCoro::Task<void> withdraw();
    void close(const QVariant &result);

    CoreServices &m_services;
    QString m_leaderId;
    QString m_leaderName;
    QString m_selected;
    bool m_busy = false;
    bool m_saving = false; // which of the two runs while busy
    QList<KitButton *> m_options;
    CleanButton *m_save = nullptr;
    CleanButton *m_withdraw = nullptr;
};

} // namespace solmek
