#pragma once

#include "models/ordered_json.h"
#include "services/http/dio_request_options.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

namespace solmek {

class DioException;

// What the onboarding plan clients share: the owner their requests die with, and the mapping of
// a refused request's status to the typed exception a page tells apart.
class OnboardingPlanRequests {
public:
    explicit OnboardingPlanRequests(const QObject *owner) : m_owned(owner != nullptr), m_owner(owner) {}

    // Options owned by the owner (nullptr at construction: owned by nothing).
    DioRequestOptions options() const;

    // One status and what it becomes; `raise` throws, given the error body's message or none.
    struct StatusRule {
        int status;
        std::function<void(const std::optional<QString> &message)> raise;
    };
    // Throws what the failure's status maps to; returns when no rule matches (the caller then
    // rethrows the failure unchanged).
    static void raiseMapped(const DioException &failure, std::initializer_list<StatusRule> rules,
                            bool dataMessageFirst = false);
    // The body's "message" when the body is a map holding text there; with dataMessageFirst the
    // "message" of an object "data" comes first.
    static std::optional<QString> errorMessage(const QJsonValue &body, bool dataMessageFirst = false);

    // A reply body as one line of text, for the "unexpected shape" log lines and errors.
    static QString printed(const QJsonValue &body);
    // The JSON body of a write, in its own key order.
    static DioBody jsonBody(const OrderedJson &json);
    // A path with the id as one percent-encoded segment; throws StateError for an empty id.
    static QString withSegment(const QString &prefix, const QString &id, const QString &suffix);

private:
    bool m_owned = false;
    QPointer<const QObject> m_owner;
};

} // namespace solmek
