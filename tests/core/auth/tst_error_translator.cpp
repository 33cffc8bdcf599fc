/*
 * Checks how a failure, either an HTTP client exception or another thrown value, becomes the
 * title, message, cta and provider shown to a person. Each row of the main table describes one
 * failure by its parts; the table test rebuilds the exception from them, passes it to
 * translateError and compares the four fields. The same rows also hold the exception_ptr overload
 * and friendlyErrorMessage to the answer of the typed call. Smaller tests cover provider names and
 * a thrown value that is no exception.
 */
#include "services/http/dio_exception.h"
#include "services/http/error_translator.h"

#include <QJsonDocument>
#include <QtTest>

#include <stdexcept>

using namespace solmek;
using namespace Qt::StringLiterals;

// The macro specialises a Qt template, so both declarations stay at global scope, outside the
// anonymous namespace. They let the enums travel as table cells.
Q_DECLARE_METATYPE(DioExceptionType)
Q_DECLARE_METATYPE(FriendlyErrorCta)

namespace {

const QString kTimeout = QStringLiteral("That took too long to come back. Check your connection and try again.");
// For failures that did not come from HTTP. The 500 and 503 rows expect a different ending, "Give
// it a moment and try again", so this constant does not fit them.
const QString kOnMyEnd = QStringLiteral("Something went wrong on my end. Give it another try in a moment.");
// Shared by a bare 429 and by the RATE_LIMITED code when it comes without a message.
const QString kBusy = QStringLiteral("We've hit a busy patch. Give it a moment and try again.");
// Expected when no "what" is given and neither a connection code nor a 401 or 403 sets a title of
// its own.
const QString kDefaultTitle = QStringLiteral("Something went wrong");

// The body as the client decodes it: JSON when it parses, else the text.
QJsonValue decodedBody(const QByteArray &raw)
{
    // An empty body becomes JSON null, not empty text.
    if (raw.isEmpty())
        return QJsonValue::Null;
    // Text that does not parse gives a null document, which is neither object nor array. "message:
    // nope" therefore reaches the translator as a string.
    const QJsonDocument document = QJsonDocument::fromJson(raw);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QString::fromUtf8(raw);
}

} // namespace

