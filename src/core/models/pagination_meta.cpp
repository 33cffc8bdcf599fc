/*
 * Reads where a page stands in its list and writes it back as JSON or text. The reader accepts two
 * names for the next-page flag, while toJson writes only "hasNext".
 */
#include "models/pagination_meta.h"

#include "models/paging_json.h"

namespace solmek {

namespace {

int readLimit(const QJsonValue &v)
{
    if (paging_json::isWholeNumber(v))
        return static_cast<int>(v.toDouble());
    bool ok = false;
    // Other kinds are parsed as text: " 20 " is trimmed to 20, while "abc" or an absent limit
    // gives 0.
    const int parsed = (v.isString() ? v.toString() : v.toVariant().toString()).trimmed().toInt(&ok);
    return ok ? parsed : 0;
}

QString boolText(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

PaginationMeta PaginationMeta::fromJson(const QJsonObject &json)
{
    using namespace paging_json;
    PaginationMeta m;
    m.limit = readLimit(json.value(QStringLiteral("limit")));
    m.page = optWhole(json, QStringLiteral("page")).value_or(1);
    m.total = optWhole(json, QStringLiteral("total")).value_or(0);
    m.totalPages = optWhole(json, QStringLiteral("totalPages")).value_or(0);
    std::optional<bool> next = optBool(json, QStringLiteral("hasMore"));
    // Consulted only when "hasMore" gave nothing, so a false "hasMore" wins over a true "hasNext".
    if (!next)
        next = optBool(json, QStringLiteral("hasNext"));
    m.hasNext = next.value_or(false);
    // Needs m.page to be read already: without the flag, page 3 has a previous page and page 1 has
    // none.
    m.hasPrevious = optBool(json, QStringLiteral("hasPrevious")).value_or(m.page > 1);
    return m;
}

QJsonObject PaginationMeta::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("page"), page);
    json.insert(QStringLiteral("limit"), limit);
    json.insert(QStringLiteral("total"), total);
    json.insert(QStringLiteral("totalPages"), totalPages);
    json.insert(QStringLiteral("hasNext"), hasNext);
    json.insert(QStringLiteral("hasPrevious"), hasPrevious);
    return json;
}

QString PaginationMeta::toString() const
{
    return QStringLiteral("PaginationMeta(page: %1/%2, items: %3, hasNext: %4)")
        .arg(page)
        .arg(totalPages)
        .arg(total)
        .arg(boolText(hasNext));
}

} // namespace solmek
