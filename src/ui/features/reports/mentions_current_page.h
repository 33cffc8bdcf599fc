#pragma once

#include "shell/app_scaffold.h"
#include "view_models/mentions_report_view_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// Today's live mentions of the user, read as a mentions report.
class MentionsCurrentPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, content };

    explicit MentionsCurrentPage(QWidget *parent = nullptr);
    ~MentionsCurrentPage() override;

    Shown shown() const;
    const std::optional<QString> &errorText() const { return m_error; }
    QWidget *contentView() const { return m_view; }
    // Fetches again ("Try again", F5); ignored while a read runs.
    void refresh();

private:
    QCoro::Task<void> fetch();
    void rebuild();

    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<QJsonObject> m_data;
    // Built once per payload.
    std::optional<MentionsReportViewModel> m_model;
    int m_loadCount = 0;
    QWidget *m_view = nullptr;
};

} // namespace solmek