// Qt Test calls each private slot, once per row where a matching _data slot exists. The class
// holds no state, so rows do not depend on their order.
class ErrorTranslatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first five columns build the failure and the last four are the expected result. Cells
    // are matched by position, so a new column needs a cell at the same place in each row.
    void table_data()
    {
        QTest::addColumn<bool>("isHttp");
        QTest::addColumn<DioExceptionType>("kind");
        QTest::addColumn<int>("status"); // 0: no response
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("what"); // empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<FriendlyErrorCta>("cta");
        QTest::addColumn<QString>("provider"); // empty: none

        using K = DioExceptionType;
        using C = FriendlyErrorCta;
        const QString signIn = QStringLiteral("Please sign in again");
        const QString noAccess = QStringLiteral("You don't have access to this");

        QTest::newRow("plain with what") << false << K::unknown << 0 << QByteArray() << u"your tasks"_s
                                         << u"I had trouble loading your tasks"_s << kOnMyEnd << C::retry << u""_s;
        QTest::newRow("plain") << false << K::unknown << 0 << QByteArray() << u""_s << kDefaultTitle << kOnMyEnd
                               << C::retry << u""_s;
        QTest::newRow("connect timeout") << true << K::connectionTimeout << 0 << QByteArray() << u""_s << kDefaultTitle
                                         << kTimeout << C::retry << u""_s;
        QTest::newRow("send timeout") << true << K::sendTimeout << 0 << QByteArray() << u"notes"_s
                                      << u"I had trouble loading notes"_s << kTimeout << C::retry << u""_s;
        // The kind is judged before the status: this timeout carries a 401 and a message, yet
        // gives the timeout text and retry instead of a sign-in.
        QTest::newRow("receive timeout, body ignored")
            << true << K::receiveTimeout << 401 << QByteArray(R"({"message":"x"})") << u""_s << kDefaultTitle
            << kTimeout << C::retry << u""_s;
        QTest::newRow("certificate") << true << K::badCertificate << 0 << QByteArray() << u""_s << kDefaultTitle
                                     << u"I couldn't make a safe connection just now. Try again in a moment."_s
                                     << C::retry << u""_s;
        QTest::newRow("cancelled") << true << K::cancel << 0 << QByteArray() << u""_s << kDefaultTitle
                                   << u"That got cancelled before it finished. Try again when you are ready."_s
                                   << C::retry << u""_s;
        QTest::newRow("connection error")
            << true << K::connectionError << 0 << QByteArray() << u""_s << kDefaultTitle
            << u"I couldn't get through just now. Check your connection and try again in a moment."_s << C::retry
            << u""_s;

        // A connection code outranks the status, since a plain 400 would only offer a retry. The
        // provider comes back as sent, while the texts use its title-cased form.
        QTest::newRow("oauth expired") << true << K::badResponse << 400
                                       << QByteArray(R"({"code":"OAUTH_EXPIRED","provider":"google_business"})")
                                       << u""_s << u"I lost my connection to Google Business"_s
                                       << u"Reconnect Google Business and I'll pick up right where I left off."_s
                                       << C::reconnect << u"google_business"_s;
        // With no provider the texts say "that account". The server's "gone" is not shown, because
        // connection codes have fixed texts.
        QTest::newRow("revoked without provider")
            << true << K::badResponse << 401 << QByteArray(R"({"code":"TOKEN_REVOKED","message":"gone"})") << u""_s
            << u"I lost my connection to that account"_s
            << u"Reconnect that account and I'll pick up right where I left off."_s << C::reconnect << u""_s;
        // Outer blanks are dropped from both values before use. The inner hyphen and underscore
        // survive in the provider field and turn into blanks only in the texts.
        QTest::newRow("code and provider trimmed")
            << true << K::badResponse << 403 << QByteArray(R"({"code":" OAUTH_NOT_FOUND ","provider":"  x-ray_tool "})")
            << u""_s << u"I lost my connection to X Ray Tool"_s
            << u"Reconnect X Ray Tool and I'll pick up right where I left off."_s << C::reconnect << u"x-ray_tool"_s;
        QTest::newRow("token expired keeps case")
            << true << K::badResponse << 400 << QByteArray(R"({"code":"TOKEN_EXPIRED","provider":"linkedIn"})") << u""_s
            << u"I lost my connection to LinkedIn"_s << u"Reconnect LinkedIn and I'll pick up right where I left off."_s
            << C::reconnect << u"linkedIn"_s;
        QTest::newRow("rate limited, message")
            << true << K::badResponse << 400 << QByteArray(R"({"code":"RATE_LIMITED","message":"Slow down"})") << u""_s
            << kDefaultTitle << u"Slow down"_s << C::retry << u""_s;
        // The code is checked ahead of the status; the other way round, this 401 would ask the
        // person to sign in again.
        QTest::newRow("rate limited before 401")
            << true << K::badResponse << 401 << QByteArray(R"({"code":"RATE_LIMITED"})") << u""_s << kDefaultTitle
            << kBusy << C::retry << u""_s;

        // A message made only of blanks counts as missing, so the stock text appears.
        QTest::newRow("401 blank message")
            << true << K::badResponse << 401 << QByteArray(R"({"message":"   "})") << u""_s << signIn
            << u"Your session has timed out. Sign in again to pick up where you left off."_s << C::signIn << u""_s;
        // The text is looked for in "message", then "error", then the stock wording, and is
        // trimmed: " Token gone " becomes "Token gone".
        QTest::newRow("401 blank message, error text")
            << true << K::badResponse << 401 << QByteArray(R"({"message":" ","error":" Token gone "})") << u""_s
            << signIn << u"Token gone"_s << C::signIn << u""_s;
        // The status decides even when the kind is not badResponse. The same kind with status 0
        // gets the generic text in "no status".
        QTest::newRow("401 of an unknown kind")
            << true << K::unknown << 401 << QByteArray() << u""_s << signIn
            << u"Your session has timed out. Sign in again to pick up where you left off."_s << C::signIn << u""_s;
        // The 403 title wins over "what", so "files" appears nowhere in the result.
        QTest::newRow("403") << true << K::badResponse << 403 << QByteArray("{}") << u"files"_s << noAccess
                             << u"This isn't available on your account. If that seems wrong, let the team know."_s
                             << C::none << u""_s;
        QTest::newRow("403 message") << true << K::badResponse << 403 << QByteArray(R"({"message":"Admins only"})")
                                     << u""_s << noAccess << u"Admins only"_s << C::none << u""_s;
        // A 404 has no title of its own, so here "what" does shape it.
        QTest::newRow("404 with what") << true << K::badResponse << 404 << QByteArray() << u"that note"_s
                                       << u"I had trouble loading that note"_s
                                       << u"I couldn't find that. It may have been moved or removed."_s << C::none
                                       << u""_s;
        QTest::newRow("409 error text") << true << K::badResponse << 409 << QByteArray(R"({"error":"Name taken"})")
                                        << u""_s << kDefaultTitle << u"Name taken"_s << C::none << u""_s;
        QTest::newRow("409") << true << K::badResponse << 409 << QByteArray() << u""_s << kDefaultTitle
                             << u"That already exists."_s << C::none << u""_s;
        QTest::newRow("429") << true << K::badResponse << 429 << QByteArray() << u""_s << kDefaultTitle << kBusy
                             << C::retry << u""_s;
        // Server text is shown in the 400, 401, 403 and 409 rows but dropped here, so internal
        // detail such as an exception name does not reach the person.
        QTest::newRow("500 hides server message")
            << true << K::badResponse << 500 << QByteArray(R"({"message":"NullPointerException at line 3"})") << u""_s
            << kDefaultTitle << u"Something went wrong on my end. Give it a moment and try again."_s << C::retry
            << u""_s;
        QTest::newRow("503") << true << K::badResponse << 503 << QByteArray() << u""_s << kDefaultTitle
                             << u"Something went wrong on my end. Give it a moment and try again."_s << C::retry
                             << u""_s;
        QTest::newRow("400 message") << true << K::badResponse << 400
                                     << QByteArray(R"({"message":"Title is required"})") << u""_s << kDefaultTitle
                                     << u"Title is required"_s << C::retry << u""_s;
        // The number 42 is not turned into text; it counts as no message.
        QTest::newRow("400 non-text message")
            << true << K::badResponse << 400 << QByteArray(R"({"message":42})") << u""_s << kDefaultTitle
            << u"Something went wrong. Please try again."_s << C::retry << u""_s;
        QTest::newRow("no status") << true << K::unknown << 0 << QByteArray() << u""_s << kDefaultTitle
                                   << u"Something went wrong. Please try again."_s << C::retry << u""_s;
        QTest::newRow("text body") << true << K::badResponse << 404 << QByteArray("message: nope") << u""_s
                                   << kDefaultTitle << u"I couldn't find that. It may have been moved or removed."_s
                                   << C::none << u""_s;
        // Lists are not searched: a connection code inside the first element does not lead to
        // reconnect.
        QTest::newRow("list body") << true << K::badResponse << 400
                                   << QByteArray(R"([{"code":"OAUTH_EXPIRED","message":"x"}])") << u""_s
                                   << kDefaultTitle << u"Something went wrong. Please try again."_s << C::retry
                                   << u""_s;
    }
    void table()
    {
        QFETCH(bool, isHttp);
        QFETCH(DioExceptionType, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, what);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(FriendlyErrorCta, cta);
        QFETCH(QString, provider);

        const std::optional<QString> whatArg = what.isEmpty() ? std::nullopt : std::optional<QString>(what);
        FriendlyError result;
        if (isHttp) {
            std::optional<DioResponse> response;
            // Status 0 leaves the response as nullopt, which differs from a response with an empty
            // body.
            if (status != 0) {
                response.emplace();
                response->statusCode = status;
                response->data = decodedBody(body);
            }
            const DioException error(kind, DioRequestOptions(), QStringLiteral("failed"), response);
            result = translateError(error, whatArg);
            // No "what" is passed here, so the reference is a second translation without it; only
            // the message is compared.
            QCOMPARE(friendlyErrorMessage(std::make_exception_ptr(error)), translateError(error).message);
        } else {
            // "boom" appears in no expected text, so the exception's own wording must stay hidden.
            const std::runtime_error error("boom");
            result = translateError(error, whatArg);
            // Compares the whole result, so both overloads must agree on each field that the
            // equality of FriendlyError covers.
            QCOMPARE(translateError(std::make_exception_ptr(error), whatArg), result);
        }
        QCOMPARE(result.title, title);
        QCOMPARE(result.message, message);
        QCOMPARE(result.cta, cta);
        QCOMPARE(result.provider, provider.isEmpty() ? std::nullopt : std::optional<QString>(provider));
    }

    // Names are split at hyphens and underscores, the first letter of each word is raised and the
    // words are joined by single blanks. Doubled separators leave no gap: "a--b__c" gives "A B C".
    void titleCase_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("expected");
        QTest::newRow("underscores") << u"google_business"_s << u"Google Business"_s;
        QTest::newRow("one word keeps the rest") << u"linkedIn"_s << u"LinkedIn"_s;
        QTest::newRow("repeated separators") << u"a--b__c"_s << u"A B C"_s;
        // No word is left after the split, so the input comes back unchanged instead of as an
        // empty name.
        QTest::newRow("only separators") << u"_-_"_s << u"_-_"_s;
    }
    void titleCase()
    {
        QFETCH(QString, provider);
        QFETCH(QString, expected);
        QCOMPARE(providerTitleCase(provider), expected);
    }

    // An int is not a std::exception, so a handler for that type cannot match it. The generic text
    // must come out all the same.
    void unknownThrowableIsGeneric()
    {
        const FriendlyError result = translateError(std::make_exception_ptr(42));
        QCOMPARE(result.message, kOnMyEnd);
        QCOMPARE(result.cta, FriendlyErrorCta::retry);
    }
};

// qExec returns non-zero when a test fails, which main carries into the exit status.
int runErrorTranslatorTest(int argc, char *argv[])
{
    ErrorTranslatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_error_translator.moc"
