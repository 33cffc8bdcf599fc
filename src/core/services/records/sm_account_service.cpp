#include "services/records/sm_account_service.h"

#include "models/chat_record_json.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>

#include <stdexcept>

namespace solmek {

QString SMAccountService::currentUserId()
{
    const AuthService &auth = AuthService::instance();
    if (auth.sessionContext() && !auth.sessionContext()->userId.isEmpty())
        return auth.sessionContext()->userId;
    if (auth.currentUser())
        return auth.currentUser()->id;
    return {};
}

QCoro::Task<QList<SMAccount>> SMAccountService::getAccounts(const QObject *owner, QString category)
{
    try {
        // The id goes into the path: encoded, so a "/" or "?" in it cannot reach another route.
        // Without a user the path ends at the slash, as the server expects.
        const QString userId = currentUserId();
        const std::optional<QString> segment = entityIdPathSegment(userId);
        if (!userId.isEmpty() && !segment)
            throw std::invalid_argument("no user id that can stand in a path");
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        options.queryParameters = {{QStringLiteral("category"), category}};
        auto request =
            DioClient::instance().get(QStringLiteral("/sm-accounts/") + segment.value_or(QString()), options);
        const DioResponse response = co_await std::move(request);
        const QJsonValue accounts =
            response.data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("accounts"));
        QList<SMAccount> out;
        if (accounts.isArray()) {
            for (const QJsonValue &value : accounts.toArray())
                out.append(
                    SMAccount::fromJson(chat_json::objectElement(value, QStringLiteral("accounts"), "SMAccount")));
        }
        co_return out;
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[SMAccountService] getAccounts error: ") + failureMessage(e);
        throw;
    }
}

} // namespace solmek
