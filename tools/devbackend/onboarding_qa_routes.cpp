/*
 * Plays a scripted interview for the research step and, when asked, a replacement onboarding
 * summary. It registers no interview route of its own: it adds an override that the research
 * routes consult, and passes on requests for other steps. Progress sits in one state object shared
 * by the override, the reset listener and the summary handler. Interviews are counted per
 * Authorization header, summary reads for all accounts together.
 */
#include "onboarding_qa_routes.h"

#include "onboarding_research_routes.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace solmek::test {

using namespace Qt::StringLiterals;

namespace {

// `answered` is both the history length and the index of the next question; `textFailed` records
// that the staged failure has been spent.
struct Interview {
    int answered = 0;
    bool textFailed = false;
};

struct QAState {
    QHash<QString, Interview> byToken;
    int summaryReads = 0;
};

// The whole header value is the key, prefix included, so requests without the header share one
// interview.
QString tokenOf(const FakeRequest &r) { return r.header(u"Authorization"_s); }

// Question reads name the step in the query, answers in the JSON body. A missing value gives an
// empty string, which does not match the scripted step.
QString stepOf(const FakeRequest &r)
{
    return r.method == u"GET"_s ? r.queryValue(u"stepId"_s) : r.jsonObject().value(u"stepId"_s).toString();
}

// Reading does not advance anything, so a repeated read gives the same question. Counts 0, 1 and 2
// pick the choice, the sign-in and the text; 3 or more is done, so extra answers after the end
// change nothing here.
FakeResponse question(int answered)
{
    switch (answered) {
    case 0:
        return FakeResponse::json(
            QJsonObject{{u"done"_s, false},
                        {u"question"_s, u"Which of these do you want me to handle first?"_s},
                        {u"answerType"_s, u"multi-select"_s},
                        {u"options"_s, QJsonArray{u"Wholesale orders"_s, u"Instagram posts"_s, u"Google reviews"_s,
                                                  u"Catering enquiries"_s, u"Staff rota"_s}},
                        {u"allowFreeText"_s, true},
                        {u"rationale"_s, u"Pick as many as you like, in the order that matters to you."_s}});
    case 1:
        return FakeResponse::json(
            QJsonObject{{u"done"_s, false},
                        {u"question"_s, u"Connect LinkedIn so I can read the company page of Harbour Bakery."_s},
                        {u"answerType"_s, u"oauth"_s},
                        {u"requiredConnection"_s, u"LinkedIn"_s},
                        {u"allowFreeText"_s, false},
                        {u"rationale"_s, u"Your page lists the cafes you supply."_s}});
    case 2:
        return FakeResponse::json(QJsonObject{{u"done"_s, false},
                                              {u"question"_s, u"What should a new cafe know about your bakes?"_s},
                                              {u"answerType"_s, u"text"_s},
                                              {u"rationale"_s, u"I put it in the first line when I write to them."_s}});
    // QJsonObject sorts its keys, which would put `address` ahead of `businessName`; raw text
    // avoids that.
    default:
        // Written as text: the facts keep the order they were found in.
        return FakeResponse::text(
            200,
            R"({"done":true,"summary":"I'll start with wholesale and Instagram, and lean on your sourdough.",)"
            R"("extractedData":{"businessName":"Harbour Bakery","topPriorities":["Wholesale orders","Instagram posts"],)"
            R"("linkedinConnected":true,"openingHour":6,"address":{"city":"Leith"},)"
            R"("bestSellerForQ3":"Seeded rye","suppliers":[{"name":"Mill"}]}})",
            "application/json");
    }
}

// A QR-like picture (finder squares and a fixed scatter of modules) as a PNG data URL.
QString qrLikeDataUrl()
{
    constexpr int n = 25;
    QImage image(n, n, QImage::Format_Mono);
    // Pixels hold palette indexes in this format: 0 is white and 1 is black once the colours below
    // are set.
    image.fill(0);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    const auto finder = [&image](int x0, int y0) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                const bool core = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                image.setPixel(x0 + x, y0 + y, ring || core ? 1 : 0);
            }
        }
    };
    finder(0, 0);
    finder(n - 7, 0);
    finder(0, n - 7);
    // The fixed start value gives the same picture on every call. Unsigned arithmetic wraps, and
    // bit 16 is taken because the lowest bit of such a sequence merely alternates.
    quint32 seed = 2026;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Skips eight modules, one more than a finder, to keep a white margin: columns 0 to 7
            // on the left, 17 to 24 on the right.
            if ((x < 8 && y < 8) || (x >= n - 8 && y < 8) || (x < 8 && y >= n - 8))
                continue;
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, (seed >> 16) & 1u);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QJsonObject summaryData(bool withCard)
{
    // The start is counted back from this moment so that the times agree with the duration: 194
    // seconds is 194000 ms.
    const QDateTime end = QDateTime::currentDateTimeUtc();
    QJsonObject data{
        {u"steps"_s,
         QJsonArray{QJsonObject{{u"stepId"_s, u"introduction"_s},
                                {u"title"_s, u"Introduce yourself"_s},
                                {u"status"_s, u"COMPLETED"_s},
                                {u"message"_s, u"Thanks, that is a good start."_s}},
                    QJsonObject{{u"stepId"_s, u"research"_s},
                                {u"title"_s, u"Research"_s},
                                {u"status"_s, u"FAILED"_s},
                                {u"message"_s, u"I could not reach one of your profiles."_s}},
                    QJsonObject{{u"stepId"_s, u"goals"_s}, {u"title"_s, u"Your goals"_s}, {u"status"_s, u"SKIPPED"_s}},
                    QJsonObject{{u"stepId"_s, u"discovery"_s},
                                {u"title"_s, u"A few questions"_s},
                                {u"status"_s, u"COMPLETED"_s}},
                    QJsonObject{{u"stepId"_s, u"connect"_s},
                                {u"title"_s, u"Connect your accounts"_s},
                                {u"status"_s, u"IN_PROGRESS"_s}}}},
        {u"totalDurationMs"_s, 194000},
        {u"startedAt"_s, end.addSecs(-194).toString(Qt::ISODateWithMs)},
        {u"completedAt"_s, end.toString(Qt::ISODateWithMs)}};
    if (withCard)
        data.insert(u"supporterCard"_s,
                    QJsonObject{{u"cardId"_s, u"card-harbour-2"_s},
                                {u"supportLink"_s, u"https://support.solmek.test/c/harbour-bakery"_s},
                                {u"qrCodeDataUrl"_s, qrLikeDataUrl()}});
    return {{u"status"_s, u"success"_s}, {u"data"_s, data}};
}

} // namespace

