#pragma once

#include "models/entity_records.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace solmek {

class PollClock;
class SingleEntityScreenContext;

// One report the assistant wrote about a subject or a goal, read as a memo: its sections in a
// fixed order, each only when it has something to say, then when it was generated.
class ReportDetailPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString reportId READ reportId CONSTANT)
public:
    enum class Shown { skeleton, error, content };

    explicit ReportDetailPage(const QString &reportId, QWidget *parent = nullptr);
    // Ages and horizons from `clock`, which outlives the page.
    ReportDetailPage(const QString &reportId, PollClock &clock, QWidget *parent = nullptr);
    ~ReportDetailPage() override;

    const QString &reportId() const { return m_reportId; }
    Shown shown() const;
    const std::optional<ReportDetail> &detail() const { return m_detail; }
    // The report's title, else "Report".
    QString pageTitle() const;
    // The widget that holds the current view (skeleton, error or report).
    QWidget *contentView() const { return m_view; }

    // The screen-context entry of a report; the period label and anchor subject only when not blank.
    static QJsonObject serialize(const ReportDetail &report);

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget *buildReport(const ReportDetail &report);
    QList<QWidget *> buildReportSections(const ReportDetail &report, const SubjectReport &body);
    void open(const QString &route);

    QString m_reportId;
    PollClock &m_clock;
    bool m_loading = true;
    bool m_failed = false;
    std::optional<ReportDetail> m_detail;
    // Each load takes the next number; an answer to an older one is dropped.
    quint64 m_loadSerial = 0;
    QWidget *m_view = nullptr;
    SingleEntityScreenContext *m_context = nullptr;
};

} // namespace solmek
