// Reads arbitrary JSON through the strict home-card readers: a module map becomes a card's
// metadata and every typed view is read from it; the records and the cache entry are read
// directly too, and what reads is written back and read again. A record may refuse its input
// (JsonRecordError); a crash, a sanitizer report or any other exception is a finding, and so is
// a written record that no longer reads.
#include "fuzz_input.h"
#include "models/cache_entry.h"
#include "models/dashboard_module_update.h"
#include "models/home_widget.h"
#include "models/json_record_error.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

template <typename T>
void roundTrip(const QJsonObject &json)
{
    try {
        const T record = T::fromJson(json);
        const QJsonObject written = record.toJson().toJsonObject();
        try {
            T::fromJson(written);
        } catch (const JsonRecordError &) {
            std::fprintf(stderr, "a written record does not read again\n");
            std::abort();
        }
    } catch (const JsonRecordError &) {
    }
}

template <typename T>
void readOnly(const QJsonObject &json)
{
    try {
        T::fromJson(json);
    } catch (const JsonRecordError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication("widget_records_fuzzer");

    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();

    HomeWidget card;
    card.id = QStringLiteral("tasks");
    card.metadata = buildWidgetMetadata(json);
    card.previewItems();
    card.previewRemainder();
    card.previewVisual();
    card.analysis();
    card.suggestedActions();
    card.supportedSizes();
    card.trackingHealth();
    card.pendingMemoryCaptures();
    card.playbar();
    card.actionQueue();
    card.supportsResync();
    card.toJson().toByteArray();

    roundTrip<HomeWidgetPreviewItem>(json);
    roundTrip<HomeWidgetPreviewVisual>(json);
    roundTrip<SuggestedAction>(json);
    roundTrip<ActionQueue>(json);
    readOnly<HomeWidgetAnalysis>(json);
    readOnly<HomeWidgetPlaybar>(json);
    readOnly<DashboardModuleUpdate>(json);
    try {
        const CacheEntry entry = CacheEntry::fromJson(json);
        CacheEntry::fromJson(QJsonDocument::fromJson(entry.toJsonText()).object());
    } catch (const JsonRecordError &) {
    }
    return 0;
}
