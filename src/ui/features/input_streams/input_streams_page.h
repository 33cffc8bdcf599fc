#pragma once

#include "models/input_stream_row.h"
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
class InputStreamCard;
class PullToRefreshArea;

// "Sources I'm watching": every source the assistant watches, or those of one provider, with
// its state and cadence; each can be paused, resumed, rescheduled or stopped from its menu. New
// sources are asked for in the chat. A successful change raises the source-adapter counter,
// and the page reloads when that counter moves.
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
    const QList<InputStreamRow> &rows() const { return m_rows; }
    QList<InputStreamRow> displayedRows() const;
    const std::optional<QString> &error() const { return m_error; }
    ElegantListControls *controls() const { return m_controls; }
    // The cards built so far, in order.
    QList<InputStreamCard *> cards() const;
    QLabel *noMatchLine() const { return m_noMatch; }
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }

    void reload();

private:
    QCoro::Task<void> load();
    void onBus();
    void rebuildContent();
    QWidget *buildList();
    void showMenu(InputStreamCard *card);
    void toggle(const QString &id);
    QCoro::Task<void> run(InputStreamRow row, int action);
    QCoro::Task<void> changeCadence(InputStreamRow row);
    QCoro::Task<void> stop(InputStreamRow row);
    void finishChange(bool done, const QString &success, const QString &failure);
    void summonAddStreamChat();

    std::optional<QString> m_provider;
    QList<InputStreamRow> m_rows;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_expanded;
    // The ids whose change runs: their menus stay shut until it ends.
    QSet<QString> m_busy;
    int m_seenTick = 0;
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
    PullToRefreshArea *m_refreshArea = nullptr;
};

} // namespace solmek
