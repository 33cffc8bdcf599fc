#include "services/records/message_template_service.h"

#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/json_key_order.h"
#include "utils/link_classifier.h"
#include "utils/text_cut.h"

#include <QDebug>
#include <QJsonArray>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[MessageTemplateService] ");
// A failure's message may carry what the server answered; the log keeps its start only.
constexpr int kLoggedMessage = 300;

void logFailure(const QString &operation, const std::exception &error)
{
    qDebug().noquote() << kTag + operation + QStringLiteral(" failed: ") +
                              cutAtCodePoints(failureMessage(error), kLoggedMessage);
}

QString withId(const char *operation, const QString &id)
{
    return QLatin1String(operation) + QLatin1Char('(') + cutAtCodePoints(id, 64) + QLatin1Char(')');
}

QString templatePath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id.trimmed());
    if (!segment)
        throw std::invalid_argument("no template id that can stand in a path");
    return MessageTemplateService::basePath + QLatin1Char('/') + *segment;
}

DioBody jsonBody(const OrderedJson &body)
{
    return DioBody::bytes(body.toByteArray(), QStringLiteral("application/json"));
}

std::optional<QJsonObject> dataObject(const QJsonValue &body)
{
    if (!body.isObject())
        return std::nullopt;
    const QJsonValue data = body.toObject().value(QStringLiteral("data"));
    if (!data.isObject())
        return std::nullopt;
    return data.toObject();
}

// Where a template's details stand inside it.
const QStringList kCallerInputsPath{QStringLiteral("content"), QStringLiteral("callerInputsDefaults")};

// The template under the answer's "data", its details in the answer's order.
std::optional<MessageTemplate> templateOf(const DioResponse &response)
{
    const std::optional<QJsonObject> data = dataObject(response.data);
    if (!data)
        return std::nullopt;
    MessageTemplate t = MessageTemplate::fromJson(*data);
    t.callerInputsOrder = jsonObjectKeyOrder(response.bytes, QStringList{QStringLiteral("data")} + kCallerInputsPath);
    return t;
}

// A repeated label keeps its first place and takes the later value.
OrderedJson callerInputs(const MessageTemplateService::CallerInputs &defaults)
{
    OrderedJson out = OrderedJson::object();
    for (const auto &[label, value] : defaults)
        out.insert(label, value);
    return out;
}

OrderedJson voiceContent(const MessageTemplateService::CallerInputs &defaults, const QString &language,
                         const QString &persona, const QStringList &questionnaire)
{
    OrderedJson content = OrderedJson::object();
    content.insert(QStringLiteral("persona"), persona)
        .insert(QStringLiteral("questionnaire"), QJsonArray::fromStringList(questionnaire))
        .insert(QStringLiteral("callerInputsDefaults"), callerInputs(defaults))
        .insert(QStringLiteral("language"), language);
    return content;
}

// The head every create body starts with.
OrderedJson createHead(const QString &channel, const QString &vendor, const QString &templateName)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("channel"), channel)
        .insert(QStringLiteral("vendor"), vendor)
        .insert(QStringLiteral("templateName"), templateName.trimmed());
    return body;
}

QJsonArray list(const QStringList &texts) { return QJsonArray::fromStringList(texts); }

} // namespace

MessageTemplateService::MessageTemplateService(const QObject *owner) : m_owner(owner), m_owned(owner != nullptr) {}

DioRequestOptions MessageTemplateService::options() const
{
    DioRequestOptions out;
    // An owner already gone cancels at once.
    if (m_owned)
        out.ownedBy(m_owner.data());
    return out;
}

QCoro::Task<QList<MessageTemplate>> MessageTemplateService::listTemplates(QString channel, QString vendor)
{
    DioRequestOptions query = options();
    query.queryParameters = {{QStringLiteral("channel"), channel},
                             {QStringLiteral("vendor"), vendor},
                             {QStringLiteral("limit"), QStringLiteral("all")}};
    try {
        auto request = DioClient::instance().get(basePath, query);
        const DioResponse response = co_await std::move(request);
        QList<MessageTemplate> out;
        if (const std::optional<QJsonObject> data = dataObject(response.data)) {
            const QJsonArray items = data->value(QStringLiteral("items")).toArray();
            const QList<QStringList> orders = jsonObjectKeyOrdersInList(
                response.bytes, {QStringLiteral("data"), QStringLiteral("items")}, kCallerInputsPath);
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (!items.at(i).isObject())
                    continue;
                MessageTemplate t = MessageTemplate::fromJson(items.at(i).toObject());
                t.callerInputsOrder = orders.value(i);
                out.append(std::move(t));
            }
        }
        co_return out;
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("listTemplates"), e);
        throw;
    }
}

