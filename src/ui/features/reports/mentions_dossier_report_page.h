#pragma once

#include "shell/app_scaffold.h"
#include "view_models/mentions_report_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One stored mentions dossier: a pending view while it is being compiled, else the report,
// with its PDF opened in the system's browser. "Refresh" reads it again.
class MentionsDossierReportPage : public AppScaffold {
    Q_OBJECT
    Q_PROPERTY(QString reportId READ reportId CONSTANT)
public:
    enum class Shown { loading, error, pending, content };

    explicit MentionsDossierReportPage(const QString &reportId, QWidget *parent = nullptr);
    ~MentionsDossierReportPage() override;

    const QString &reportId() const { return m_reportId; }
    Shown shown() const;
    QWidget *contentView() const { return m_view; }
    const std::optional<QString> &errorText() const { return m_error; }
    // "Mentions of " and the subject's name, else "Mentions Dossier".
    static QString titleFor(const std::optional<QJsonObject> &report);
    // Reads the dossier again; ignored while a read runs.
    void refresh();

private:
    QCoro::Task<void> fetch();
    QCoro::Task<void> downloadPdf();
    void rebuild();
    void updateChrome();

    QString m_reportId;
    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<QJsonObject> m_report;
    // Built once per report read.
    std::optional<MentionsReportViewModel> m_model;
    int m_loadCount = 0;
    bool m_openingPdf = false;
    QWidget *m_view = nullptr;
};

} // namespace solmek
