#pragma once

#include "models/ordered_json.h"
#include "models/wire_enum.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// Where a template stands with the provider; only read, never sent.
enum class MessageTemplateStatus { draft, pendingApproval, approved, rejected, paused, failed };

template <>
struct WireTable<MessageTemplateStatus> {
    static constexpr WireEntry<MessageTemplateStatus> entries[] = {
        {MessageTemplateStatus::draft, "DRAFT"},       {MessageTemplateStatus::pendingApproval, "PENDING_APPROVAL"},
        {MessageTemplateStatus::approved, "APPROVED"}, {MessageTemplateStatus::rejected, "REJECTED"},
        {MessageTemplateStatus::paused, "PAUSED"},     {MessageTemplateStatus::failed, "FAILED"},
    };
};

// The text upper-cased and looked up; anything unknown (or none) is a draft.
MessageTemplateStatus messageTemplateStatusFromWire(const std::optional<QString> &text);

// The channel and vendor pairs the server expects.
namespace TemplateChannel {
inline const QString email = QStringLiteral("EMAIL");
inline const QString emailVendor = QStringLiteral("ses");
inline const QString sms = QStringLiteral("SMS");
inline const QString smsVendor = QStringLiteral("tyro");
inline const QString whatsApp = QStringLiteral("WHATSAPP");
inline const QString whatsAppVendor = QStringLiteral("meta");
inline const QString voice = QStringLiteral("VOICE");
inline const QString voiceVendor = QStringLiteral("bolna");
} // namespace TemplateChannel

// One button of a WhatsApp template.
struct TemplateButton {
    QString type = QStringLiteral("QUICK_REPLY");
    QString text;
    std::optional<QString> url;
    std::optional<QString> phoneNumber; // "phone_number"
    std::optional<QStringList> example;

    // Throws JsonRecordError on a value of the wrong type.
    static TemplateButton fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    bool operator==(const TemplateButton &) const = default;
};

// One part (header, body, footer, buttons) of a WhatsApp template.
struct TemplateComponent {
    QString type; // upper-cased
    std::optional<QString> format;
    std::optional<QString> text;
    std::optional<QList<TemplateButton>> buttons;
    std::optional<QJsonObject> example;

    static TemplateComponent fromJson(const QJsonObject &json);
    OrderedJson toJson() const;

    bool operator==(const TemplateComponent &) const = default;
};

// The parsed content of a WhatsApp template; other channels parse to an empty one.
struct TemplateContent {
    QList<TemplateComponent> components;
    std::optional<QString> metaStatus;

    // An object with "components", or the list of components itself; anything else is empty.
    static TemplateContent fromJson(const QJsonValue &value);
    OrderedJson toJson() const;

    bool operator==(const TemplateContent &) const = default;
};

// What a synchronisation with the WhatsApp platform changed.
struct TemplateSyncResult {
    int updated = 0;
    int imported = 0;
    int removed = 0;
    std::optional<int> examined;
    std::optional<int> skipped;

    // Numbers are truncated; any other type in the five keys throws JsonRecordError.
    static TemplateSyncResult fromJson(const QJsonObject &json);

    // "Up to date", or the counts that moved, e.g. "2 new, 1 updated from WhatsApp".
    QString summaryMessage() const;

    bool operator==(const TemplateSyncResult &) const = default;
};

// A reusable message the backend sends on one channel (e-mail, SMS, WhatsApp, voice). Built
// only from the server's JSON; changes go through MessageTemplateService.
struct MessageTemplate {
    QString id;
    std::optional<QString> channel;
    std::optional<QString> vendor;
    QString templateName;
    std::optional<QString> templateId;
    std::optional<QString> category;
    QString language = QStringLiteral("en");
    MessageTemplateStatus status = MessageTemplateStatus::draft;
    TemplateContent content;
    std::optional<QJsonObject> rawContent;
    // The keys of the content's "callerInputsDefaults" as the answer gave them (QJsonObject sorts
    // them); the service reads them from the answer's text.
    QStringList callerInputsOrder;
    std::optional<QStringList> variables;
    std::optional<QString> rejectionReason;
    std::optional<QDateTime> approvedAt;
    std::optional<QDateTime> rejectedAt;
    QDateTime createdAt = QDateTime::currentDateTime();
    QDateTime updatedAt = QDateTime::currentDateTime();

    // Throws JsonRecordError when a value has the wrong type (a numeric "status", "variables"
    // that is not a list, a "category" that is not text ...). Missing dates are now.
    static MessageTemplate fromJson(const QJsonObject &json);

    // Keys of the channel's content. A value of another type reads as none: these are drawn,
    // and one odd template must not take the page down.
    std::optional<QString> emailSubject() const;
    std::optional<QString> emailBody() const;
    std::optional<QString> smsText() const;
    std::optional<QString> dltTemplateId() const;
    std::optional<QString> principleEntityId() const;
    std::optional<QString> voicePersona() const;
    QStringList voiceQuestionnaire() const;
    QMap<QString, QString> voiceCallerInputsDefaults() const;
    // The same details as label and value, in callerInputsOrder (labels it misses after, sorted).
    QList<QPair<QString, QString>> voiceCallerInputsInOrder() const;

    QString categoryDisplayName() const;
    // "en_gb" and "EN_GB" alike give "English (UK)"; an unknown code comes back as given.
    static QString languageDisplayName(const QString &code);

    bool operator==(const MessageTemplate &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::MessageTemplate)
