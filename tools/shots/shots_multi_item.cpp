// The chat's multi-item approval card: a wide window with the review banner, one item approved
// and one reworked with a note; and a narrow window that lists every post.
#include "shot_registry.h"

#include "features/chat/multi_item_hitl_card.h"
#include "kit/elegant_text_field.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Registers two shots of the approval card over the same three items: a wide one in which
// decisions have been made and a narrow one left untouched. The items are plain JSON built here,
// and the card is put into a frame that keeps it at its own height. For the decided shot a timer
// finds the card's buttons and note field by object name and works them as a user would, so the
// picture depends on those names and on the order of the buttons.
QJsonObject post(const QString &text)
{
    return {{u"name"_s, u"Riverside Kitchen"_s}, {u"handle"_s, u"riversidekitchen"_s}, {u"text"_s, text}};
}

// Three items of different shape: five posts with a file address, two posts without an operation,
// and a newsletter that has no posts at all.
QList<QJsonObject> items()
{
    // Shared by two items: the first takes all five, the second picks posts 0 and 3. Reordering
    // the list changes what the second item shows.
    const QJsonArray five{post(u"Summer tasting evening, Friday 7 pm: six small plates, six local wines."_s),
                          post(u"Meet the growers behind our tomatoes, on the terrace this Saturday."_s),
                          post(u"New on the menu: chilled pea soup with mint oil."_s),
                          post(u"Our terrace is open until 11 pm all August."_s),
                          post(u"Thank you for 5,000 followers!"_s)};
    return {QJsonObject{
                {u"id"_s, u"ig"_s},
                {u"summary"_s, u"Publish the summer posts on Instagram"_s},
                {u"tool"_s, u"social_publisher"_s},
                {u"operation"_s, u"publish_batch"_s},
                {u"payload"_s, QJsonObject{{u"posts"_s, five}, {u"csvUrl"_s, u"https://files.example/review.csv"_s}}}},
            QJsonObject{{u"id"_s, u"fb"_s},
                        {u"summary"_s, u"Share two posts on the Facebook page"_s},
                        {u"tool"_s, u"social_publisher"_s},
                        {u"payload"_s, QJsonObject{{u"posts"_s, QJsonArray{five.at(0), five.at(3)}}}}},
            QJsonObject{{u"id"_s, u"news"_s},
                        {u"summary"_s, u"Send the August newsletter"_s},
                        {u"tool"_s, u"newsletter"_s},
                        {u"operation"_s, u"send"_s},
                        {u"payload"_s, QJsonObject{{u"audience"_s, u"Loyalty members"_s},
                                                   {u"subject"_s, u"Summer at Riverside"_s}}}}};
}

// Makes the card in its frame; `decided` adds the clicks and the note.
QWidget *card(bool decided)
{
    auto *made = new MultiItemHitlCard(u"int-1"_s, items(),
                                       u"**Summer posts** for Instagram and Facebook, and the August newsletter."_s,
                                       QJsonObject{{u"name"_s, u"Keep the socials busy in summer"_s}}, {});
    if (decided) {
        // Approve the first, rework the second with a note, open the first item's posts.
        QTimer::singleShot(100, made, [made] {
            // The list follows the order of the buttons in the card: index 0 belongs to the first
            // item and index 5 to the second. Another button in an item would shift these
            // positions.
            const QList<QAbstractButton *> pills = made->findChildren<QAbstractButton *>(u"multiItemPill"_s);
            // Index 5 is the highest one used, so with fewer than 6 buttons nothing is clicked.
            if (pills.size() >= 6) {
                pills.at(0)->click();
                pills.at(5)->click();
            }
            // Runs after the clicks, since the rework click brings the note field into view. A
            // widget counts as visible only once its window is shown, which is one more reason for
            // the delay; fields that are hidden stay empty.
            for (ElegantTextField *note : made->findChildren<ElegantTextField *>(u"multiItemNote"_s)) {
                if (note->isVisible())
                    note->setText(u"Lead with the tasting evening, fewer emoji"_s);
            }
        });
    }
    // The chat lays the card out at its own height; so does the shot.
    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the card to the layout makes it a child of the frame, which then owns it.
    layout->addWidget(made);
    layout->addStretch(1);
    return frame;
}

} // namespace

// The clicks happen at 100 ms, well within the 600 given here, so the card has time to settle.
SOLMEK_SHOT(
    "multi-item-card", [](QWidget *) { return card(true); }, QSize(1000, 1100), 600);
SOLMEK_SHOT(
    "multi-item-card-narrow", [](QWidget *) { return card(false); }, QSize(520, 1300), 600);

} // namespace solmek::shots
