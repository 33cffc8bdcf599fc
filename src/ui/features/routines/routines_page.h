#pragma once

#include "models/routine.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class ElegantListControls;
class PollClock;
class PullToRefreshArea;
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
    const QList<Routine> &routines() const { return m_routines; }
    QList<Routine> displayedRoutines() const;
    const std::optional<QString> &error() const { return m_error; }
    ElegantListControls *controls() const { return m_controls; }
    QList<RoutineCard *> cards() const;
    QLabel *noMatchLine() const { return m_noMatch; }

    void reload();

private:
    QCoro::Task<void> load();
    void rebuildContent();
    QWidget *buildList();
    void showMenu(RoutineCard *card);
    QCoro::Task<void> run(Routine routine, int action);

    PollClock &m_clock;
    QList<Routine> m_routines;
    bool m_loading = true;
    std::optional<QString> m_error;
    // The ids whose action runs: their menus stay shut until it ends.
    QSet<QString> m_busy;
    // Only the latest load shows: an older one that answers later is dropped.
    int m_loadGeneration = 0;
    QString m_query;

    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    ElegantListControls *m_controls = nullptr;
    QWidget *m_slot = nullptr;
    QVBoxLayout *m_slotLayout = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_noMatch = nullptr;
};

} // namespace solmek
