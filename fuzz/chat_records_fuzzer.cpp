// Feeds arbitrary JSON to every reader of the chat records and the interrupt contract. A reader
// may refuse a map with JsonRecordError; anything else (a crash, a sanitizer report, another
// exception, written JSON that does not read back as the same document) is a finding.
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/chat_substrate_contract.h"
#include "models/conversation.h"
#include "models/json_record_error.h"
#include "models/message.h"
#include "models/ordered_json.h"
#include "models/setup_session_context.h"
#include "services/chat/chat_history_normalizer.h"
#include "state/chat_entity_changed_sse_event.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace solmek;

namespace {

// What the ordered writer wrote must be valid JSON holding exactly the record's map.
void checkWritten(const OrderedJson &json)
{
    const QByteArray written = json.toByteArray();
    QJsonParseError error;
    const QJsonDocument reread = QJsonDocument::fromJson(written, &error);
    // QJsonObject keeps its keys sorted, so both sides are compared in the same key order. The
    // check covers content, not the order the writer chose.
    const QByteArray expected = QJsonDocument(json.toJsonObject()).toJson(QJsonDocument::Compact);
    if (error.error != QJsonParseError::NoError || reread.toJson(QJsonDocument::Compact) != expected) {
        std::fprintf(stderr, "written JSON does not read back: %s\n", written.constData());
        std::abort();
    }
}

// A refusal ends the rest of the callable, so calls that should run regardless of each other need
// a tolerate of their own.
template <typename Read>
void tolerate(Read read)
{
    try {
        read();
    } catch (const JsonRecordError &) {
        // A refused map is the reader's answer, not a fault.
    }
}

// The three getters wrapped one by one may each refuse without stopping the others. A refusal from
// toJson or an unwrapped getter leaves this function and is caught by the tolerate around the call
// in readAll.
void readMessage(const Message &m)
{
    checkWritten(m.toJson());
    tolerate([&] { m.role(); });
    tolerate([&] { m.toolProgressSources(); });
    tolerate([&] { m.reasoningSteps(); });
    m.suggestedPrompts();
    m.thinkingDurationLabel();
    m.artifacts();
    m.isProgress();
    m.isMultiItemInterrupt();
    m.multiItemMandateContext();
    m.multiItemHeader();
    m.isPendingInterrupt();
}

// Every reader gets the same map, whatever record it was meant for. The readers from
// SetupSessionContext down stand outside tolerate: they must accept any map, and even a
// JsonRecordError from them ends the run.
void readAll(const QJsonObject &json)
{
    tolerate([&] { readMessage(Message::fromJson(json)); });
    tolerate([&] {
        const Conversation c = Conversation::fromJson(json);
        checkWritten(c.toJson());
        c.setupSessionContext();
        c.screenSnapshot();
        if (c.messages) {
            for (const Message &m : *c.messages)
                readMessage(m);
            InterruptResolutions local;
            // Each message is paired with the same object from the input, which is empty when
            // "resolution" is missing or is not an object.
            for (const Message &m : *c.messages)
                local.insert(m.id, json.value(QStringLiteral("resolution")).toObject());
            ChatHistoryNormalizer::normalize(*c.messages, local, QDateTime::currentDateTime());
        }
    });
    tolerate([&] {
        const Attachment a = Attachment::fromJson(json);
        checkWritten(a.toJson());
        a.formattedSize();
        a.extension();
    });
    tolerate([&] { checkWritten(BoundArtifact::fromJson(json).toJson()); });
    tolerate([&] { ChatEntityChangedSseEvent::fromJson(json); });
    SetupSessionContext::fromMetadata(json).kindLabel();
    QuestionCardPayloadV1::fromJson(json);
    QuestionCardResolutionPayload::fromJson(json);
    StrategyDraftResolutionPayload::fromJson(json);
    StrategyDraftPayloadV2::fromJson(json);
    CommittedEntityRef::fromJson(json);
    CommittedRoutineRef::fromJson(json);
    CommittedStreamRef::fromJson(json);
    // A missing key hands fromWire an undefined value, so that case is exercised as well.
    fromWire<ChatPayloadKind>(json.value(QStringLiteral("payloadKind")));
    fromWire<ChatInterruptResolutionKind>(json.value(QStringLiteral("resolutionKind")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData does not copy the input, which is enough here because the bytes outlive the
    // parse. Text that is not JSON gives a null document, and neither branch below runs.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (document.isObject()) {
        readAll(document.object());
    } else if (document.isArray()) {
        // An element that is not an object becomes an empty map, so the input [1] runs each reader
        // on a map without keys.
        for (const QJsonValue &element : document.array())
            readAll(element.toObject());
    }
    return 0;
}
