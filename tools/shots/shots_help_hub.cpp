// Help hub shots: every topic, one topic, a search, nothing found, open accordions.
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "features/profile/help_hub_page.h"
#include "features/profile/help_hub_parts.h"
#include "kit/elegant_accordion.h"
#include "kit/page_search_field.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

enum class Stage { all, topic, search, empty, open };

QWidget *hub(Stage stage)
{
    const std::optional<HelpTopic> topic = stage == Stage::topic  ? std::optional<HelpTopic>(HelpTopic::personalizing)
                                           : stage == Stage::open ? std::optional<HelpTopic>(HelpTopic::teamSupporters)
                                                                  : std::nullopt;
    auto *page = new HelpHubPage(solmek::test::services(), std::nullopt, topic);
    QPointer<HelpHubPage> guard(page);
    QTimer::singleShot(300, page, [guard, stage] {
        if (!guard)
            return;
        if (stage == Stage::search)
            guard->searchField()->setText(u"pdf"_s);
        if (stage == Stage::empty)
            guard->searchField()->setText(u"zebra crossing"_s);
        if (stage == Stage::open) {
            guard->howToTitled(u"Onboarding your supporters"_s)->accordion()->toggle();
            guard->promptTitled(u"How do I invite a supporter?"_s)->accordion()->toggle();
        }
    });
    return new ShotPageFrame(page, true);
}

const QSize wide(1100, 900);

} // namespace

SOLMEK_SHOT(
    "help-hub", [](QWidget *) { return hub(Stage::all); }, wide, 700);
SOLMEK_SHOT(
    "help-hub-topic", [](QWidget *) { return hub(Stage::topic); }, wide, 700);
SOLMEK_SHOT(
    "help-hub-search", [](QWidget *) { return hub(Stage::search); }, wide, 800);
SOLMEK_SHOT(
    "help-hub-empty", [](QWidget *) { return hub(Stage::empty); }, wide, 800);
SOLMEK_SHOT(
    "help-hub-open", [](QWidget *) { return hub(Stage::open); }, QSize(1100, 1100), 1000);

} // namespace solmek::shots
