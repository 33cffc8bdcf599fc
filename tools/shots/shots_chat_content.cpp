// The found-content card: a news item with its score, matched rules and reason (closed and
// opened), a tweet replying to a post, a LinkedIn story and a video.
#include "shot_registry.h"

#include "features/chat/content_message_card.h"
#include "theme/app_theme.h"

#include <QJsonDocument>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Feeds found-content cards with metadata parsed from JSON text and registers three pictures:
// news, social posts, and a video beside a plain find. Each builder makes its cards from a content
// string, a metadata object and one shared creation time, then passes them to page(), which stacks
// them from the top. The samples vary on purpose in which keys they have and how the values are
// written, so a change to the card's parsing shows up here.
QJsonObject meta(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A fixed moment in UTC, so this input is the same on each run. The news item below was published
// 16 hours and 10 minutes before it.
const QDateTime created(QDate(2025, 3, 5), QTime(8, 30), Qt::UTC);

// The cards arrive without a parent. Adding them to the layout of the page makes them its
// children, so deleting the page deletes them too. The closing stretch takes the spare height,
// which keeps the cards from being pulled apart.
QWidget *page(const QList<QWidget *> &cards)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setSpacing(AppTheme::space12);
    for (QWidget *card : cards)
        column->addWidget(card);
    column->addStretch(1);
    return page;
}

// Two rules matched, "m1" and "m2", but only "m1" has a condition and a reasoning, so the card
// meets an id it has no text for. Inside the raw string \n stays a backslash and an n; the JSON
// parser is what turns it into a line break.
const char *const newsItem =
    R"({"platform":"news","sourceName":"Lisbon Food Weekly","sourceUrl":"https://lisbonfood.example/oil",)"
    R"("relevanceScore":8,"publishedAt":"2025-03-04T16:20:00Z",)"
    R"("articleHeadline":"Olive oil prices fall for the first time in three years",)"
    R"("smartBrevitySummary":"**Why it matters:** wholesale prices are down 12% since January.\n\n- Suppliers expect a good harvest\n- Restaurants may see it by April",)"
    R"("personalSynthesis":"You buy about 40 litres a week; at April prices that saves roughly 90 a month.",)"
    R"("matchedMandateIds":["m1","m2"],"matchedMandateConditions":[{"id":"m1","condition":"Supplier prices change by more than 10%"}],)"
    R"("mandateReasonings":[{"id":"m1","reasoning":"Olive oil is your largest pantry cost."}]})";

QWidget *newsCards(QWidget *)
{
    // Both cards are built from the same metadata, so the two toggles are their only difference. A
    // toggle flips the state, so call each one once.
    auto *opened = new ContentMessageCard(QString(), meta(newsItem), created);
    opened->toggleRules();
    opened->toggleReason();
    return page({new ContentMessageCard(QString(), meta(newsItem), created), opened});
}

QWidget *socialCards(QWidget *)
{
    // The score is the string "7.5" here and a number in the other samples, so the card is given
    // both forms.
    auto *tweet = new ContentMessageCard(
        QString(),
        meta(
            R"({"platform":"tweet","sourceName":"@eaterlisbon","relevanceScore":"7.5",)"
            R"("publishedAt":"2025-03-05T09:12:00Z","tweetText":"Best brunch in Alfama? Three new spots opened this month.",)"
            R"("tweetAuthorHandle":"eaterlisbon","replyContext":{"author":"mara_okafor","text":"Where should we go for brunch on Sunday?"},)"
            R"("smartBrevitySummary":"A local food account is asking for brunch tips in your area."})"),
        created);
    // This sample has no publishedAt, and its reason is a plain relevanceReason instead of the
    // list of reasonings the news item has.
    auto *linkedin = new ContentMessageCard(
        QString(),
        meta(
            R"({"platform":"linkedin","sourceName":"Hospitality Portugal","relevanceScore":4,)"
            R"("smartBrevitySummary":"Three bistros in your street are hiring line cooks.\n\nWages are up 6% on last year.",)"
            R"("relevanceReason":"You are hiring for the summer too."})"),
        created);
    return page({tweet, linkedin});
}

QWidget *videoAndPlain(QWidget *)
{
    // The publishing date can't be parsed, and the text comes in as the content argument, not as a
    // metadata key.
    auto *video = new ContentMessageCard(
        QStringLiteral("## A kitchen tour of Taberna Azul\nTwenty minutes with the chef."),
        meta(R"({"platform":"youtube","sourceName":"Chef's Table PT","sourceUrl":"https://video.example/v/1",)"
             R"("videoThumbnailUrl":"","publishedAt":"not a date"})"),
        created);
    // Has no platform at all, only a source name and a score with a fraction.
    auto *plain = new ContentMessageCard(
        QStringLiteral("Here is what I found about **weekday promotions**:\n\n1. Set menus for two\n2. Wine pairings"),
        meta(R"({"sourceName":"Research","relevanceScore":6.2})"), created);
    return page({video, plain});
}

} // namespace

SOLMEK_SHOT("chat-content-news", newsCards, QSize(620, 900), 300);
SOLMEK_SHOT("chat-content-social", socialCards, QSize(620, 560), 100);
SOLMEK_SHOT("chat-content-video", videoAndPlain, QSize(620, 420), 100);

} // namespace solmek::shots
