#pragma once

#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_tone.h"
#include "models/onboarding/rules_plan.h"
#include "services/records/onboarding_rules_plan_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <optional>

namespace solmek {

class OnboardingPlanFrame;
class PollClock;
class PrimaryButton;

// "Rules I'll follow": what the assistant flags, what it skips and how it judges the rest. Each
// rule is kept or dropped and may be reworded in plain words; "Lock in these rules" sends them
// all, dropped ones included. Once locked in the page is read-only.
class OnboardingRulesPlanPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingRulesPlanPage(QString routePath = QStringLiteral("/onboarding/rules-plan"),
                                     QWidget *parent = nullptr);

    // Tests hand in their own clock (the pause before the walker).
    void setClock(PollClock &clock);

    bool isLoading() const;
    bool hasNoGoals() const { return m_noGoals; }
    bool isCommitting() const;
    bool isCommitted() const;
    bool isAlreadyCommitted() const { return m_alreadyCommitted; }
    bool hasLoadError() const;
    std::optional<QString> commitError() const { return m_commitError; }
    const QList<RulesPlanFlagRow> &flagRows() const { return m_flag; }
    const QList<RulesPlanSkipRow> &skipRows() const { return m_skip; }
    QString judgeText() const { return m_judge; }
    OnboardingPlanFrame *frame() const { return m_frame; }
    // The editor around a flag or skip row, or the judge (row -1), while shown.
    RowEditAffordance *flagEditor(int row) const;
    RowEditAffordance *skipEditor(int row) const;
    RowEditAffordance *judgeEditor() const { return m_judgeEditor; }

    static QString mattersLabel(const QString &matters);
    static ElegantTone mattersTone(const QString &matters);
    static QString streamLabel(const QString &stream);
    static QString lockedInLine(const std::optional<QString> &committedAt);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> commit();
    void toggleRule(bool flag, int row);
    void applyFlagPatch(int row, const QJsonObject &patched);
    void applySkipPatch(int row, const QJsonObject &patched);
    void applyJudgePatch(const QJsonObject &patched);

    void rebuild();
    void refreshRule(bool flag, int row, bool wasSelected);
    QWidget *buildSkeleton();
    QWidget *buildFloor();
    QWidget *buildRuleCard(bool flag);
    // A rule with the divider above it (after the first) in its editor.
    QWidget *buildRuleEntry(bool flag, int row);
    QWidget *buildRuleView(bool flag, int row, bool wasSelected);
    QWidget *buildJudge();
    QWidget *buildLockedIn();
    QWidget *buildCommitArea();
    RowEditAffordance *editorFor(QWidget *view, const QString &type, std::optional<QString> key);

    OnboardingRulesPlanApi m_api;
    bool m_noGoals = false;
    bool m_degraded = false;
    bool m_alreadyCommitted = false;
    bool m_floorExpanded = false;
    std::optional<QString> m_commitError;
    QStringList m_floorLabels;
    QList<RulesPlanFlagRow> m_flag;
    QList<RulesPlanSkipRow> m_skip;
    QString m_judge;
    std::optional<QString> m_committedAt;

    OnboardingPlanFrame *m_frame = nullptr;
    QList<QPointer<RowEditAffordance>> m_flagEditors;
    QList<QPointer<RowEditAffordance>> m_skipEditors;
    QPointer<RowEditAffordance> m_judgeEditor;
};

} // namespace solmek
