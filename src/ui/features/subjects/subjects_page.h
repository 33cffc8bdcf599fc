#pragma once

#include "models/subject.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace solmek {

class ListPageFrame;
class SubjectRow;
template <typename T>
class ContextualListView;

// "Things I’m watching": the subjects the assistant watches for the user, sorted by name, each
// with its category and aliases; a member who may manage subjects can stop watching one. New
// subjects are asked for in the chat. The page reloads, its rows in view, when the subjects
// counter moves.
class SubjectsPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, list };

    explicit SubjectsPage(QWidget *parent = nullptr);
    ~SubjectsPage() override;

    Shown shown() const;
    const QList<Subject> &subjects() const { return m_model->loadedRows(); }
    ListModel<Subject> *model() const { return m_model; }
    ListPageFrame *frame() const { return m_frame; }
    // The rows built so far, in order.
    QList<SubjectRow *> rows() const;
    bool canManage() const;

    void reload();

private:
    void onModelChanged();
    void onBus();
    void syncChrome();
    QWidget *buildRow(int index);
    void showMenu(SubjectRow *row);
    QCoro::Task<void> stopWatching(Subject subject);
    void summonWatchChat();

    int m_seenTick = 0;
    // Subjects whose details are open, kept across the rows built again.
    QSet<QString> m_expanded;
    // Subjects whose stop runs: a second ask is ignored.
    QSet<QString> m_stopping;
    std::optional<bool> m_chromeManages;
    // Asked once a change of the list, not once a row: the team context is looked up each time.
    bool m_manages = false;

    ListModel<Subject> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    ContextualListView<Subject> *m_context = nullptr;
};

} // namespace solmek
