#pragma once

#include "models/decision.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

namespace solmek {

class CircularLoader;
class CoreServices;
class DecisionChoiceChip;
class ElegantSurfaceLabel;
class ElegantTextField;
class PrimaryButton;
class RecordPageFrame;

// The editor of one standing decision's five plain fields: description, condition, action,
// priority and status. It reads the decision from a record model, checks the three texts on save, sends one PUT
// and asks before unsaved changes are lost. A member who may not manage decisions is sent on to
// the decision's own page. Response options are edited on that page, not here.
class DecisionEditPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, notFound, form };

    DecisionEditPage(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    ~DecisionEditPage() override;

    const QString &id() const { return m_id; }
    Shown shown() const;
    bool isSaving() const { return m_saving; }
    bool isKeyboardShown() const { return m_keyboardShown; }
    bool hasUnsavedChanges() const;
    DecisionPriority priority() const { return m_priority; }
    DecisionStatus status() const { return m_status; }

    ElegantTextField *descriptionField() const { return m_description; }
    ElegantTextField *conditionField() const { return m_condition; }
    ElegantTextField *actionField() const { return m_action; }
    QList<DecisionChoiceChip *> priorityChips() const { return m_priorityChips; }
    QList<DecisionChoiceChip *> statusChips() const { return m_statusChips; }
    PrimaryButton *updateButton() const { return m_update; }
    ElegantSurfaceLabel *notFoundText() const;
    const RecordModel<Decision> &model() const { return *m_model; }

    void dismissKeyboard();

Q_SIGNALS:
    void keyboardShownChanged(bool shown);
    // The load ended, with or without a decision.
    void loadFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QWidget *buildLoading();
    QWidget *buildForm();
    QWidget *sectionCard(const QString &title, const QString &subtitle, QWidget *control,
                         QColor (*titleColor)(const QWidget *));
    void checkPermission();
    void onModelChanged();
    QCoro::Task<bool> saveDecision();
    QCoro::Task<void> handleBackPress();
    void requestSave();
    void requestBack();
    void navigateBack();
    void replaceWith(const QString &location);
    void choosePriority(DecisionPriority priority);
    void chooseStatus(DecisionStatus status);
    void showChips();
    void showState();
    void showChrome();
    void setSaving(bool saving);
    bool isKeyboardFlag() const { return m_keyboardShown; }

    CoreServices &m_services;
    QString m_id;
    HideKeyboardAction m_keyboard;
    RecordModel<Decision> *m_model = nullptr;
    DecisionPriority m_priority = DecisionPriority::MEDIUM;
    DecisionStatus m_status = DecisionStatus::ACTIVE;
    // What the load gave, for the unsaved-changes test; none until a decision came back.
    std::optional<Decision> m_loaded;
    bool m_settled = false;
    bool m_saving = false;
    bool m_keyboardShown = false;
    bool m_leaving = false;

    RecordPageFrame *m_frame = nullptr;
    QWidget *m_form = nullptr;
    ElegantTextField *m_description = nullptr;
    ElegantTextField *m_condition = nullptr;
    ElegantTextField *m_action = nullptr;
    QList<DecisionChoiceChip *> m_priorityChips;
    QList<DecisionChoiceChip *> m_statusChips;
    PrimaryButton *m_update = nullptr;
    CircularLoader *m_updateRing = nullptr;
};

} // namespace solmek
