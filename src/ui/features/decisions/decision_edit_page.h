#pragma once

#include "models/decision.h"
#include "shell/app_scaffold.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QStackedLayout;

namespace solmek {

class CircularLoader;
class DecisionChoiceChip;
class ElegantSurfaceLabel;
class ElegantTextField;
class PrimaryButton;

// The editor of one standing decision's five plain fields: description, condition, action,
// priority and status. It loads the decision, checks the three texts on save, sends one PUT
// and asks before unsaved changes are lost. A member who may not manage decisions is sent on to
// the decision's own page. Response options are edited on that page, not here.
class DecisionEditPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, notFound, form };

    explicit DecisionEditPage(const QString &id, QWidget *parent = nullptr);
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
    ElegantSurfaceLabel *notFoundText() const { return m_notFoundText; }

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
    DecisionEditPage(const QString &id, HideKeyboardAction keyboard, std::shared_ptr<QPointer<DecisionEditPage>> holder,
                     QWidget *parent);

    QWidget *buildLoading();
    QWidget *buildNotFound();
    QWidget *buildForm();
    QWidget *sectionCard(const QString &title, const QString &subtitle, QWidget *control,
                         QColor (*titleColor)(const QWidget *));
    void checkPermission();
    QCoro::Task<void> loadDecision();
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

    QString m_id;
    HideKeyboardAction m_keyboard;
    std::shared_ptr<QPointer<DecisionEditPage>> m_holder;
    DecisionPriority m_priority = DecisionPriority::MEDIUM;
    DecisionStatus m_status = DecisionStatus::ACTIVE;
    // What the load gave, for the unsaved-changes test; none until a decision came back.
    std::optional<Decision> m_loaded;
    bool m_loading = true;
    bool m_saving = false;
    bool m_keyboardShown = false;
    bool m_leaving = false;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_notFoundView = nullptr;
    ElegantSurfaceLabel *m_notFoundText = nullptr;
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
