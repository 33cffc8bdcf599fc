#pragma once

#include "features/calendar/calendar_event_card.h"
#include "models/screen_snapshot.h"
#include "models/tracked_event.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedLayout;

namespace solmek {

class CalendarSection;
class ScreenContextRegistrar;
class TextActionButton;

// The events the assistant tracks for the user, on a month grid with the chosen day's cards
// below it. It loads once on opening and again on "Retry" or a pull past the top; each load
// makes the section anew, so the selection goes back to today.
class CalendarPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, failed, calendar };
    using SpeechPageFactory = std::function<QWidget *()>;

    static inline const QString failedText = QStringLiteral("Failed to load events");

    explicit CalendarPage(QWidget *parent = nullptr);
    ~CalendarPage() override;

    // The clock behind today, the heading and the time chips (tests, shots).
    void setClock(CalendarEventCard::Clock clock);
    // What "Generate" pushes; the voice conversation page unless replaced (tests).
    void setSpeechPageFactory(SpeechPageFactory factory);

    Shown shown() const;
    const QList<TrackedEvent> &events() const { return m_events; }
    bool isLoading() const { return m_loading; }
    std::optional<QString> error() const { return m_error; }
    CalendarSection *section() const { return m_section; }
    TextActionButton *retryButton() const { return m_retry; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QScrollArea *scrollArea() const { return m_scroll; }

    std::optional<ScreenSnapshot> buildScreenSnapshot() const;
    // Loads the events again (Retry and the pull both run this).
    QCoro::Task<void> loadEvents();

Q_SIGNALS:
    void eventsLoaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QWidget *makeBody();
    void showState();
    void openSpeechPage(const TrackedEvent &event, const QString &action);

    QList<TrackedEvent> m_events;
    bool m_loading = true;
    std::optional<QString> m_error;
    CalendarEventCard::Clock m_clock;
    SpeechPageFactory m_speechFactory;
    QWidget *m_body = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_errorView = nullptr;
    QLabel *m_errorLabel = nullptr;
    TextActionButton *m_retry = nullptr;
    QScrollArea *m_scroll = nullptr;
    CalendarSection *m_section = nullptr;
    ScreenContextRegistrar *m_registration = nullptr;
    int m_pulled = 0;
    quint64 m_loadGeneration = 0;
};

} // namespace solmek
