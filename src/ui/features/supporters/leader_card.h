#pragma once

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

class ElidedText;
class KitButton;
class PollClock;

// One leader the user supports: the picture (or the initial), the name and e-mail, the
// introduction, how long the support has run, and "Alerts" and "Edit". The rest of the card
// takes no taps.
class LeaderCard : public QWidget {
    Q_OBJECT
public:
    // `clock` tells the time the duration is measured to; it must outlive the card.
    LeaderCard(QJsonObject entry, const PollClock &clock, QWidget *parent = nullptr);

    const QJsonObject &entry() const { return m_entry; }
    QString initial() const;
    ElidedText *durationText() const { return m_duration; }
    ElidedText *introductionText() const { return m_introduction; }
    KitButton *alertsButton() const { return m_alerts; }
    KitButton *editButton() const { return m_edit; }
    // Whether the card shows a picture (else the initial).
    bool showsPicture() const { return m_picture; }

    // "recently", "since today", "for 3 days", "for 1 month", "for 2 years" from the entry's
    // "createdAt" to `nowMs`.
    static QString supportDuration(const QJsonValue &createdAt, qint64 nowMs);
    // The level a server category stands for: I or FULL → FULL, II or REGULAR → REGULAR,
    // SENSITIVE, else REGULAR (any case).
    static QString levelOfCategory(const QString &category);

Q_SIGNALS:
    void editRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QJsonObject m_entry;
    ElidedText *m_duration = nullptr;
    ElidedText *m_introduction = nullptr;
    KitButton *m_alerts = nullptr;
    KitButton *m_edit = nullptr;
    bool m_picture = false;
};

} // namespace solmek
