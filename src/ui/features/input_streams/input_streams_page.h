#pragma once

#include "models/input_stream_row.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QLabel;

namespace solmek {

class ElegantListControls;
class InputStreamCard;
class ListPageFrame;
template <typename T>
class ContextualListView;

// "Sources I'm watching": every source the assistant watches, or those of one provider, with
// its state and cadence; each can be paused, resumed, rescheduled or stopped from its menu. New
// sources are asked for in the chat. A successful change raises the source-adapter counter,
// and the page reloads, its rows in view, when that counter moves.
class InputStreamsPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, empty, list };

    explicit InputStreamsPage(const std::optional<QString> &provider, QWidget *parent = nullptr);
    ~InputStreamsPage() override;

    const std::optional<QString> &provider() const { return m_provider; }
    // The filter as the location gives it: a new one empties the open details and loads again.
    void setProvider(const std::optional<QString> &provider);

    QString title() const;
    Shown shown() const;
    // Every loaded row, whatever the search shows.
    const QList<InputStreamRow> &rows() const { return m_model->loadedRows(); }
    ListModel<InputStreamRow> *model() const { return m_model; }
    ListPageFrame *frame() const { return m_frame; }
    ElegantListControls *controls() const { return m_controls; }
    // The cards built so far, in order.
    QList<InputStreamCard *> cards() const;
    // Null unless a search matches none of the loaded rows.
    QLabel *noMatchLine() const;

    void reload();

private:
    ListModel<InputStreamRow>::Fetch fetchFor() const;
    QWidget *buildCard(int index);
    void onModelChanged();
    void onBus();
    void toggle(const QString &id);
    void showMenu(InputStreamCard *card);
    QCoro::Task<void> run(InputStreamRow row, int action);
    QCoro::Task<void> changeCadence(InputStreamRow row);
    QCoro::Task<void> stop(InputStreamRow row);
    void summonAddStreamChat();

    std::optional<QString> m_provider;
    QSet<QString> m_expanded;
    // The ids whose change runs: their menus stay shut until it ends.
    QSet<QString> m_busy;
    int m_seenTick = 0;
    QString m_query;

    ListModel<InputStreamRow> *m_model = nullptr;
    ListPageFrame *m_frame = nullptr;
    ContextualListView<InputStreamRow> *m_context = nullptr;
    ElegantListControls *m_controls = nullptr;
    QLabel *m_noMatch = nullptr;
};

} // namespace solmek
