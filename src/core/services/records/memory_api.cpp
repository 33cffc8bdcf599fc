/*
 * Fetches the memory inventory, decoding it on workers, and edits or deletes single notes.
 * getInventory first cuts the body into the texts of its sections and parses those side by side;
 * when that gives no result, it reads the same bytes whole, which yields either the inventory or
 * the reason for a DioException. The two edits build their path before any request is made, and
 * they drop the reply.
 */
#include "services/records/memory_api.h"

#include "models/ordered_json.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "services/http/dio_transport.h"
#include "utils/json_members.h"
#include "utils/link_classifier.h"
#include "utils/worker_task.h"

#include <QJsonDocument>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace solmek {

namespace {

// A bad id throws std::invalid_argument, not a DioException, so a caller that handles only the
// latter misses it.
QString notePath(const QString &id)
{
    const std::optional<QString> segment = entityIdPathSegment(id);
    if (!segment)
        throw std::invalid_argument("the note id cannot stand in a path");
    return QStringLiteral("/notes/") + *segment;
}

// The order matters: a section's text sits at the index of its key, and readSectionsApart fills
// the inventory by the same indexes 0 to 3. A change here needs the same change there.
const QString kSectionKeys[] = {QStringLiteral("pendingReview"), QStringLiteral("playbook"),
                                QStringLiteral("topicBriefs"), QStringLiteral("dailyBriefs")};

// The text of each section of an answer shaped {"data": {...}} (empty for a missing one); none
// for any other answer, which is then read whole.
std::optional<std::vector<QByteArray>> sectionTexts(const QByteArray &bytes, const QString &type)
{
    // The case of the type is ignored and parameters do no harm: "Application/JSON; charset=utf-8"
    // passes.
    if (!type.contains(QLatin1String("json"), Qt::CaseInsensitive))
        return std::nullopt;
    const auto top = jsonObjectMembers(bytes);
    if (!top)
        return std::nullopt;
    std::optional<QByteArray> data;
    for (const auto &[key, value] : *top) {
        if (key == QLatin1String("data"))
            data = value;
    }
    const auto sections = data ? jsonObjectMembers(*data) : std::nullopt;
    if (!sections)
        return std::nullopt;
    std::vector<QByteArray> texts(std::size(kSectionKeys));
    for (const auto &[key, value] : *sections) {
        // The index of the key picks the slot, so "topicBriefs" lands in slot 2 wherever it stands
        // in the body. Unknown keys are passed over.
        const auto at = std::find(std::begin(kSectionKeys), std::end(kSectionKeys), key);
        if (at != std::end(kSectionKeys))
            texts[size_t(at - std::begin(kSectionKeys))] = value;
    }
    return texts;
}

// A section from its text; none when the text is not valid JSON.
std::optional<MemorySection> sectionOf(const QByteArray &text)
{
    // An empty text stands for a section the answer did not have, which is an empty section and
    // not an error.
    if (text.isEmpty())
        return MemorySection{};
    QJsonParseError error{};
    // QJsonDocument takes only an object or an array at the top level. Any other text is wrapped
    // and its first element taken: null becomes [null], and [1] becomes [[1]], so
    // MemorySection::fromJson gets the value itself.
    const bool object = text.startsWith('{');
    const QJsonDocument doc = QJsonDocument::fromJson(object ? text : '[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return MemorySection::fromJson(object ? QJsonValue(doc.object()) : doc.array().first());
}

// The four sections parsed side by side, each on a worker; none when one is not valid JSON.
QCoro::Task<std::optional<MemoryInventory>> readSectionsApart(std::vector<QByteArray> texts)
{
    // All tasks are created before the first is awaited; awaiting inside the first loop would
    // parse the sections one after another. Each lambda holds its own copy of the text and does
    // not depend on the vector.
    std::vector<QCoro::Task<std::optional<MemorySection>>> parsing;
    for (const QByteArray &text : texts)
        parsing.push_back(onWorker<std::optional<MemorySection>>([text] { return sectionOf(text); }));
    // Every worker is waited for, so none outlives its task; the first failure is passed on.
    std::vector<std::optional<MemorySection>> sections;
    std::exception_ptr failure;
    for (auto &task : parsing) {
        try {
            std::optional<MemorySection> section = co_await std::move(task);
            sections.push_back(std::move(section));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
            sections.push_back(std::nullopt);
        }
    }
    // An exception goes before invalid JSON: it reaches the caller of getInventory, while a
    // section that is only invalid JSON gives nothing and leads to the whole read.
    if (failure)
        std::rethrow_exception(failure);
    for (const auto &section : sections) {
        if (!section)
            co_return std::nullopt;
    }
    MemoryInventory inventory;
    inventory.pendingReview = *sections.at(0);
    inventory.playbook = *sections.at(1);
    inventory.topicBriefs = *sections.at(2);
    inventory.dailyBriefs = *sections.at(3);
    co_return inventory;
}

} // namespace

QCoro::Task<MemoryInventory> MemoryApi::getInventory(const QObject *owner, std::optional<QString> search)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    const QString trimmed = search.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        options.queryParameters.append({QStringLiteral("search"), trimmed});
    // Thousands of items make megabytes of JSON: they are decoded on a worker.
    options.setFlag(DioExtra::decodeOnWorker);
    auto request = DioClient::instance().get(QStringLiteral("/notes/memory"), options);
    const DioResponse response = co_await std::move(request);
    const QString type = response.header(QStringLiteral("Content-Type"));
    {
        // The bytes are captured by value, so the worker keeps them alive by itself, whatever
        // becomes of this coroutine; the copy is cheap because QByteArray shares its data.
        auto splitting = onWorker<std::optional<std::vector<QByteArray>>>(
            [bytes = response.bytes, type] { return sectionTexts(bytes, type); });
        std::optional<std::vector<QByteArray>> texts = co_await std::move(splitting);
        // Nothing comes back for a type that is not JSON, for a body without a "data" object and,
        // one step later, for a section that does not parse. Each of these falls through to the
        // whole read below.
        if (texts) {
            auto reading = readSectionsApart(std::move(*texts));
            const std::optional<MemoryInventory> apart = co_await std::move(reading);
            if (apart) {
                const MemoryInventory inventory = *apart;
                co_return inventory;
            }
        }
    }
    // Any other answer is read whole, for the failure it makes.
    struct Decoded {
        QString problem; // why the answer is not an inventory, or empty
        MemoryInventory inventory;
    };
    // The worker only names the problem; the DioException is made after the wait, where the
    // options and the response are at hand.
    auto decoding = onWorker<Decoded>([bytes = response.bytes, type] {
        const QJsonValue body = decodeDioBody(bytes, type, DioResponseType::json);
        if (!body.isObject())
            return Decoded{QStringLiteral("Unexpected memory inventory response shape"), {}};
        const QJsonValue data = body.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            return Decoded{QStringLiteral("Memory inventory missing data field"), {}};
        return Decoded{QString(), MemoryInventory::fromJson(data.toObject())};
    });
    const Decoded decoded = co_await std::move(decoding);
    // An empty problem is the sign of success, so a new failing branch above needs a text of its
    // own.
    if (!decoded.problem.isEmpty())
        throw DioException(DioExceptionType::unknown, options, decoded.problem, response);
    const MemoryInventory inventory = decoded.inventory;
    co_return inventory;
}

QCoro::Task<void> MemoryApi::updatePlaybook(QString id, QString title, QString content)
{
    // Comes first so that a bad id throws before anything is sent.
    const QString path = notePath(id);
    // The server reads the two keys in this order.
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("title"), title).insert(QStringLiteral("content"), content);
    auto request = DioClient::instance().put(
        path, DioBody::text(QString::fromUtf8(body.toByteArray()), QStringLiteral("application/json")),
        DioRequestOptions::forOwner(nullptr));
    // The reply is not read: the task ending without an exception means the edit was taken.
    co_await std::move(request);
}

QCoro::Task<void> MemoryApi::deleteNote(QString id)
{
    const QString path = notePath(id);
    // No owner is given, so the deletion is not cancelled with the page that asked for it.
    auto request = DioClient::instance().del(path, {}, DioRequestOptions::forOwner(nullptr));
    co_await std::move(request);
}

} // namespace solmek
