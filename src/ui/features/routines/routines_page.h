#pragma once

#include "models/routine.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

class QLabel;

namespace solmek {

class ElegantListControls;
class ListPageFrame;
class PollClock;
class RoutineCard;

// "Scheduled check-ins": the routines the assistant runs on a schedule, each with its state,
// schedule in words and last run; each can be paused, resumed, run once now or removed. New
// ones are asked for in the chat.
class RoutinesPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, list };

    explicit RoutinesPage(QWidget *parent = nullptr);
    // The last runs' ages read `clock`, which outlives the page.
    explicit RoutinesPage(PollClock &clock, QWidget *parent = nullptr);
    ~RoutinesPage() override;

    Shown shown() const;
    // Every loaded routine, whatever the search shows.
    const QList<Routine> &routines() const { return m_model->loadedRows(); }
    ListModel<Routine> *model() const { return m_model; }
    ListPageFrame *frame() const { return m_frame; }
    ElegantListControls *controls() const { return m_controls; }
    QList<RoutineCard *> cards() const;
    // Null unless a search matches none of the loaded routines.
    QLabel *noMatchLine() const;

    void reload();

private:
    QWidget *buildCard(int index);
    void onModelChanged();
    void showMenu(RoutineCard *card);
    QCoro::Task<void> run(Routine routine, int action);

    PollClock &m_clock;
    // The ids whose action runs: their menus stay shut until it ends.
    QSet<QString> m_busy;
    QString m_query;

    ListModel<Routine> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    ElegantListControls *m_controls = nullptr;
    QLabel *m_noMatch = nullptr;
};

} // namespace solmek
