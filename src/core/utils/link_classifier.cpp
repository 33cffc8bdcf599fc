/*
 * Sorts links into kinds and vets ids and in-app paths by looking at their text alone.
 * classifyLink tries the record prefixes first, then the file extension of the decoded path, then
 * a signed address whose path ends in "pdf"; what is left is external. The functions that encode
 * ids and the check of in-app paths share isDotSegment, so "." and ".." are refused alike in each.
 */
#include "utils/link_classifier.h"

#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <utility>

namespace solmek {
namespace {

struct EntityPrefix {
    QLatin1StringView prefix;
    LinkKind kind;
};

// Tried in this order; the first match decides.
constexpr std::array<EntityPrefix, 13> kEntityPrefixes{{
    {QLatin1StringView("/tasks/"), LinkKind::task},
    {QLatin1StringView("/goals/"), LinkKind::goal},
    {QLatin1StringView("/decisions/"), LinkKind::decision},
    {QLatin1StringView("/notes/"), LinkKind::note},
    {QLatin1StringView("/subjects/"), LinkKind::subject},
    {QLatin1StringView("/strategies/"), LinkKind::strategy},
    {QLatin1StringView("/reports/"), LinkKind::report},
    {QLatin1StringView("/input-streams/"), LinkKind::inputStream},
    {QLatin1StringView("/playbooks/"), LinkKind::playbook},
    {QLatin1StringView("/contacts/"), LinkKind::contact},
    {QLatin1StringView("/calendar/"), LinkKind::calendarEvent},
    {QLatin1StringView("/team/member/"), LinkKind::teamMember},
    {QLatin1StringView("/broadcast/"), LinkKind::broadcast},
}};

struct ExtensionKind {
    QLatin1StringView extension;
    LinkKind kind;
};

// Entries are lower case and without the dot, because extractExtension delivers them so and the
// comparison is exact.
constexpr std::array<ExtensionKind, 19> kExtensions{{
    {QLatin1StringView("jpg"), LinkKind::image},        {QLatin1StringView("jpeg"), LinkKind::image},
    {QLatin1StringView("png"), LinkKind::image},        {QLatin1StringView("webp"), LinkKind::image},
    {QLatin1StringView("gif"), LinkKind::image},        {QLatin1StringView("heic"), LinkKind::image},
    {QLatin1StringView("mp4"), LinkKind::video},        {QLatin1StringView("mov"), LinkKind::video},
    {QLatin1StringView("webm"), LinkKind::video},       {QLatin1StringView("mkv"), LinkKind::video},
    {QLatin1StringView("pdf"), LinkKind::pdf},          {QLatin1StringView("doc"), LinkKind::doc},
    {QLatin1StringView("docx"), LinkKind::doc},         {QLatin1StringView("odt"), LinkKind::doc},
    {QLatin1StringView("md"), LinkKind::doc},           {QLatin1StringView("txt"), LinkKind::doc},
    {QLatin1StringView("xlsx"), LinkKind::spreadsheet}, {QLatin1StringView("xls"), LinkKind::spreadsheet},
    {QLatin1StringView("csv"), LinkKind::spreadsheet},
}};

std::optional<LinkKind> kindOfExtension(const QString &extension)
{
    for (const auto &entry : kExtensions) {
        if (extension == entry.extension)
            return entry.kind;
    }
    return std::nullopt;
}

bool isDotSegment(const QString &id) { return id == QLatin1String(".") || id == QLatin1String(".."); }

std::optional<QString> extractExtension(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "/v1.2/file" has no extension, while
    // "/a/Photo.JPG" gives "jpg". A dot at the very end gives none either.
    if (dot < 0 || dot == text.size() - 1 || dot < text.lastIndexOf(QLatin1Char('/')))
        return std::nullopt;
    return text.mid(dot + 1).toLower();
}

// Text without a slash is itself the name; text that ends in one has no name.
std::optional<QString> extractFileName(const QString &text)
{
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return text;
    if (slash == text.size() - 1)
        return std::nullopt;
    return text.mid(slash + 1);
}

QUrl parseUrl(const QString &text) { return QUrl(text, QUrl::TolerantMode); }

// Catches signed downloads whose last path segment is just "pdf", such as "/files/42/pdf?sig=x".
// They hold no dot, so the extension lookup finds nothing in them. Empty segments are skipped, so
// a trailing slash does no harm.
bool isSignedPdfTail(const QString &url)
{
    if (!isSignedExpiringUrl(url))
        return false;
    const QUrl parsed = parseUrl(url);
    if (!parsed.isValid())
        return false;
    const QStringList segments = parsed.path(QUrl::PrettyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return false;
    return segments.last().toLower() == QLatin1String("pdf");
}

// `matched` tells two empty results apart: no prefix fits (false), or one fits but the id after it
// is unusable (true). The caller goes on to the file checks only in the first case.
std::optional<LinkClassification> classifyEntityLink(const QString &trimmed, bool *matched)
{
    for (const auto &entry : kEntityPrefixes) {
        if (!trimmed.startsWith(entry.prefix, Qt::CaseSensitive))
            continue;
        *matched = true;
        QString rest = trimmed.mid(entry.prefix.size());
        qsizetype cut = rest.size();
        // The id ends at whichever stop comes first: "/tasks/42/edit?x=1" leaves "42/edit?x=1",
        // the cut falls at 2 and the id is "42". It is kept as written, without percent-decoding.
        for (QChar stop : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
            const qsizetype at = rest.indexOf(stop);
            if (at >= 0 && at < cut)
                cut = at;
        }
        const QString id = rest.left(cut).trimmed();
        // A dot segment would walk out of the record's REST path once it is fetched.
        if (id.isEmpty() || isDotSegment(id))
            return std::nullopt;
        LinkClassification result;
        result.kind = entry.kind;
        result.entityId = id;
        return result;
    }
    *matched = false;
    return std::nullopt;
}

} // namespace

LinkClassification classifyLink(const QString &link)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return {};

