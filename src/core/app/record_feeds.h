#pragma once

#include "models/brand_kit.h"
#include "models/competitor.h"
#include "models/contact.h"
#include "models/contact_list.h"
#include "models/decision.h"
#include "models/entity_records.h"
#include "models/task.h"
#include "models/team_member.h"
#include "view_models/record_feed.h"

#include <QJsonObject>

namespace solmek {

// One change feed per resource, held by CoreServices: each confirmed write of a resource's
// service is published on its feed, and every model of that resource follows it.
struct RecordFeeds {
    RecordFeed<Task> tasks;
    RecordFeed<Note> notes;
    RecordFeed<Contact> contacts;
    RecordFeed<ContactList> contactLists;
    RecordFeed<Decision> decisions;
    RecordFeed<TeamMember> teamMembers;
    // Pending actions as the server's objects, keyed by their "id": a decision publishes the
    // action with its new status.
    RecordFeed<QJsonObject> pendingActions;
    // Tracked competitor channels as flat rows, keyed by the account's id.
    RecordFeed<Competitor> competitors;
    // The brand kits, by id.
    RecordFeed<BrandKit> brandKits;
    // Tracked feeds and accounts as the server's objects; removals by TrackingService::removalKey.
    RecordFeed<QJsonObject> trackedItems;
};

} // namespace solmek
