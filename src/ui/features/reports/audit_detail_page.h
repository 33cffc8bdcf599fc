#pragma once

#include "models/audit_report.h"
#include "services/records/audit_service.h"
#include "shell/app_scaffold.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTabBar;

namespace solmek {

class PollClock;
class SingleEntityScreenContext;

// One social-media audit: a waiting view that reads the audit again while it runs, the reason
// when it failed, else its overview and, per audited account, the sections of its analysis,
// with the PDF one press away.
class AuditDetailPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString reportId READ reportId CONSTANT)
public:
    enum class Shown { skeleton, notFound, processing, failed, content };
    static constexpr int pollIntervalMs = 10'000;

    AuditDetailPage(const QString &reportId, QWidget *parent = nullptr);
    // The poll's timer from `clock`, which outlives the page.
    AuditDetailPage(const QString &reportId, PollClock &clock, QWidget *parent = nullptr);
    ~AuditDetailPage() override;

    const QString &reportId() const { return m_reportId; }
    Shown shown() const;
    const std::optional<AuditReport> &report() const { return m_report; }
    // A read of the running audit is due (or out).
    bool isPolling() const { return bool(m_pollTimer); }
    bool isReading() const { return m_reading; }
    // Present for a completed audit with an analysis and several accounts.
    QTabBar *tabBar() const { return m_tabBar; }
    int currentTab() const { return m_tab; }
    QWidget *contentView() const { return m_view; }
    // How many times the shown view was built (an unchanged poll builds nothing).
    int buildCount() const { return m_builds; }

    // Reads the audit again; ignored while a read is in flight.
    void refresh();

    static QJsonObject serialize(const AuditReport &report);
    // "Overview", then the accounts' labels; empty when the audit shows no tabs.
    static QStringList tabLabels(const AuditReport &report);

private:
    QCoro::Task<void> fetchReport();
    QCoro::Task<void> downloadPdf();
    void schedulePoll();
    void rebuild();
    void updateChrome();
    void showTab(int index);
    QWidget *buildSkeleton();
    QWidget *buildCentred(QWidget *icon, const QString &title, const std::optional<QString> &line,
                          const QString &objectName, QWidget *extra = nullptr);
    QWidget *buildColumn(const AuditReport &report);
    QWidget *buildTabbed(const AuditReport &report);
    QWidget *scrolled(QWidget *content);
    int margin() const;

    QString m_reportId;
    PollClock &m_clock;
    AuditService m_service;
    bool m_loading = true;
    bool m_reading = false;
    bool m_openingPdf = false;
    std::optional<AuditReport> m_report;
    // The hash of the body `m_report` was read from.
    QByteArray m_bodyHash;
    bool m_refreshFailed = false; // the last read failed while a report showed
    std::unique_ptr<QObject> m_pollTimer;
    quint64 m_readSerial = 0;
    bool m_tabs = false;
    int m_tab = 0;
    int m_builds = 0;
    QWidget *m_view = nullptr;
    QTabBar *m_tabBar = nullptr;
    QWidget *m_tabHolder = nullptr;
    QWidget *m_tabContent = nullptr;
    SingleEntityScreenContext *m_context = nullptr;
};

} // namespace solmek