    bool matchedPrefix = false;
    if (auto entity = classifyEntityLink(trimmed, &matchedPrefix))
        return *entity;
    // A record prefix settles the matter even without a usable id. Without this return,
    // "/notes//a.pdf" would go on to the extension check and come out as a pdf.
    if (matchedPrefix)
        return {};

    const QUrl parsed = parseUrl(trimmed);
    QString inspected = trimmed;
    if (parsed.isValid()) {
        // The path leaves out query and fragment, so "/a.pdf?v=1.2" is read as "pdf" and not as
        // "2". If the path is empty, the whole trimmed text is inspected.
        const QString path = parsed.path(QUrl::PrettyDecoded);
        if (!path.isEmpty())
            inspected = path;
    }

    if (const auto extension = extractExtension(inspected)) {
        if (const auto kind = kindOfExtension(*extension)) {
            LinkClassification result;
            result.kind = *kind;
            result.fileName = extractFileName(inspected);
            result.extension = *extension;
            return result;
        }
    }

    // Needs the full link, not `inspected`, since the signature sits in the query. fileName stays
    // unset here.
    if (isSignedPdfTail(trimmed)) {
        LinkClassification result;
        result.kind = LinkKind::pdf;
        result.extension = QStringLiteral("pdf");
        return result;
    }
    return {};
}

// Looks at which parameters are present, not at their values.
bool isSignedExpiringUrl(const QString &url)
{
    const QUrl parsed = parseUrl(url);
    if (!parsed.isValid())
        return false;
    const QUrlQuery query(parsed);
    return query.hasQueryItem(QStringLiteral("sig")) ||
           (query.hasQueryItem(QStringLiteral("exp")) && query.hasQueryItem(QStringLiteral("uid")));
}

namespace {

// The path of an in-app link, without its query and fragment.
QString inAppPathOf(const QString &link)
{
    qsizetype end = link.size();
    for (QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = link.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    return link.left(end);
}

} // namespace

// The dot segments must be refused before encoding, because percent-encoding leaves "." as it is.
// A slash inside the id is encoded, so "a/b" becomes "a%2Fb" and stays one segment.
std::optional<QString> entityIdPathSegment(const QString &entityId)
{
    if (entityId.isEmpty() || isDotSegment(entityId))
        return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(entityId));
}

std::optional<QString> messagingIdPathSegment(const QString &id)
{
    if (id.isEmpty() || isDotSegment(id))
        return std::nullopt;
    // The second argument lists the characters left unencoded: "+1@a/b" becomes "+1@a%2Fb".
    return QString::fromLatin1(QUrl::toPercentEncoding(id, QByteArrayLiteral("+@:")));
}

bool isSafeInAppPath(const QString &link)
{
    if (!link.startsWith(QLatin1Char('/')) || link.startsWith(QLatin1String("//")) || link.contains(QLatin1Char('\\')))
        return false;
    // The router decodes the path, so an encoded dot segment walks just as well.
    const QStringList segments = inAppPathOf(link).split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        // Each segment is decoded before the test, so "/a/%2e%2E/b" is refused like "/a/../b".
        // Query and fragment are already cut off, so "/search?q=.." passes.
        if (isDotSegment(QUrl::fromPercentEncoding(segment.toUtf8())))
            return false;
    }
    return true;
}

bool isKnownInAppPath(const QString &link, const std::function<bool(const QString &path)> &routeShows)
{
    // The order matters: calling an empty std::function throws, so `routeShows` is tested first,
    // and without a matcher the answer is false. The matcher sees the path alone, "/tasks" for
    // "/tasks?tab=1".
    return isSafeInAppPath(link) && routeShows && routeShows(inAppPathOf(link));
}

} // namespace solmek
