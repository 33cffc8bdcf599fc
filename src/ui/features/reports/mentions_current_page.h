#pragma once

#include "shell/app_scaffold.h"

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
    // Fetches again (the error view's "Try again", F5).
    void refresh();

private:
    QCoro::Task<void> fetch();
    void rebuild();

    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<QJsonObject> m_data;
    int m_loadCount = 0;
    QWidget *m_view = nullptr;
};

} // namespace solmek
