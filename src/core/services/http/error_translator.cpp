/*
 * Turns a caught exception into the title, sentence and button the user gets. translateError
 * settles transport failures by their type and leaves bad responses and unknown ones to
 * fromResponse, which looks at the code in the body before the HTTP status. The exception_ptr
 * overload rethrows its exception to reach the same path, and the message helpers at the end pick
 * their text from the result. Nothing is remembered between calls, so the order of calls does not
 * matter.
 */
#include "services/http/error_translator.h"

#include "services/http/dio_exception.h"

#include <QJsonObject>
#include <QStringList>

namespace solmek {

namespace {

const QString kGenericOnMyEnd = QStringLiteral("Something went wrong on my end. Give it another try in a moment.");
const QString kBusy = QStringLiteral("We've hit a busy patch. Give it a moment and try again.");

QString defaultTitle(const std::optional<QString> &what)
{
    return what ? QStringLiteral("I had trouble loading ") + *what : QStringLiteral("Something went wrong");
}

// A text of the body, only when it is text and not blank; trimmed.
std::optional<QString> bodyText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// The first match returns, so order decides: a 401 whose body carries TOKEN_EXPIRED offers
// reconnect, not sign-in.
FriendlyError fromResponse(const DioException &error, const std::optional<QString> &what)
{
    const QString title = defaultTitle(what);
    const QJsonValue rawBody = error.body();
    // A body that is not an object becomes an empty one, so the lookups below find nothing and the
    // fixed texts apply.
    const QJsonObject body = rawBody.isObject() ? rawBody.toObject() : QJsonObject();
    const std::optional<QString> code = bodyText(body, QStringLiteral("code"));
    const std::optional<QString> provider = bodyText(body, QStringLiteral("provider"));
    std::optional<QString> serverMessage = bodyText(body, QStringLiteral("message"));
    // A blank "message" counts as absent: with "message" of two spaces and "error" of "Too big",
    // the user reads "Too big".
    if (!serverMessage)
        serverMessage = bodyText(body, QStringLiteral("error"));
    const auto orElse = [&](const QString &fallback) { return serverMessage.value_or(fallback); };

    static const QStringList reconnectCodes = {QStringLiteral("OAUTH_EXPIRED"), QStringLiteral("OAUTH_NOT_FOUND"),
                                               QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("TOKEN_REVOKED")};
    // The match is case-sensitive. The title-cased name is only for the sentences; the result
    // carries the provider key as the body gave it, trimmed.
    if (code && reconnectCodes.contains(*code)) {
        const QString name = provider ? providerTitleCase(*provider) : QStringLiteral("that account");
        return {QStringLiteral("I lost my connection to ") + name,
                QStringLiteral("Reconnect ") + name + QStringLiteral(" and I'll pick up right where I left off."),
                FriendlyErrorCta::reconnect, provider};
    }
    // An empty optional never equals a string, so a missing code needs no check of its own.
    if (code == QStringLiteral("RATE_LIMITED"))
        return {title, orElse(kBusy), FriendlyErrorCta::retry, std::nullopt};

    // A missing status becomes 0, which matches none of the branches and ends at the last return.
    const int status = error.statusCode().value_or(0);
    if (status == 401)
        return {QStringLiteral("Please sign in again"),
                orElse(QStringLiteral("Your session has timed out. Sign in again to pick up where you left off.")),
                FriendlyErrorCta::signIn, std::nullopt};
    if (status == 403)
        return {QStringLiteral("You don't have access to this"),
                orElse(QStringLiteral("This isn't available on your account. If that seems wrong, let the team know.")),
                FriendlyErrorCta::none, std::nullopt};
    if (status == 404)
        return {title, orElse(QStringLiteral("I couldn't find that. It may have been moved or removed.")),
                FriendlyErrorCta::none, std::nullopt};
    if (status == 409)
        return {title, orElse(QStringLiteral("That already exists.")), FriendlyErrorCta::none, std::nullopt};
    if (status == 429)
        return {title, orElse(kBusy), FriendlyErrorCta::retry, std::nullopt};
    // Here the server's message is passed over on purpose of the fixed sentence: a 503 saying "db
    // down" does not show those words.
    if (status >= 500)
        return {title, QStringLiteral("Something went wrong on my end. Give it a moment and try again."),
                FriendlyErrorCta::retry, std::nullopt};
    return {title, orElse(QStringLiteral("Something went wrong. Please try again.")), FriendlyErrorCta::retry,
            std::nullopt};
}

} // namespace

QString providerTitleCase(const QString &provider)
{
    QString spaced = provider;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    spaced = spaced.trimmed();
    // A key made only of separators, such as "__", comes back unchanged instead of as an empty
    // name.
    if (spaced.isEmpty())
        return provider;
    // Skipping empty parts guarantees that each word has a first letter, which the loop relies on:
    // "a--b" becomes "a", "b", then "A B".
    QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words)
        word[0] = word[0].toUpper();
    return words.join(QLatin1Char(' '));
}

FriendlyError translateError(const std::exception &error, const std::optional<QString> &what)
{
    // The pointer form of the cast gives null for other exceptions, where the reference form would
    // throw.
    const auto *dio = dynamic_cast<const DioException *>(&error);
    if (!dio)
        return {defaultTitle(what), kGenericOnMyEnd, FriendlyErrorCta::retry, std::nullopt};

    const QString title = defaultTitle(what);
    switch (dio->type()) {
    case DioExceptionType::connectionTimeout:
    case DioExceptionType::sendTimeout:
    case DioExceptionType::receiveTimeout:
        return {title, QStringLiteral("That took too long to come back. Check your connection and try again."),
                FriendlyErrorCta::retry, std::nullopt};
    case DioExceptionType::badCertificate:
        return {title, QStringLiteral("I couldn't make a safe connection just now. Try again in a moment."),
                FriendlyErrorCta::retry, std::nullopt};
    case DioExceptionType::cancel:
        return {title, QStringLiteral("That got cancelled before it finished. Try again when you are ready."),
                FriendlyErrorCta::retry, std::nullopt};
    case DioExceptionType::connectionError:
        return {title,
                QStringLiteral("I couldn't get through just now. Check your connection and try again in a moment."),
                FriendlyErrorCta::retry, std::nullopt};
    // These leave the switch so that the body and status, where present, choose the words.
    case DioExceptionType::badResponse:
    case DioExceptionType::unknown: break;
    }
    return fromResponse(*dio, what);
}

FriendlyError translateError(std::exception_ptr error, const std::optional<QString> &what)
{
    try {
        // Rethrowing a null pointer is undefined behaviour, so null skips it and gets the generic
        // answer, as does a thrown value that is no std::exception.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        // Caught by reference, the exception keeps its real type, which the cast in the other
        // overload depends on.
        return translateError(e, what);
    } catch (...) {
    }
    return {defaultTitle(what), kGenericOnMyEnd, FriendlyErrorCta::retry, std::nullopt};
}

QString friendlyErrorMessage(const std::exception &error) { return translateError(error).message; }
QString friendlyErrorMessage(std::exception_ptr error) { return translateError(error).message; }

QString failureTextForView(const std::exception &error)
{
    if (dynamic_cast<const DioException *>(&error))
        return friendlyErrorMessage(error);
    return QString::fromUtf8(error.what());
}

} // namespace solmek
