#pragma once

#include "models/subject.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace solmek {

class PullToRefreshArea;
class SubjectRow;

// "Things I’m watching": the subjects the assistant watches for the user, sorted by name, each
// with its category and aliases; a member who may manage subjects can stop watching one. New
// subjects are asked for in the chat. The page reloads when the subjects counter moves.
class SubjectsPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, list };

    explicit SubjectsPage(QWidget *parent = nullptr);
    ~SubjectsPage() override;

    Shown shown() const;
    const QList<Subject> &subjects() const { return m_subjects; }
    const std::optional<QString> &error() const { return m_error; }
    // The rows built so far, in order.
    QList<SubjectRow *> rows() const;
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }
    bool canManage() const;

    void reload();

private:
    QCoro::Task<void> load();
    void onBus();
    void rebuildContent();
    void syncChrome();
    QWidget *buildList();
    void showMenu(SubjectRow *row);
    QCoro::Task<void> stopWatching(Subject subject);
    void summonWatchChat();

    QList<Subject> m_subjects;
    bool m_loading = true;
    std::optional<QString> m_error;
    int m_seenTick = 0;
    // Only the latest load shows: an older one that answers later is dropped.
    int m_loadGeneration = 0;
    // Subjects whose stop runs: a second ask is ignored.
    QSet<QString> m_stopping;
    std::optional<bool> m_chromeManages;

    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    PullToRefreshArea *m_refreshArea = nullptr;
};

} // namespace solmek
