#include "services/dio_exception.h"
#include "services/error_translator.h"

#include <QJsonDocument>
#include <QtTest>

#include <stdexcept>

using namespace solmek;

Q_DECLARE_METATYPE(DioExceptionType)
Q_DECLARE_METATYPE(FriendlyErrorCta)

namespace {

const QString kTimeout = QStringLiteral("That took too long to come back. Check your connection and try again.");
const QString kOnMyEnd = QStringLiteral("Something went wrong on my end. Give it another try in a moment.");
const QString kBusy = QStringLiteral("We've hit a busy patch. Give it a moment and try again.");
const QString kDefaultTitle = QStringLiteral("Something went wrong");

// The body as the client decodes it: JSON when it parses, else the text.
QJsonValue decodedBody(const QByteArray &raw)
{
    if (raw.isEmpty())
        return QJsonValue::Null;
    const QJsonDocument document = QJsonDocument::fromJson(raw);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QString::fromUtf8(raw);
}

} // namespace

class ErrorTranslatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

        QTest::newRow("plain with what") << false << K::unknown << 0 << QByteArray() << "your tasks"
                                         << "I had trouble loading your tasks" << kOnMyEnd << C::retry << "";
        QTest::newRow("plain") << false << K::unknown << 0 << QByteArray() << "" << kDefaultTitle << kOnMyEnd << C::retry
                               << "";
        QTest::newRow("connect timeout") << true << K::connectionTimeout << 0 << QByteArray() << "" << kDefaultTitle
                                         << kTimeout << C::retry << "";
        QTest::newRow("send timeout") << true << K::sendTimeout << 0 << QByteArray() << "notes"
                                      << "I had trouble loading notes" << kTimeout << C::retry << "";
        QTest::newRow("receive timeout, body ignored")
            << true << K::receiveTimeout << 401 << QByteArray(R"({"message":"x"})") << "" << kDefaultTitle << kTimeout
            << C::retry << "";
        QTest::newRow("certificate") << true << K::badCertificate << 0 << QByteArray() << "" << kDefaultTitle
                                     << "I couldn't make a safe connection just now. Try again in a moment." << C::retry
                                     << "";
        QTest::newRow("cancelled") << true << K::cancel << 0 << QByteArray() << "" << kDefaultTitle
                                   << "That got cancelled before it finished. Try again when you are ready." << C::retry
                                   << "";
        QTest::newRow("connection error")
            << true << K::connectionError << 0 << QByteArray() << "" << kDefaultTitle
            << "I couldn't get through just now. Check your connection and try again in a moment." << C::retry << "";

        QTest::newRow("oauth expired") << true << K::badResponse << 400
                                       << QByteArray(R"({"code":"OAUTH_EXPIRED","provider":"google_business"})") << ""
                                       << "I lost my connection to Google Business"
                                       << "Reconnect Google Business and I'll pick up right where I left off."
                                       << C::reconnect << "google_business";
        QTest::newRow("revoked without provider")
            << true << K::badResponse << 401 << QByteArray(R"({"code":"TOKEN_REVOKED","message":"gone"})") << ""
            << "I lost my connection to that account"
            << "Reconnect that account and I'll pick up right where I left off." << C::reconnect << "";
        QTest::newRow("code and provider trimmed")
            << true << K::badResponse << 403
            << QByteArray(R"({"code":" OAUTH_NOT_FOUND ","provider":"  x-ray_tool "})") << ""
            << "I lost my connection to X Ray Tool" << "Reconnect X Ray Tool and I'll pick up right where I left off."
            << C::reconnect << "x-ray_tool";
        QTest::newRow("token expired keeps case") << true << K::badResponse << 400
                                                  << QByteArray(R"({"code":"TOKEN_EXPIRED","provider":"linkedIn"})")
                                                  << "" << "I lost my connection to LinkedIn"
                                                  << "Reconnect LinkedIn and I'll pick up right where I left off."
                                                  << C::reconnect << "linkedIn";
        QTest::newRow("rate limited, message") << true << K::badResponse << 400
                                               << QByteArray(R"({"code":"RATE_LIMITED","message":"Slow down"})") << ""
                                               << kDefaultTitle << "Slow down" << C::retry << "";
        QTest::newRow("rate limited before 401") << true << K::badResponse << 401
                                                 << QByteArray(R"({"code":"RATE_LIMITED"})") << "" << kDefaultTitle
                                                 << kBusy << C::retry << "";

        QTest::newRow("401 blank message") << true << K::badResponse << 401 << QByteArray(R"({"message":"   "})") << ""
                                           << signIn
                                           << "Your session has timed out. Sign in again to pick up where you left off."
                                           << C::signIn << "";
        QTest::newRow("401 blank message, error text")
            << true << K::badResponse << 401 << QByteArray(R"({"message":" ","error":" Token gone "})") << "" << signIn
            << "Token gone" << C::signIn << "";
        QTest::newRow("401 of an unknown kind") << true << K::unknown << 401 << QByteArray() << "" << signIn
                                                << "Your session has timed out. Sign in again to pick up where you left off."
                                                << C::signIn << "";
        QTest::newRow("403") << true << K::badResponse << 403 << QByteArray("{}") << "files" << noAccess
                             << "This isn't available on your account. If that seems wrong, let the team know."
                             << C::none << "";
        QTest::newRow("403 message") << true << K::badResponse << 403 << QByteArray(R"({"message":"Admins only"})")
                                     << "" << noAccess << "Admins only" << C::none << "";
        QTest::newRow("404 with what") << true << K::badResponse << 404 << QByteArray() << "that note"
                                       << "I had trouble loading that note"
                                       << "I couldn't find that. It may have been moved or removed." << C::none << "";
        QTest::newRow("409 error text") << true << K::badResponse << 409 << QByteArray(R"({"error":"Name taken"})") << ""
                                        << kDefaultTitle << "Name taken" << C::none << "";
        QTest::newRow("409") << true << K::badResponse << 409 << QByteArray() << "" << kDefaultTitle
                             << "That already exists." << C::none << "";
        QTest::newRow("429") << true << K::badResponse << 429 << QByteArray() << "" << kDefaultTitle << kBusy << C::retry
                             << "";
        QTest::newRow("500 hides server message")
            << true << K::badResponse << 500 << QByteArray(R"({"message":"NullPointerException at line 3"})") << ""
            << kDefaultTitle << "Something went wrong on my end. Give it a moment and try again." << C::retry << "";
        QTest::newRow("503") << true << K::badResponse << 503 << QByteArray() << "" << kDefaultTitle
                             << "Something went wrong on my end. Give it a moment and try again." << C::retry << "";
        QTest::newRow("400 message") << true << K::badResponse << 400 << QByteArray(R"({"message":"Title is required"})")
                                     << "" << kDefaultTitle << "Title is required" << C::retry << "";
        QTest::newRow("400 non-text message") << true << K::badResponse << 400 << QByteArray(R"({"message":42})") << ""
                                              << kDefaultTitle << "Something went wrong. Please try again." << C::retry
                                              << "";
        QTest::newRow("no status") << true << K::unknown << 0 << QByteArray() << "" << kDefaultTitle
                                   << "Something went wrong. Please try again." << C::retry << "";
        QTest::newRow("text body") << true << K::badResponse << 404 << QByteArray("message: nope") << "" << kDefaultTitle
                                   << "I couldn't find that. It may have been moved or removed." << C::none << "";
        QTest::newRow("list body") << true << K::badResponse << 400
                                   << QByteArray(R"([{"code":"OAUTH_EXPIRED","message":"x"}])") << "" << kDefaultTitle
                                   << "Something went wrong. Please try again." << C::retry << "";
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
            if (status != 0) {
                response.emplace();
                response->statusCode = status;
                response->data = decodedBody(body);
            }
            const DioException error(kind, DioRequestOptions(), QStringLiteral("failed"), response);
            result = translateError(error, whatArg);
            QCOMPARE(friendlyErrorMessage(std::make_exception_ptr(error)), translateError(error).message);
        } else {
            const std::runtime_error error("boom");
            result = translateError(error, whatArg);
            QCOMPARE(translateError(std::make_exception_ptr(error), whatArg), result);
        }
        QCOMPARE(result.title, title);
        QCOMPARE(result.message, message);
        QCOMPARE(result.cta, cta);
        QCOMPARE(result.provider, provider.isEmpty() ? std::nullopt : std::optional<QString>(provider));
    }

    void titleCase_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("expected");
        QTest::newRow("underscores") << "google_business" << "Google Business";
        QTest::newRow("one word keeps the rest") << "linkedIn" << "LinkedIn";
        QTest::newRow("repeated separators") << "a--b__c" << "A B C";
        QTest::newRow("only separators") << "_-_" << "_-_";
    }
    void titleCase()
    {
        QFETCH(QString, provider);
        QFETCH(QString, expected);
        QCOMPARE(providerTitleCase(provider), expected);
    }

    void unknownThrowableIsGeneric()
    {
        const FriendlyError result = translateError(std::make_exception_ptr(42));
        QCOMPARE(result.message, kOnMyEnd);
        QCOMPARE(result.cta, FriendlyErrorCta::retry);
    }
};

int runErrorTranslatorTest(int argc, char *argv[])
{
    ErrorTranslatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_error_translator.moc"
