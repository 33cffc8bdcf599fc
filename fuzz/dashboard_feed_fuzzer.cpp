// Feeds arbitrary bytes to the dashboard feed's event assembly, whole and cut into chunks at
// places the input chooses, with and without the full feed's right trim. The events must not
// depend on where the bytes are cut; each "module-update" is parsed as the client does. A
// crash, a sanitizer report or an exception other than the record's own is a finding.
#include "fuzz_input.h"
#include "models/dashboard_module_update.h"
#include "models/json_record_error.h"
#include "services/dashboard/dashboard_sse_event_reader.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

struct Read {
    QStringList events;
    bool failed = false;
    bool operator==(const Read &other) const { return events == other.events && failed == other.failed; }
};

Read readChunks(const QList<QByteArrayView> &chunks, bool rightTrim)
{
    DashboardSseEventReader reader(rightTrim);
    Read out;
    for (const QByteArrayView chunk : chunks) {
        if (!reader.feed(chunk, [&out](const DashboardSseEventReader::Event &event) {
                out.events.append(event.name + QLatin1Char('\n') + event.data);
                return true;
            }))
            break;
    }
    out.failed = reader.failed();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication("dashboard_feed_fuzzer");
    if (size < 2)
        return 0;
    QByteArrayView bytes;
    const QList<QByteArrayView> chunks = fuzz::chunksOf(data, size, bytes);

    for (const bool rightTrim : {true, false}) {
        const Read whole = readChunks({bytes}, rightTrim);
        if (!(readChunks(chunks, rightTrim) == whole)) {
            std::fprintf(stderr, "events depend on where the chunks end\n");
            std::abort();
        }
        for (const QString &event : whole.events) {
            if (!event.startsWith(QLatin1String("module-update\n")))
                continue;
            const QJsonDocument document = QJsonDocument::fromJson(event.mid(14).toUtf8());
            if (!document.isObject())
                continue;
            try {
                DashboardModuleUpdate::fromJson(document.object());
            } catch (const JsonRecordError &) {
            }
        }
    }
    return 0;
}
