#pragma once

#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"
#include "models/reports_kind.h"
#include "models/screen_snapshot.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace solmek {

class ScreenContextRegistrar;

// The reports of one kind: the memos on each watched subject (grouped by state and district)
// or each goal, or the user's mentions dossiers or social-media audits, each opening its own
// page. On the mentions kind the user can ask for a fresh dossier of their own.
class ReportsPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kindName CONSTANT)
public:
    enum class Shown { loading, error, empty, content };

    explicit ReportsPage(ReportsKind kind, QWidget *parent = nullptr);
    ~ReportsPage() override;

    ReportsKind kind() const { return m_kind; }
    QString kindName() const { return toWire(m_kind); }
    static QString titleFor(ReportsKind kind);
    // The windows a self-dossier can look back over: label and code, in menu order.
    static QList<std::pair<QString, QString>> lookBackWindows();

    Shown shown() const;
    bool isCompiling() const { return m_compiling; }
    // Loads started so far (the first one included).
    int loadCount() const { return m_loadCount; }
    const ReportsListResponse &list() const { return m_list; }
    const QList<SpecialReportItem> &rows() const { return m_rows; }
    // The widget that holds the current view.
    QWidget *contentView() const { return m_view; }
    ScreenContextRegistrar *screenContext() const { return m_context; }
    ScreenSnapshot buildScreenSnapshot() const;

private:
    QCoro::Task<void> fetch();
    void rebuild();
    QWidget *buildContent();
    QWidget *buildSubjects();
    void openReport(const QString &reportId);
    void openSpecial(const SpecialReportItem &row);
    void pickPeriodAndCompile(QWidget *anchor);
    QCoro::Task<void> compileSelfDossier(QString code);

    ReportsKind m_kind;
    bool m_loading = true;
    std::optional<QString> m_error;
    ReportsListResponse m_list;
    QList<SpecialReportItem> m_rows;
    bool m_compiling = false;
    int m_loadCount = 0;
    QWidget *m_view = nullptr;
    ScreenContextRegistrar *m_context = nullptr;
};

} // namespace solmek
