#pragma once

#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace solmek {

// A dossier call the backend turned down, carrying its words (or our own fallback).
class MentionsDossierError : public std::runtime_error {
public:
    explicit MentionsDossierError(const QString &message)
        : std::runtime_error((QStringLiteral("Exception: ") + message).toStdString()), m_message(message)
    {
    }
    // The message without the "Exception: " the text form starts with.
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct SelfDossierResult {
    bool dispatched = false;
    QString message;
    QString reportId;
};

// What an administrator asks for: a dossier on anyone, e-mailed as a PDF.
struct MentionsDossierRequest {
    QString subjectName;
    QString recipientEmail;
    QStringList aliases;
    std::optional<QString> twitter;
    std::optional<QString> linkedin;
    QStringList regions;
    QStringList languages;
    QString period;
};

// Mentions dossiers: the user's own on demand, today's live mentions, stored dossiers and
// the ad-hoc ones an administrator sends by e-mail. Every request dies with `owner`.
// Transport and HTTP failures of the client pass through unchanged.
class MentionsDossierService {
public:
    MentionsDossierService() = delete;

    // POST "/dossier/mentions/self" {"period"}. Throws MentionsDossierError unless the answer's
    // "status" is "success".
    static QCoro::Task<SelfDossierResult> requestSelfDossier(const QObject *owner, QString period);

    // POST "/dossier/mentions" with `dossierBody`. Anything but an object whose "status" is
    // "success" throws MentionsDossierError: a body we cannot read is no proof the e-mail went.
    static QCoro::Task<void> requestDossier(const QObject *owner, MentionsDossierRequest request);
    // The request's body, in the key order the backend documents; empty parts left out.
    static OrderedJson dossierBody(const MentionsDossierRequest &request);

    // GET "/dossier/mentions/current": the "data" object when "success" is true.
    static QCoro::Task<QJsonObject> getCurrentMentions(const QObject *owner);

    // GET "/dossier/mentions/reports/<id>": the stored dossier's "data" object.
    static QCoro::Task<QJsonObject> getReport(const QObject *owner, QString reportId);
    // GET "/dossier/mentions/reports/<id>/pdf": its signed address, none for any other answer;
    // a failed request throws (logged).
    static QCoro::Task<std::optional<QString>> getReportPdfUrl(const QObject *owner, QString reportId);

    // The body's "message" as text (a number or a flag written out), none when absent.
    static std::optional<QString> messageOf(const QJsonValue &body);
};

} // namespace solmek
