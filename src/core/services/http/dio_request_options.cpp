/*
 * Builds the typed request bodies and holds the per-request settings that travel with a call: its
 * headers, its owner and whether a view reports its failure. Each body factory fills just the
 * members its kind needs and leaves the others at their defaults, so a reader has to check the
 * kind first. Headers are a plain list searched in order without regard to case; setHeader keeps
 * one entry per name, while code that appends to the list directly can still leave duplicates.
 */
#include "services/http/dio_request_options.h"

namespace solmek {

DioBody DioBody::json(const QJsonValue &value)
{
    DioBody body;
    body.m_kind = Kind::json;
    body.m_json = value;
    return body;
}

DioBody DioBody::text(const QString &text, const QString &contentType)
{
    DioBody body;
    body.m_kind = Kind::text;
    body.m_bytes = text.toUtf8();
    body.m_contentType = contentType;
    return body;
}

DioBody DioBody::bytes(const QByteArray &bytes, const QString &contentType)
{
    DioBody body;
    body.m_kind = Kind::bytes;
    body.m_bytes = bytes;
    body.m_contentType = contentType;
    return body;
}

DioBody DioBody::form(const DioFields &fields)
{
    DioBody body;
    body.m_kind = Kind::form;
    body.m_fields = fields;
    body.m_contentType = QStringLiteral("application/x-www-form-urlencoded");
    return body;
}

DioRequestOptions &DioRequestOptions::ownedBy(const QObject *object)
{
    // The flag is kept beside the weak pointer because a destroyed owner and no owner both read as
    // null; hasOwner tells them apart.
    m_owner = object;
    m_hasOwner = true;
    return *this;
}

namespace {
// A dynamic property, so that any owner can carry it without knowing of the client.
constexpr char kFailuresLeftToView[] = "solmekFailuresLeftToView";
} // namespace

void DioRequestOptions::leaveFailuresToView(QObject *owner)
{
    if (owner)
        owner->setProperty(kFailuresLeftToView, true);
}

bool DioRequestOptions::failureLeftToView() const
{
    if (flag(DioExtra::suppressErrorToast))
        return true;
    // Read when the failure is told, so an owner marked after its request started counts too.
    return m_owner && m_owner->property(kFailuresLeftToView).toBool();
}

DioRequestOptions DioRequestOptions::forOwner(const QObject *owner)
{
    DioRequestOptions options;
    if (owner)
        options.ownedBy(owner);
    return options;
}

QString DioRequestOptions::header(const QString &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

bool DioRequestOptions::hasHeader(const QString &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

DioRequestOptions &DioRequestOptions::setHeader(const QString &name, const QString &value)
{
    // Removing first drops every spelling of the name: setting "content-type" after "Content-Type"
    // leaves one entry, now last in the list.
    removeHeader(name);
    headers.append({name, value});
    return *this;
}

void DioRequestOptions::removeHeader(const QString &name)
{
    headers.removeIf([&](const QPair<QString, QString> &h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace solmek
