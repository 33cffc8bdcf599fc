/*
 * Turns request and answer data into text fit for logging by masking the values of fields whose
 * names are on a deny-list. Text is tried as JSON, then as a form, then as free text, and JSON
 * strings go back through the same steps, so data packed inside data is reached too. URLs use a
 * wider list of names. A second route collects the secret values of a request body, so that they
 * can be masked by value in some other text that repeats them.
 */
#include "services/logging/log_redactor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrlQuery>

namespace solmek {

namespace {

const QStringList &secretFragments()
{
    // Matched anywhere in a lower-cased name, so "accessToken" is caught, and so is "keyboard"
    // because it contains "key". Entries must be lower case or they would never match.
    static const QStringList fragments{QStringLiteral("password"), QStringLiteral("token"), QStringLiteral("secret"),
                                       QStringLiteral("key")};
    return fragments;
}

const QStringList &secretNames()
{
    // Exact names only: what the user or the assistant wrote about a pending action, or the
    // user's words for a plan row, which are theirs and no business of a log; "reasoning" and
    // the like stay readable.
    static const QStringList names{
        QStringLiteral("otp"), QStringLiteral("reason"), QStringLiteral("rejectionreason"), QStringLiteral("drafttext"),
        QStringLiteral("prompt"), QStringLiteral("guidance"), QStringLiteral("note"), QStringLiteral("instruction"),
        // What the user wrote about themselves during onboarding: the free text, the
        // identity context, the introduction and the business's name and website.
        QStringLiteral("freetext"), QStringLiteral("context"), QStringLiteral("introduction"),
        QStringLiteral("businessname"), QStringLiteral("businesswebsite"),
        // Invitees' addresses as sent and as saved, and the failed sends.
        QStringLiteral("invites"), QStringLiteral("teaminvites"), QStringLiteral("failures"),
        // The user's answers to the onboarding interview, as typed and as pasted.
        QStringLiteral("answer"), QStringLiteral("rawcontent")};
    // Names are compared after lower-casing, so an entry for "rejectionReason" has to be written
    // "rejectionreason".
    return names;
}

// Only for URLs: one-time codes and signatures of signed download addresses.
const QStringList &secretQueryFragments()
{
    static const QStringList fragments{QStringLiteral("signature"), QStringLiteral("credential")};
    return fragments;
}

const QStringList &secretQueryNames()
{
    // Whole names, because as fragments they would hit too much: "state" is masked while
    // "statement" stays readable.
    static const QStringList names{QStringLiteral("code"), QStringLiteral("state"), QStringLiteral("sig"),
                                   QStringLiteral("policy"), QStringLiteral("googleaccessid")};
    return names;
}

bool containsAny(const QString &lower, const QStringList &fragments)
{
    // Does not change case itself; the caller passes a lower-cased name.
    for (const QString &f : fragments) {
        if (lower.contains(f))
            return true;
    }
    return false;
}

QString jsonText(const QJsonValue &value)
{
    // Objects and arrays become compact JSON, but a bare string comes out without quotes, so the
    // result is meant for reading and need not parse as JSON.
    switch (value.type()) {
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers are printed as integers, since the default double format keeps six digits:
        // 1234567 would read "1.23457e+06".
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined: return QStringLiteral("null");
    }
    return {};
}

// What the patterns' \\s matches: the ASCII blanks only.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    // The range from tab to carriage return covers the code units 9 to 13.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// "a=1&password=x" and nothing else: items of a name (no '=') and a value, neither blank nor
// empty of name. A plain scan: a request path is checked on every call, and a pattern would
// load the regular-expression engine into the start.
bool looksLikeForm(const QString &text)
{
    if (text.isEmpty())
        return false;
    qsizetype itemStart = 0;
    qsizetype equals = -1;
    // Runs one step past the end so that the last item is closed just as '&' closes the others.
    // The size test comes first and keeps text[i] from being read there.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'&') {
            // Covers both bad items: without '=' `equals` is -1, and with an empty name it equals
            // `itemStart`. In "a=1&b" the second item starts at 4 with `equals` at -1, so the text
            // is no form; a trailing '&' fails the same way.
            if (equals <= itemStart)
                return false;
            itemStart = i + 1;
            equals = -1;
            continue;
        }
        if (isBlank(text[i]))
            return false;
        // Only the first '=' separates name and value, so "a=b=c" is one item named "a".
        if (text[i] == u'=' && equals < 0)
            equals = i;
    }
    return true;
}

