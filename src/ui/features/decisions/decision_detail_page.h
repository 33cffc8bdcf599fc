#pragma once

#include "models/decision.h"
#include "shell/app_scaffold.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QScrollArea;

namespace solmek {

class ActionRow;
class CleanButton;
class CoreServices;
class RecordPageFrame;
class ElegantToneChip;
class ElidedText;
class ElegantButtonBase;
class SingleEntityScreenContext;
struct DecisionOptionEdit;

// One standing rule: its status, what it watches, how much it matters, what I do when it
// fires, its texts, its response options and its dates. A user who may manage rules pauses or
// activates it, adds, edits, reorders and removes its options, opens its editor and deletes it.
// The rule comes from a record model that follows the decisions feed: what a write stored, here
// or elsewhere, shows without a re-read.
class DecisionDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, notFound, content };

    DecisionDetailPage(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    ~DecisionDetailPage() override;

    const QString &decisionId() const { return m_id; }
    Shown shown() const;
    const std::optional<Decision> &decision() const { return m_model->record(); }
    const RecordModel<Decision> &model() const { return *m_model; }
    RecordPageFrame *frame() const { return m_frame; }
    bool isStatusBusy() const { return m_statusBusy; }
    // An option save runs: adding, the menus and the sheet wait for it.
    bool isSaving() const { return m_saving; }
    QList<ActionRow *> actionRows() const;
    ElegantButtonBase *addButton() const { return m_add; }
    CleanButton *statusButton() const { return m_statusButton; }
    ElegantToneChip *statusChip() const { return m_statusChip; }
    QWidget *content() const { return m_content; }
    SingleEntityScreenContext *screenContext() const { return m_context; }

    // "Today at 09:05", "Yesterday at …", "3 days ago", else "3/11/2025"; a time later than
    // `now` reads as today.
    static QString formatDateTime(const QDateTime &time, const QDateTime &now = QDateTime::currentDateTime());
    static QString triggeredText(int count);
    static QJsonObject serialize(const Decision &decision);

private:
    bool canManage() const;
    QWidget *buildNotFoundAction();
    void syncChrome();
    void rebuildContent();
    QWidget *buildHeaderCard();
    QWidget *buildSection(const QString &title, const QString &text, QColor (*titleColor)(const QWidget *),
                          const QString &objectName);
    QWidget *buildActionsSection();
    QWidget *buildDetailsSection();

    QCoro::Task<void> openActionEditor(std::optional<int> index);
    // What the option sheet's Save runs: the option added (no index) or replaced, and stored.
    QCoro::Task<bool> saveOption(std::optional<int> index, std::optional<DecisionAction> editing,
                                 DecisionOptionEdit edit);
    // The same for a page that may have gone by the time the sheet's Save is pressed.
    static QCoro::Task<bool> saveOptionOn(QPointer<DecisionDetailPage> page, std::optional<int> index,
                                          std::optional<DecisionAction> editing, DecisionOptionEdit edit);
    void reorderAction(int from, int to);
    void deleteAction(int index);
    // Whether the server stored the list.
    QCoro::Task<bool> persistActions(QList<DecisionAction> next);
    QCoro::Task<void> toggleStatus();
    QCoro::Task<void> deleteDecision();
    void openEditor();
    void showMoreMenu(QWidget *anchor);

    static QList<DecisionAction> resequence(QList<DecisionAction> options);

    CoreServices &m_services;
    QString m_id;
    RecordModel<Decision> *m_model = nullptr;
    bool m_statusBusy = false;
    bool m_saving = false;
    bool m_editorOpen = false;
    std::optional<bool> m_chromeManages;

    RecordPageFrame *m_frame = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    ElegantButtonBase *m_add = nullptr;
    CleanButton *m_statusButton = nullptr;
    ElegantToneChip *m_statusChip = nullptr;
    QList<ActionRow *> m_rows;
    SingleEntityScreenContext *m_context = nullptr;
};

} // namespace solmek
