#include "utils/store_key_texts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace solmek {

namespace {

const QString &beginWords()
{
    static const QString words = QStringLiteral("BEGIN PRIVATE KEY");
    return words;
}

const QString &endWords()
{
    static const QString words = QStringLiteral("END PRIVATE KEY");
    return words;
}

QString markerLine(const QString &words)
{
    const QString dashes(5, QLatin1Char('-'));
    return dashes + words + dashes;
}

} // namespace

QString pkcs8BeginLine() { return markerLine(beginWords()); }

QString pkcs8EndLine() { return markerLine(endWords()); }

bool hasPkcs8BeginLine(const QString &text)
{
    static const QString begin = pkcs8BeginLine();
    return text.contains(begin);
}

bool isPkcs8PrivateKey(const QString &text)
{
    static const QString end = pkcs8EndLine();
    return hasPkcs8BeginLine(text) && text.contains(end);
}

std::optional<QString> serviceAccountEmail(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject key = document.object();
    if (key.value(QStringLiteral("type")) != QJsonValue(QStringLiteral("service_account")))
        return std::nullopt;
    const QJsonValue email = key.value(QStringLiteral("client_email"));
    if (!email.isString() || email.toString().isEmpty())
        return std::nullopt;
    const QJsonValue privateKey = key.value(QStringLiteral("private_key"));
    if (!privateKey.isString() || !privateKey.toString().contains(beginWords()))
        return std::nullopt;
    return email.toString();
}

bool isAndroidPackageName(const QString &text)
{
    // Anchored at the very end: "$" alone would let a final line break through.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([a-z][a-z0-9_]*(\.[a-z0-9_]+)+)")));
    return pattern.match(text).hasMatch();
}

} // namespace solmek