QString redactEncodedPairs(const QString &encoded)
{
    QStringList items = encoded.split(QLatin1Char('&'));
    for (QString &item : items) {
        // The name is judged decoded but written back as it came: "pass%77ord=x" decodes to
        // "password" and becomes "pass%77ord=***". Items without '=' and those not secret keep
        // their exact spelling.
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        const QString rawName = eq < 0 ? item : item.left(eq);
        const QString name =
            QUrl::fromPercentEncoding(QString(rawName).replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
        if (eq >= 0 && LogRedactor::isSecretQueryParameter(name))
            item = rawName + QLatin1Char('=') + LogRedactor::mask();
    }
    return items.join(QLatin1Char('&'));
}

QString redactFreeText(const QString &text)
{
    // name: value, name=value, "name": "value", 'name': 'value'
    static const QRegularExpression pair(
        QStringLiteral("((?:\"|')?(?:[A-Za-z0-9_\\-]*(?:password|token|secret|key|otp)[A-Za-z0-9_\\-]*|"
                       "(?<![A-Za-z0-9_\\-])(?:reason|rejectionReason|draftText|prompt|guidance|note|freeText|context|"
                       "introduction|answer|rawContent))(?:\"|')?\\s*[:=]\\s*)"
                       "(\"[^\"]*\"|'[^']*'|[^\\s,&;}\\]]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // The first group holds the name and separator and is put back, so "password: abc, user=bob"
    // becomes "password: ***, user=bob". An unquoted value ends at a blank, comma, '&', ';', '}'
    // or ']'; a quoted one is replaced together with its quotes.
    QString out = text;
    out.replace(pair, QStringLiteral("\\1") + LogRedactor::mask());
    // A bearer token written in the open.
    static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)[A-Za-z0-9\\-._~+/]+=*"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Needed besides the pairs, because "Authorization" is no listed name: "Authorization: Bearer
    // abc" becomes "Authorization: Bearer ***".
    out.replace(bearer, QStringLiteral("\\1") + LogRedactor::mask());
    return out;
}

} // namespace

bool LogRedactor::isSecretField(const QString &name)
{
    const QString lower = name.toLower();
    return secretNames().contains(lower) || containsAny(lower, secretFragments());
}

bool LogRedactor::isSecretQueryParameter(const QString &name)
{
    // Every secret field name is also a secret query name; the reverse does not hold.
    if (isSecretField(name))
        return true;
    const QString lower = name.toLower();
    return secretQueryNames().contains(lower) || containsAny(lower, secretQueryFragments());
}

QJsonValue LogRedactor::redactJson(const QJsonValue &value)
{
    // A secret name masks its whole value, even an object or array, without looking inside. Other
    // values are descended into, and the members found there are judged by their own names.
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), isSecretField(it.key()) ? QJsonValue(mask()) : redactJson(it.value()));
        return out;
    }
    // Elements have no name of their own, so each is judged only by what it contains.
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(redactJson(v));
        return out;
    }
    if (value.isString()) {
        // A string may itself carry JSON or a form.
        const QString s = value.toString();
        const QString redacted = redactText(s);
        // An untouched string returns the original value.
        return redacted == s ? value : QJsonValue(redacted);
    }
    return value;
}

QString LogRedactor::redactText(const QString &text)
{
    // Trimming serves recognition: JSON and form results come from the trimmed text, while free
    // text keeps its outer blanks.
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['))) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
        // JSON is written anew in compact form, so spacing may differ from the input even when
        // nothing was masked. Text that only starts like JSON, such as a body cut short, falls
        // through to the checks below.
        if (error.error == QJsonParseError::NoError) {
            if (doc.isObject())
                return jsonText(redactJson(doc.object()));
            return jsonText(redactJson(doc.array()));
        }
    }
    if (looksLikeForm(trimmed))
        return redactEncodedPairs(trimmed);
    // Without a ':' or '=' after a name and without a bearer token the patterns find nothing.
    if (!text.contains(u':') && !text.contains(u'=') && !text.contains(QLatin1String("bearer"), Qt::CaseInsensitive))
        return text;
    return redactFreeText(text);
}

