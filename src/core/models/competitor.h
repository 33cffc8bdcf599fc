#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace solmek {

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

} // namespace solmek
