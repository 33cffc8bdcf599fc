// The chat's answer stream: the SSE reader alone and with the engine's dispatch on a recorded
// stream of 100,000 events, and the cost of a token as one answer grows to 20,000 tokens
// (in place, so the last thousand should cost about what the first did). Then the same with
// the conversation view and its markdown on screen, an answer grown from 1 KB to 100 KB behind
// a history of 200 messages: the last tenth of the tokens against the first, and the messages
// copied per pass (none, if nobody holds a copy of the history).
#include "bench_process.h"
#include "features/chat/chat_message_row.h"
#include "features/chat/conversation/conversation_view.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "models/message.h"
#include "platform/sse_line_reader.h"
#include "services/chat/chat_service.h"
#include "theme/app_fonts.h"
#include "view_models/chat_service_conversation_data_source.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <algorithm>
#include <ctime>

using namespace solmek;

namespace {

constexpr int kEvents = 100000;
constexpr int kTokens = 20000;
constexpr int kWindow = 1000;

QByteArray dataLine(const QJsonObject &event)
{
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

QJsonObject tokenEvent(const QString &text, bool synthesis)
{
    return QJsonObject{
        {QStringLiteral("text"), text},
        {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                 {QStringLiteral("isSynthesis"), synthesis},
                                                 {QStringLiteral("sourceNode"), QStringLiteral("writer")}}}};
}

// What a long answer looks like on the wire: mostly answer tokens, some reasoning, a status or
// a source row now and then, cut into network-sized chunks that end mid-line.
QList<QByteArray> recordedStream()
{
    QByteArray all;
    for (int i = 0; i < kEvents; ++i) {
        QJsonObject event;
        if (i % 50 == 0)
            event = QJsonObject{{QStringLiteral("metadata"),
                                 QJsonObject{{QStringLiteral("type"), QStringLiteral("status")},
                                             {QStringLiteral("message"), QStringLiteral("Step %1").arg(i / 50)}}}};
        else if (i % 50 == 1)
            event = QJsonObject{{QStringLiteral("metadata"),
                                 QJsonObject{{QStringLiteral("type"), QStringLiteral("tool_progress")},
                                             {QStringLiteral("data"),
                                              QJsonObject{{QStringLiteral("stage"), QStringLiteral("reading")},
                                                          {QStringLiteral("url"),
                                                           QStringLiteral("https://example.org/%1").arg(i % 7)}}}}}};
        else if (i % 10 == 2)
            event = tokenEvent(QStringLiteral(" maybe"), false);
        else
            event = tokenEvent(QStringLiteral(" word%1").arg(i % 97), true);
        all += dataLine(event);
    }
    all += "data: [DONE]\n\n";
    QList<QByteArray> chunks;
    constexpr qsizetype chunkSize = 1400;
    for (qsizetype at = 0; at < all.size(); at += chunkSize)
        chunks.append(all.mid(at, chunkSize));
    return chunks;
}

const QList<QByteArray> &stream()
{
    static const QList<QByteArray> chunks = recordedStream();
    return chunks;
}

void BM_SseReader(benchmark::State &state)
{
    const QList<QByteArray> &chunks = stream();
    qint64 items = 0;
    for (auto _ : state) {
        SseLineReader reader;
        for (const QByteArray &chunk : chunks)
            reader.feed(chunk, [&items](const SseLineReader::Item &item) {
                benchmark::DoNotOptimize(item.event);
                ++items;
            });
    }
    state.counters["events_per_s"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
}

void BM_SseReaderAndDispatch(benchmark::State &state)
{
    const QList<QByteArray> &chunks = stream();
    for (auto _ : state) {
        ChatService chat;
        // A listener as a page has one: it reads the answer without copying the history.
        qsizetype seen = 0;
        QObject::connect(&chat, &ChatService::changed, &chat,
                         [&chat, &seen] { seen = chat.messages().last().content.size(); });
        chat.openTurnForTesting(QStringLiteral("Write it all"));
        for (const QByteArray &chunk : chunks)
            chat.feedAnswerForTesting(chunk);
        benchmark::DoNotOptimize(seen);
    }
    state.counters["events_per_s"] =
        benchmark::Counter(double(kEvents) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Each token arrives in its own chunk, as over the network; the cost of the first and of the
// last thousand tokens of one 20,000-token answer.
void BM_TokenCostAsTheAnswerGrows(benchmark::State &state)
{
    QList<QByteArray> lines;
    lines.reserve(kTokens);
    for (int i = 0; i < kTokens; ++i)
        lines.append(dataLine(tokenEvent(QStringLiteral(" token%1").arg(i % 89), true)));
    double first = 0;
    double last = 0;
    for (auto _ : state) {
        ChatService chat;
        qsizetype seen = 0;
        QObject::connect(&chat, &ChatService::changed, &chat,
                         [&chat, &seen] { seen = chat.messages().last().content.size(); });
        chat.openTurnForTesting(QStringLiteral("Write a long one"));
        QElapsedTimer timer;
        for (int i = 0; i < kTokens; ++i) {
            if (i == 0 || i == kTokens - kWindow)
                timer.start();
            chat.feedAnswerForTesting(lines.at(i));
            if (i == kWindow - 1)
                first += double(timer.nsecsElapsed());
            if (i == kTokens - 1)
                last += double(timer.nsecsElapsed());
        }
        benchmark::DoNotOptimize(seen);
    }
    const double n = double(state.iterations());
    state.counters["first1k_ns_per_token"] = first / n / kWindow;
    state.counters["last1k_ns_per_token"] = last / n / kWindow;
    state.counters["last_over_first"] = first > 0 ? last / first : 0;
}

constexpr qsizetype kFirstAnswerBytes = 1024;
constexpr qsizetype kLastAnswerBytes = 100 * 1024;
constexpr int kHistoryTurns = 100;

// An answer token of about eight characters; a paragraph ends every forty tokens, as prose does.
QByteArray answerToken(int i)
{
    QString text = QStringLiteral(" word%1").arg(i % 89, 2, 10, QLatin1Char('0'));
    if (i % 40 == 39)
        text += QStringLiteral(".\n\n");
    return dataLine(tokenEvent(text, true));
}

// One pass of the screen after a token: the view's coalesced update, the markdown rendered at
// once (a frame per token, the worst case) and the layout that follows.
void passAfterToken(ConversationView &view)
{
    QCoreApplication::processEvents();
    const int last = int(view.rowKeys().size()) - 1;
    if (auto *row = qobject_cast<ChatMessageRow *>(view.rowWidget(last)); row && row->markdown())
        row->markdown()->renderNow();
    QCoreApplication::processEvents();
}

// Rows that show only the length of their text: what is left is the engine, the source and
// the view's own work.
void usePlainRows(ConversationView &view)
{
    view.setMessageBuilder(
        [](const ConversationMessage &m, int, int, const std::optional<QString> &, QWidget *parent) -> QWidget * {
            return new QLabel(QString::number(m.text.size()), parent);
        },
        [](QWidget *row, const ConversationMessage &m, const std::optional<QString> &) {
            static_cast<QLabel *>(row)->setText(QString::number(m.text.size()));
            return true;
        });
}

// Argument 1: the chat's own rows, markdown included; 0: plain rows.
void BM_TokenCostWithTheViewAttached(benchmark::State &state)
{
    const bool markdown = state.range(0) == 1;
    double first = 0;
    double last = 0;
    double firstTokens = 0;
    double lastTokens = 0;
    double copies = 0;
    double passes = 0;
    double rebuiltRows = 0;
    for (auto _ : state) {
        ChatService chat;
        ChatServiceConversationDataSource source(&chat);
        QWidget window;
        window.resize(800, 900);
        auto *view = new ConversationView(&source, &window);
        if (!markdown)
            usePlainRows(*view);
        view->resize(800, 900);
        window.show();
        // A history of earlier turns in front of the answer.
        for (int t = 0; t < kHistoryTurns; ++t) {
            chat.openTurnForTesting(QStringLiteral("Question %1").arg(t));
            chat.feedAnswerForTesting(dataLine(tokenEvent(QStringLiteral("Answer %1.").arg(t), true)));
            chat.endAnswerForTesting();
        }
        chat.openTurnForTesting(QStringLiteral("Write a long one"));
        QCoreApplication::processEvents();
        QObject::connect(view, &VirtualRowViewport::rowBuilt, view, [&rebuiltRows] { ++rebuiltRows; });

        // Tokens up to the first kilobyte, then the measured growth to 100 KB.
        int i = 0;
        while (chat.messages().constLast().content.size() < kFirstAnswerBytes) {
            chat.feedAnswerForTesting(answerToken(i++));
            passAfterToken(*view);
        }
        rebuiltRows = 0;
        const qsizetype span = kLastAnswerBytes - kFirstAnswerBytes;
        while (chat.messages().constLast().content.size() < kLastAnswerBytes) {
            const qsizetype grown = chat.messages().constLast().content.size() - kFirstAnswerBytes;
            const QByteArray line = answerToken(i++);
            const quint64 copiesBefore = MessageCopyTally::count();
            const qint64 start = bench::threadCpuNs();
            chat.feedAnswerForTesting(line);
            passAfterToken(*view);
            const double spent = double(bench::threadCpuNs() - start);
            copies += double(MessageCopyTally::count() - copiesBefore);
            passes += 1;
            if (grown < span / 10) {
                first += spent;
                firstTokens += 1;
            } else if (grown >= span - span / 10) {
                last += spent;
                lastTokens += 1;
            }
        }
        chat.endAnswerForTesting();
        QCoreApplication::processEvents();
    }
    state.counters["first_tenth_us_per_token"] = firstTokens > 0 ? first / firstTokens / 1000 : 0;
    state.counters["last_tenth_us_per_token"] = lastTokens > 0 ? last / lastTokens / 1000 : 0;
    state.counters["last_over_first"] = first > 0 && lastTokens > 0 ? (last / lastTokens) / (first / firstTokens) : 0;
    state.counters["message_copies_per_pass"] = passes > 0 ? copies / passes : 0;
    state.counters["rows_rebuilt_per_pass"] = passes > 0 ? rebuiltRows / passes : 0;
}

} // namespace

BENCHMARK(BM_SseReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SseReaderAndDispatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenCostAsTheAnswerGrows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TokenCostWithTheViewAttached)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::ensureLoaded();
    // The engine logs each token; the bench measures the reading, not the terminal.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
