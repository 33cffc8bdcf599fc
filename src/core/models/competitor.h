#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One tracked channel of a competitor person; its id is the key of a removal.
struct CompetitorAccount {
    QString id;
    QString platform; // the wire key ("TWITTER", "LINKEDIN" …), any case
    QString platformHandle;
    std::optional<QString> label;
    std::optional<QString> notes;
    std::optional<QString> displayName;
    std::optional<QString> platformUsername;

    // Absent or mistyped texts read as empty (or none for the optional ones).
    static CompetitorAccount fromJson(const QJsonObject &json);
};

// One tracked account of a competitor person, flattened for lists that show channels one by
// one; a person with two channels gives two rows sharing competitorUserId and name.
struct Competitor {
    QString id; // the tracked account's id
    QString competitorUserId;
    QString platform;
    QString handle;
    QString name;

    // The rows of one person object ("competitorUserId", "name", "accounts"), in account order;
    // absent or mistyped texts read as empty, accounts that are not objects are skipped.
    static QList<Competitor> rowsOfPerson(const QJsonObject &person);
};

// One competitor with every channel tracked for it.
struct CompetitorPerson {
    QString competitorUserId;
    QString name;
    QList<CompetitorAccount> accounts; // in the order received; non-objects skipped

    static CompetitorPerson fromJson(const QJsonObject &json);
    // The accounts' platforms upper-cased, each once, in account order.
    QStringList platforms() const;
    // One flat row per account, in account order.
    QList<Competitor> toFlatRows() const;
};

// One recent public post or mention of a competitor.
struct CompetitorActivityItem {
    std::optional<QString> id;
    QString title;
    QString source;
    QString platform;
    std::optional<QString> sourceUrl;
    QDateTime createdAt; // the epoch's start (local time) when missing or unreadable

    static CompetitorActivityItem fromJson(const QJsonObject &json);
};

// A competitor with its recent activity, read from one object.
struct CompetitorDetail {
    static constexpr int defaultWindowHours = 720;

    CompetitorPerson person;
    QList<CompetitorActivityItem> activity;
    int activityWindowHours = defaultWindowHours; // a fraction is cut: 48.9 reads 48

    static CompetitorDetail fromJson(const QJsonObject &json);
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::CompetitorPerson)
Q_DECLARE_METATYPE(solmek::Competitor)
