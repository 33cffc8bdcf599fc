#pragma once

#include "models/message_template.h"
#include "models/ordered_json.h"
#include "services/http/dio_request_options.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The templates of the four channels on "/messaging/templates". Stateless; each page makes its
// own. Bodies go out with their keys in the order the server documents; ids are trimmed and
// sent as one encoded path segment (one that cannot be, such as "" or "..", sends nothing and
// throws std::invalid_argument). Every failure, of the request or of reading the answer, is
// logged with the operation's name and passed on. Requests die with `owner` (nullptr: nothing
// owns them).
class MessageTemplateService {
public:
    static inline const QString basePath = QStringLiteral("/messaging/templates");
    // A voice template's standing details, label and value, in the order they go out.
    using CallerInputs = QList<QPair<QString, QString>>;

    explicit MessageTemplateService(const QObject *owner = nullptr);

    // GET with "channel", "vendor" and "limit" = "all": the objects of data.items in the
    // server's order; any other shape of answer is an empty list.
    QCoro::Task<QList<MessageTemplate>> listTemplates(QString channel, QString vendor);
    QCoro::Task<QList<MessageTemplate>> listWhatsAppTemplates();

    // Creates and updates answer the template the server kept, or none when data is no object.
    QCoro::Task<std::optional<MessageTemplate>> createTemplate(QString category, OrderedJson content, QString language,
                                                               QString templateName, QStringList variables);
    QCoro::Task<std::optional<MessageTemplate>> createEmailTemplate(QString body, QString language, QString subject,
                                                                    QString templateName, QStringList variables);
    // Each id goes into "content" only when given and not empty.
    QCoro::Task<std::optional<MessageTemplate>>
    createSmsTemplate(std::optional<QString> dltTemplateId, QString language, std::optional<QString> principleEntityId,
                      QString templateName, QString text, QStringList variables);
    QCoro::Task<std::optional<MessageTemplate>> createVoiceTemplate(CallerInputs callerInputsDefaults, QString language,
                                                                    QString persona, QStringList questionnaire,
                                                                    QString templateName);

    // Updates never send the name, nor a language beside "content".
    QCoro::Task<std::optional<MessageTemplate>> updateTemplate(QString id, std::optional<QString> category,
                                                               OrderedJson content, QStringList variables);
    QCoro::Task<std::optional<MessageTemplate>> updateEmailTemplate(QString id, QString body, QString subject,
                                                                    QStringList variables);
    // Both ids always go out as given: an empty one clears what the server keeps.
    QCoro::Task<std::optional<MessageTemplate>> updateSmsTemplate(QString id, QString dltTemplateId,
                                                                  QString principleEntityId, QString text,
                                                                  QStringList variables);
    QCoro::Task<std::optional<MessageTemplate>> updateVoiceTemplate(QString id, CallerInputs callerInputsDefaults,
                                                                    QString language, QString persona,
                                                                    QStringList questionnaire);

    // True on {"status": "success"} or {"success": true}; false for any other answer.
    QCoro::Task<bool> deleteTemplate(QString id);
    // POST ".../sync" without a body.
    QCoro::Task<std::optional<TemplateSyncResult>> syncTemplates();

private:
    DioRequestOptions options() const;
    QCoro::Task<std::optional<MessageTemplate>> post(QString operation, OrderedJson body);
    QCoro::Task<std::optional<MessageTemplate>> put(QString operation, QString id, OrderedJson body);

    QPointer<const QObject> m_owner;
    bool m_owned = false;
};

} // namespace solmek