void installOnboardingQARoutes(FakeBackend &backend, const QString &summary)
{
    auto state = std::make_shared<QAState>();
    addInterviewOverride([state](const FakeRequest &r) -> std::optional<FakeResponse> {
        if (stepOf(r) != u"research"_s)
            return std::nullopt;
        Interview &interview = state->byToken[tokenOf(r)];
        if (r.method == u"GET"_s)
            return question(interview.answered);
        if (!r.jsonObject().contains(u"answer"_s))
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"answer is required"_s}});
        // Fails before the count moves, so the same text question is asked again. Two answers
        // bring the count to 2, the third post gets the 500, the fourth makes it 3, and the next
        // read is done.
        if (interview.answered == 2 && !interview.textFailed) {
            interview.textFailed = true;
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Interview store unavailable"_s}});
        }
        ++interview.answered;
        return FakeResponse::json(QJsonObject{{u"qaHistoryLength"_s, interview.answered}});
    });
    // Listening to the signal leaves the reset route itself free for another handler. Removing the
    // entry also brings the text failure back, while the summary count carries on.
    QObject::connect(&backend, &FakeBackend::requestReceived, &backend, [state](const FakeRequest &r) {
        if (r.method == u"POST"_s && r.path == u"/onboarding/reset"_s)
            state->byToken.remove(tokenOf(r));
    });
    // Returning here leaves the summary route unregistered; the interview above is installed
    // either way.
    if (summary == u"card"_s || summary.isEmpty())
        return;
    backend.on(u"GET"_s, u"/onboarding/summary"_s, [state, summary](const FakeRequest &) {
        const int read = ++state->summaryReads;
        if (summary == u"failing"_s && read == 1)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Summary not ready"_s}});
        // "late-card" has its card from read 2, and "failing" gets here from read 2 with a card. A
        // value not named in this handler gives a card on every read.
        return FakeResponse::json(summaryData(summary == u"late-card"_s ? read > 1 : summary != u"no-card"_s));
    });
}

} // namespace solmek::test
