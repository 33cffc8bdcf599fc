#pragma once

#include "models/sm_account.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace solmek {

// The user's connected social accounts, through the shared DioClient. Stateless. Each request
// dies with the `owner` it is given (nullptr: nothing owns it).
class SMAccountService {
public:
    // GET "/sm-accounts/" + the signed-in user's id (as one encoded segment) with "category"
    // ("SOCIAL" or "WHATSAPP"); the accounts under "data"."accounts", none when that is not a
    // list. Every failure is logged "[SMAccountService] getAccounts error: " and rethrown; one
    // account that does not read fails the whole list.
    static QCoro::Task<QList<SMAccount>> getAccounts(const QObject *owner, QString category);

    // The session's user id, else the signed-in user's, else "".
    static QString currentUserId();
};

} // namespace solmek
