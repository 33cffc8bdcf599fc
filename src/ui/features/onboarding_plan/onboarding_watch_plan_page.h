#pragma once

#include "features/onboarding_plan/row_edit_affordance.h"
#include "models/onboarding/watch_plan.h"
#include "services/records/onboarding_watch_plan_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QLineEdit;

namespace solmek {

class OnboardingPlanFrame;
class PollClock;
class PrimaryButton;

// "What I'll watch": the sources the assistant proposes, grouped by kind, each ticked with its
// cadence. The user unticks, adds, changes cadences and the time zone, then locks the list in
// with one commit. While the server still builds the plan the page reads it every 4 s.
class OnboardingWatchPlanPage : public QWidget {
    Q_OBJECT
public:
    // The working copy of one source; its members are the keys of the row map the row editor gets.
    struct WatchRow {
        std::optional<QString> candidateId;
        QString kind;
        QString label;
        QString identifier;
        QString rationale;
        QStringList forGoalIds;
        QList<CadenceOption> cadenceOptions; // empty: followed as it happens
        int cadenceMinutes = 360;
        bool selected = true;

        static WatchRow fromApi(const WatchTableRow &row, const QString &kind);
        WatchPlanCommitRow toCommitRow() const;
        OrderedJson toRowMap() const;
        QString title() const { return label.isEmpty() ? identifier : label; }
    };
    struct Section {
        QString key;
        QString title;
        QString kind;
        QList<WatchRow> rows;

        int tickedCount() const;
    };

    explicit OnboardingWatchPlanPage(QString routePath = QStringLiteral("/onboarding/watch-plan"),
                                     QWidget *parent = nullptr);
    ~OnboardingWatchPlanPage() override;

    // Tests hand in their own clock (the poll and the pause before the walker).
    void setClock(PollClock &clock);

    bool isLoading() const;
    bool isWarming() const { return m_warming; }
    bool isCommitting() const;
    bool isConfirmed() const;
    bool isAlreadyLockedIn() const { return m_alreadyLockedIn; }
    bool isSavingTimezone() const { return m_savingTimezone; }
    bool isPolling() const { return bool(m_poll); }
    // A read of the plan is out.
    bool isReading() const { return m_readInFlight; }
    bool hasLoadError() const;
    bool hasCommitError() const { return bool(m_commitError); }
    std::optional<QString> timezone() const { return m_timezone; }
    const QList<Section> &sections() const { return m_sections; }
    int selectedCount() const;
    OnboardingPlanFrame *frame() const { return m_frame; }
    // The editor around a row, while shown.
    RowEditAffordance *rowEditor(int section, int row) const;

    // The per-kind columns of the adder and the add fields.
    static QStringList adderKinds();
    static QString adderName(const QString &kind);
    static QString sectionTitleFor(const QString &kind);
    static QString addHintForKind(const QString &kind);
    static int defaultCadenceMinutesForKind(const QString &kind);
    static QList<CadenceOption> defaultCadenceOptionsForKind(const QString &kind);
    // "I could not gather …" of the failures note.
    static QString failuresLine(const QList<WatchPlanFailure> &failures);
    // The cadence chip's words: the matching option's label, else the minutes and "m".
    static QString cadenceLabel(const WatchRow &row);
    // The nine zones the picker offers: id and label.
    static QList<QPair<QString, QString>> zones();

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> fetchGoalNames();
    QCoro::Task<void> fetchPlan(bool isPoll);
    void startPolling();
    void stopPolling();
    QCoro::Task<void> changeTimezone();
    QCoro::Task<void> commit();
    void buildSections(const QList<WatchPlanSection> &sections);
    void ensureAddField(const QString &key);
    void toggleRow(int section, int row);
    void setCadence(int section, int row, int minutes);
    void showCadencePicker(int section, int row, QWidget *anchor);
    void addCustomRow(int section);
    void addFromEmptyPlan();
    void showKindPicker(QWidget *anchor);
    void applyPatch(int section, int row, const QJsonObject &patched);

    void rebuild();
    void refreshRow(int section, int row, bool wasSelected);
    void refreshCommitButton();
    QWidget *buildLoading(bool warming);
    QWidget *buildPlaceholderSection();
    QWidget *buildConfirmation();
    QWidget *buildTimezoneStrip();
    QWidget *buildSectionCard(int section);
    // A row with the divider above it (after the first) in its editor.
    QWidget *buildRowEntry(int section, int row);
    QWidget *buildRowView(int section, int row, bool wasSelected);
    QWidget *buildCadenceChip(int section, int row);
    QWidget *buildAddRow(int section);
    QWidget *buildEmptyPlan();
    QWidget *buildAutomatic();
    QWidget *buildCommitArea();

    OnboardingWatchPlanApi m_api;
    std::unique_ptr<QObject> m_poll;
    bool m_warming = false;
    bool m_alreadyLockedIn = false;
    bool m_savingTimezone = false;
    // One read at a time; a reply older than the newest read started is dropped.
    bool m_readInFlight = false;
    int m_readSeq = 0;
    std::exception_ptr m_commitError;
    QList<Section> m_sections;
    QList<AutomaticRow> m_automatic;
    QList<WatchPlanFailure> m_failures;
    std::optional<QString> m_timezone;
    std::optional<QString> m_timezoneRegionLabel;
    QHash<QString, QString> m_goalNames;
    // What stands in the add fields, by section key ("" for the empty-plan adder).
    QHash<QString, QString> m_addDrafts;
    QString m_adderKind = QStringLiteral("news");

    OnboardingPlanFrame *m_frame = nullptr;
    QList<QList<QPointer<RowEditAffordance>>> m_rowEditors;
    QPointer<PrimaryButton> m_commitButton;
    QPointer<QWidget> m_commitHolder;
};

} // namespace solmek
