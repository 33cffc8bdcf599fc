#pragma once

#include "models/onboarding/plan_sheet.h"
#include "services/records/onboarding_plan_sheet_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class OnboardingPlanFrame;
class PollClock;
class RowEditAffordance;

// "My plans": one card per plan sheet the server prepared for the user's goals. Numbers,
// choices and answers change in place; each sheet is approved on its own. While the sheets are
// being written the page reads them again every 4 s.
class OnboardingPlanSheetPage : public QWidget {
    Q_OBJECT
public:
    // The working state of one sheet.
    struct SheetState {
        PlanSheet sheet;
        bool approving = false;
        bool alreadyApproved = false;
        std::optional<QString> error;
        std::optional<QString> editingRowKey;
        QString editText;
        QHash<QString, bool> budgetChoice;
        QHash<QString, QString> amounts;
    };

    explicit OnboardingPlanSheetPage(QString routePath = QStringLiteral("/onboarding/plan-sheets"),
                                     QWidget *parent = nullptr);
    ~OnboardingPlanSheetPage() override;

    // Tests hand in their own clock (the poll and the pause before the walker).
    void setClock(PollClock &clock);

    bool isLoading() const { return m_loading; }
    bool isGenerating() const { return m_generating; }
    bool hasNoGoals() const { return m_noGoals; }
    bool isPolling() const { return bool(m_poll); }
    // A read is out: a poll tick now is skipped.
    bool isReading() const { return m_readInFlight; }
    std::optional<QString> loadError() const { return m_loadError; }
    const QList<SheetState> &sheets() const { return m_sheets; }
    OnboardingPlanFrame *frame() const { return m_frame; }
    // The card of a sheet, and the editor around one of its rows, while shown.
    QWidget *card(const QString &sheetId) const { return m_cards.value(sheetId); }
    RowEditAffordance *rowEditor(const QString &sheetId, const QString &rowKey) const;

    // How the sheet state seeds a budget answer, and the line of an approved sheet.
    static SheetState stateFor(const PlanSheet &sheet);
    static QString lockedInLine(const std::optional<QString> &approvedAt);
    static std::optional<QString> ladderStepLine(const QString &text);
    // A row value as the card shows it: text as it is, a number whole; null, lists and maps empty.
    static QString textOf(const std::optional<QJsonValue> &value);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> fetchGoalNames();
    QCoro::Task<void> fetchSheets(bool isPoll);
    void showHeldSheets();
    QCoro::Task<void> approve(QString sheetId);
    void startPolling();
    void stopPolling();
    void maybeReturnIfAllApproved();
    SheetState *stateOf(const QString &sheetId);

    void rebuild();
    void rebuildCard(const QString &sheetId);
    void refreshRow(const QString &sheetId, const QString &rowKey);
    QWidget *buildSkeleton();
    QWidget *buildCardContent(const SheetState &state);
    void addSheetRows(QVBoxLayout *column, const SheetState &state);
    QWidget *buildApproved(const SheetState &state);
    QWidget *buildRowView(const SheetState &state, const PlanSheetRow &row);
    QWidget *buildThresholdRow(const SheetState &state, const PlanSheetRow &row);
    QWidget *buildLadderRow(const PlanSheetRow &row);
    QWidget *buildChoiceRow(const SheetState &state, const PlanSheetRow &row);
    QWidget *buildBindingRow(const PlanSheetRow &row);
    QWidget *buildRoutineRow(const SheetState &state, const PlanSheetRow &row);
    QWidget *buildTextRow(const SheetState &state, const PlanSheetRow &row);
    int numberFieldHeight();
    QWidget *buildQuestion(const SheetState &state, const PlanSheetQuestion &question);
    void startEdit(const QString &sheetId, const QString &rowKey);
    void commitEdit(const QString &sheetId, const QString &rowKey);
    void applyPatch(const QString &sheetId, const QString &rowKey, const QJsonObject &patched);

    OnboardingPlanSheetApi m_api;
    std::unique_ptr<QObject> m_poll;
    bool m_loading = true;
    bool m_generating = false;
    bool m_noGoals = false;
    bool m_degraded = false;
    bool m_readInFlight = false;
    int m_readSeq = 0;
    int m_goalReadsOut = 0;
    bool m_sheetsHeld = false;
    std::optional<QString> m_loadError;
    QList<SheetState> m_sheets;
    QHash<QString, QString> m_goalNames;
    int m_numberFieldHeight = 0;

    OnboardingPlanFrame *m_frame = nullptr;
    QHash<QString, QWidget *> m_cards;
    QHash<QString, QHash<QString, QPointer<RowEditAffordance>>> m_rowEditors;
};

} // namespace solmek
