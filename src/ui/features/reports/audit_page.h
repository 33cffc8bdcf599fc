#pragma once

#include "models/audit_report.h"
#include "models/competitor.h"
#include "models/screen_snapshot.h"
#include "services/records/audit_service.h"
#include "services/records/competitor_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class AuditChoiceChip;
class AuditDateBox;
class AuditGenerateButton;
class AuditToggleRow;
class PollClock;
class ScreenContextRegistrar;
class TextActionButton;

// Where the user starts a social-media audit of a period, with or without the competitors he
// tracks, and finds the recent audits; a card opens "/audit/" + its id.
class AuditPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, content };

    explicit AuditPage(QWidget *parent = nullptr);
    // "Now" from `clock`, which outlives the page.
    AuditPage(PollClock &clock, QWidget *parent = nullptr);
    ~AuditPage() override;

    Shown shown() const { return m_loading ? Shown::skeleton : Shown::content; }
    const QString &periodKey() const { return m_periodKey; }
    const QDateTime &periodStart() const { return m_start; }
    const QDateTime &periodEnd() const { return m_end; }
    bool includesCompetitors() const { return m_includeCompetitors; }
    bool isTriggering() const { return m_triggering; }
    const QList<AuditReport> &reports() const { return m_reports; }
    const QList<Competitor> &competitors() const { return m_competitors; }
    // Person ids, in the order they were selected.
    const QStringList &selection() const { return m_selection; }
    QWidget *contentView() const { return m_view; }

    // "audit.controls" and "audit.reports".
    ScreenSnapshot buildScreenSnapshot() const;
    // "MMM d — MMM d, yyyy" of the end's year.
    static QString periodLabel(const AuditReport &report);
    // "Completed", "Failed", else "Processing".
    static QString statusLabel(const QString &status);

private:
    QCoro::Task<void> fetchData();
    QCoro::Task<void> triggerAudit();
    QCoro::Task<void> pickCustomDate(bool start);
    void selectPreset(const QString &key);
    void toggleCompetitor(const QString &personId);
    void selectAllCompetitors(bool all);
    // Every person among the competitor rows is selected.
    bool allSelected() const;
    QStringList personIds() const;
    std::optional<QString> effectiveUserId() const;
    QDateTime now() const;
    void rebuild();
    void updateForm();
    QWidget *buildContent();
    QWidget *buildHeroCard();
    QWidget *buildCompetitorPanel();
    QWidget *buildReportCard(const AuditReport &report);
    QWidget *buildEmptyState();
    QWidget *buildSkeleton();
    void open(const AuditReport &report);

    PollClock &m_clock;
    AuditService m_audits;
    CompetitorService m_competitorService;
    bool m_loading = true;
    bool m_triggering = false;
    QList<AuditReport> m_reports;
    QList<Competitor> m_competitors;
    QStringList m_selection;
    QString m_periodKey = QStringLiteral("30d");
    QDateTime m_start;
    QDateTime m_end;
    bool m_includeCompetitors = true;
    bool m_customShown = false;
    // Each load takes the next number; only the last one started may end the skeleton.
    quint64 m_loadSerial = 0;
    QWidget *m_view = nullptr;
    // The form's live parts, rebuilt with the content.
    QList<AuditChoiceChip *> m_periodChips;
    QList<AuditChoiceChip *> m_competitorChips;
    QPointer<QWidget> m_customRow;
    QPointer<AuditToggleRow> m_toggle;
    QPointer<QWidget> m_competitorBox;
    QPointer<AuditGenerateButton> m_generate;
    ScreenContextRegistrar *m_context = nullptr;
};

} // namespace solmek