QCoro::Task<QList<MessageTemplate>> MessageTemplateService::listWhatsAppTemplates()
{
    auto request = listTemplates(TemplateChannel::whatsApp, TemplateChannel::whatsAppVendor);
    const QList<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>>
MessageTemplateService::createTemplate(QString category, OrderedJson content, QString language, QString templateName,
                                       QStringList variables)
{
    OrderedJson body = createHead(TemplateChannel::whatsApp, TemplateChannel::whatsAppVendor, templateName);
    body.insert(QStringLiteral("category"), category)
        .insert(QStringLiteral("language"), language)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("variables"), list(variables));
    auto request = post(QStringLiteral("createTemplate"), body);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::createEmailTemplate(QString body, QString language,
                                                                                        QString subject,
                                                                                        QString templateName,
                                                                                        QStringList variables)
{
    OrderedJson content = OrderedJson::object();
    content.insert(QStringLiteral("subject"), subject).insert(QStringLiteral("body"), body);
    OrderedJson json = createHead(TemplateChannel::email, TemplateChannel::emailVendor, templateName);
    json.insert(QStringLiteral("language"), language)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("variables"), list(variables));
    auto request = post(QStringLiteral("createEmailTemplate"), json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>>
MessageTemplateService::createSmsTemplate(std::optional<QString> dltTemplateId, QString language,
                                          std::optional<QString> principleEntityId, QString templateName, QString text,
                                          QStringList variables)
{
    OrderedJson content = OrderedJson::object();
    content.insert(QStringLiteral("text"), text);
    if (dltTemplateId && !dltTemplateId->isEmpty())
        content.insert(QStringLiteral("dltTemplateId"), *dltTemplateId);
    if (principleEntityId && !principleEntityId->isEmpty())
        content.insert(QStringLiteral("principleEntityId"), *principleEntityId);
    OrderedJson json = createHead(TemplateChannel::sms, TemplateChannel::smsVendor, templateName);
    json.insert(QStringLiteral("language"), language)
        .insert(QStringLiteral("content"), content)
        .insert(QStringLiteral("variables"), list(variables));
    auto request = post(QStringLiteral("createSmsTemplate"), json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>>
MessageTemplateService::createVoiceTemplate(CallerInputs callerInputsDefaults, QString language, QString persona,
                                            QStringList questionnaire, QString templateName)
{
    OrderedJson json = createHead(TemplateChannel::voice, TemplateChannel::voiceVendor, templateName);
    json.insert(QStringLiteral("language"), language)
        .insert(QStringLiteral("content"), voiceContent(callerInputsDefaults, language, persona, questionnaire))
        .insert(QStringLiteral("variables"), QJsonArray());
    auto request = post(QStringLiteral("createVoiceTemplate"), json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::updateTemplate(QString id,
                                                                                   std::optional<QString> category,
                                                                                   OrderedJson content,
                                                                                   QStringList variables)
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("content"), content).insert(QStringLiteral("variables"), list(variables));
    if (category)
        json.insert(QStringLiteral("category"), *category);
    auto request = put(withId("updateTemplate", id), id, json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>>
MessageTemplateService::updateEmailTemplate(QString id, QString body, QString subject, QStringList variables)
{
    OrderedJson content = OrderedJson::object();
    content.insert(QStringLiteral("subject"), subject).insert(QStringLiteral("body"), body);
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("content"), content).insert(QStringLiteral("variables"), list(variables));
    auto request = put(withId("updateEmailTemplate", id), id, json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::updateSmsTemplate(QString id, QString dltTemplateId,
                                                                                      QString principleEntityId,
                                                                                      QString text,
                                                                                      QStringList variables)
{
    OrderedJson content = OrderedJson::object();
    content.insert(QStringLiteral("text"), text)
        .insert(QStringLiteral("dltTemplateId"), dltTemplateId)
        .insert(QStringLiteral("principleEntityId"), principleEntityId);
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("content"), content).insert(QStringLiteral("variables"), list(variables));
    auto request = put(withId("updateSmsTemplate", id), id, json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<std::optional<MessageTemplate>>
MessageTemplateService::updateVoiceTemplate(QString id, CallerInputs callerInputsDefaults, QString language,
                                            QString persona, QStringList questionnaire)
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("content"), voiceContent(callerInputsDefaults, language, persona, questionnaire))
        .insert(QStringLiteral("variables"), QJsonArray());
    auto request = put(withId("updateVoiceTemplate", id), id, json);
    const std::optional<MessageTemplate> out = co_await std::move(request);
    co_return out;
}

QCoro::Task<bool> MessageTemplateService::deleteTemplate(QString id)
{
    const QString operation = withId("deleteTemplate", id);
    try {
        const QString path = templatePath(id);
        auto request = DioClient::instance().del(path, {}, options());
        const DioResponse response = co_await std::move(request);
        if (!response.data.isObject())
            co_return false;
        const QJsonObject body = response.data.toObject();
        co_return body.value(QStringLiteral("status")) == QJsonValue(QStringLiteral("success")) ||
            body.value(QStringLiteral("success")) == QJsonValue(true);
    } catch (const std::exception &e) {
        logFailure(operation, e);
        throw;
    }
}

QCoro::Task<std::optional<TemplateSyncResult>> MessageTemplateService::syncTemplates()
{
    try {
        // The page says a failed manual sync itself, and the automatic one fails silently.
        DioRequestOptions quiet = options();
        quiet.failureShownByView();
        auto request = DioClient::instance().post(basePath + QStringLiteral("/sync"), {}, std::move(quiet));
        const DioResponse response = co_await std::move(request);
        std::optional<TemplateSyncResult> out;
        if (const std::optional<QJsonObject> data = dataObject(response.data))
            out = TemplateSyncResult::fromJson(*data);
        co_return out;
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("syncTemplates"), e);
        throw;
    }
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::post(QString operation, OrderedJson body)
{
    try {
        auto request = DioClient::instance().post(basePath, jsonBody(body), options());
        const DioResponse response = co_await std::move(request);
        const std::optional<MessageTemplate> out = templateOf(response);
        co_return out;
    } catch (const std::exception &e) {
        logFailure(operation, e);
        throw;
    }
}

QCoro::Task<std::optional<MessageTemplate>> MessageTemplateService::put(QString operation, QString id, OrderedJson body)
{
    try {
        const QString path = templatePath(id);
        auto request = DioClient::instance().put(path, jsonBody(body), options());
        const DioResponse response = co_await std::move(request);
        const std::optional<MessageTemplate> out = templateOf(response);
        co_return out;
    } catch (const std::exception &e) {
        logFailure(operation, e);
        throw;
    }
}

} // namespace solmek