QString LogRedactor::redactUrl(const QUrl &url)
{
    QUrl copy = url;
    if (!copy.password().isEmpty())
        copy.setPassword(mask());
    // The fragment is dropped entirely, not searched for names.
    copy.setFragment(QString());
    // The query is taken fully encoded so that an encoded '&' or '=' inside a value is not
    // mistaken for a separator when it is split.
    if (copy.hasQuery())
        copy.setQuery(redactEncodedPairs(copy.query(QUrl::FullyEncoded)), QUrl::TolerantMode);
    return copy.toString(QUrl::FullyEncoded);
}

QString LogRedactor::bodyText(const DioBody &body)
{
    // Each kind is shown in its own shape, and a request without a body gives an empty text.
    switch (body.kind()) {
    case DioBody::Kind::none: return {};
    case DioBody::Kind::json: return valueText(body.jsonValue());
    case DioBody::Kind::form: {
        QStringList parts;
        // Names and values are percent-encoded, while the mask goes in plain and stays
        // recognisable.
        for (const auto &f : body.fields())
            parts << QString::fromLatin1(QUrl::toPercentEncoding(f.first)) + QLatin1Char('=') +
                         (isSecretField(f.first) ? mask() : QString::fromLatin1(QUrl::toPercentEncoding(f.second)));
        return parts.join(QLatin1Char('&'));
    }
    case DioBody::Kind::multipart: {
        QJsonObject shown;
        for (const auto &f : body.formData().fields)
            shown.insert(f.first, isSecretField(f.first) ? QJsonValue(mask()) : redactJson(QJsonValue(f.second)));
        for (const auto &file : body.formData().files)
            shown.insert(file.field, QStringLiteral("<file ") + file.fileName + QLatin1Char('>'));
        return QStringLiteral("FormData") + jsonText(shown);
    }
    case DioBody::Kind::text:
    case DioBody::Kind::bytes: {
        auto decoder = QStringDecoder(QStringDecoder::Utf8);
        const QString text = decoder(body.raw());
        // Bytes that are not valid UTF-8, or that contain a NUL, are taken as binary and shown
        // only by size, such as "<1024 bytes>". The error can be asked for only after decoding has
        // run.
        if (decoder.hasError() || text.contains(QChar(0)))
            return QStringLiteral("<") + QString::number(body.raw().size()) + QStringLiteral(" bytes>");
        return redactText(text);
    }
    }
    return {};
}

namespace {

void collectSecrets(const QJsonValue &value, bool secret, QStringList &out)
{
    // `secret` is inherited downwards: in {"token":{"a":"x","b":["y"]}} both "x" and "y" are
    // collected although "a" and "b" are harmless names. Numbers and booleans are left out, as are
    // empty strings.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            collectSecrets(it.value(), secret || LogRedactor::isSecretField(it.key()), out);
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectSecrets(v, secret, out);
    } else if (secret && value.isString() && !value.toString().isEmpty()) {
        out.append(value.toString());
    }
}

} // namespace

QStringList LogRedactor::secretValues(const DioBody &body)
{
    QStringList out;
    switch (body.kind()) {
    case DioBody::Kind::json: collectSecrets(body.jsonValue(), false, out); break;
    case DioBody::Kind::text:
    case DioBody::Kind::bytes: {
        // Content that is not JSON gives a null document, which is neither object nor array, so
        // nothing is collected.
        const QJsonDocument doc = QJsonDocument::fromJson(body.raw());
        if (doc.isObject())
            collectSecrets(doc.object(), false, out);
        else if (doc.isArray())
            collectSecrets(doc.array(), false, out);
        break;
    }
    case DioBody::Kind::form:
        for (const auto &f : body.fields()) {
            if (isSecretField(f.first) && !f.second.isEmpty())
                out.append(f.second);
        }
        break;
    case DioBody::Kind::none:
    case DioBody::Kind::multipart: break;
    }
    return out;
}

QString LogRedactor::valueText(const QJsonValue &value) { return jsonText(redactJson(value)); }

QString LogRedactor::withoutSecret(const QString &text, const QString &secret)
{
    // Replacing an empty text would put the mask around every single character.
    if (secret.isEmpty())
        return text;
    QString out = text;
    out.replace(secret, mask());
    // Catches the secret as it looks inside a URL: "a/b" appears there as "a%2Fb", which the first
    // replacement does not find.
    out.replace(QString::fromLatin1(QUrl::toPercentEncoding(secret)), mask());
    return out;
}

} // namespace solmek
