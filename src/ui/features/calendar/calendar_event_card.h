#pragma once

#include "models/tracked_event.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;

namespace solmek {

class CleanContainer;

// One of the card's "Generate" actions: a small framed icon.
class CalendarGenerateButton : public QAbstractButton {
    Q_OBJECT
public:
    CalendarGenerateButton(QString icon, QString action, QWidget *parent = nullptr);

    QString action() const { return m_action; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_icon;
    QString m_action;
    bool m_hover = false;
};

// The card of one event: the type's tile, the title and description, the type and time chips,
// and the "Generate" strip whose four actions open the voice conversation.
class CalendarEventCard : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using GenerateAction = std::function<void(const TrackedEvent &, const QString &action)>;

    CalendarEventCard(TrackedEvent event, Clock clock, GenerateAction onGenerate, QWidget *parent = nullptr);

    const TrackedEvent &event() const { return m_event; }
    QString timeDisplay() const;
    QLabel *titleLabel() const { return m_title; }
    QLabel *timeChipLabel() const { return m_timeText; }
    QList<CalendarGenerateButton *> generateButtons() const { return m_actions; }

    // What the action asks the assistant for ("Tweet", "Facebook Post", "Video", "Poster").
    static QString promptFor(const TrackedEvent &event, const QString &action);

private:
    TrackedEvent m_event;
    Clock m_clock;
    GenerateAction m_onGenerate;
    QLabel *m_title = nullptr;
    QLabel *m_timeText = nullptr;
    QList<CalendarGenerateButton *> m_actions;
};

} // namespace solmek
