/*
 * Defines the help topics once for both uses: as enum values in code and as strings in JSON and
 * routes. The enum's numeric values also serve as row indexes for the topic table in
 * help_content.cpp.
 */
#pragma once

#include "models/wire_enum.h"

namespace solmek {

// The topics of the help hub; a route names one by its member name.
enum class HelpTopic {
    // Values count up from 0 without gaps; inserting or moving a member means doing the same in
    // kTopics.
    goalsStrategy,
    watching,
    dashboard,
    checkIns,
    messaging,
    office,
    publishing,
    teamSupporters,
    analytics,
    ads,
    personalizing,
    research,
    documents,
    creating,
    accounts,
};

template <>
struct WireTable<HelpTopic> {
    // A member without an entry here cannot be named in the catalogue.
    static constexpr WireEntry<HelpTopic> entries[] = {
        {HelpTopic::goalsStrategy, "goalsStrategy"}, {HelpTopic::watching, "watching"},
        {HelpTopic::dashboard, "dashboard"},         {HelpTopic::checkIns, "checkIns"},
        {HelpTopic::messaging, "messaging"},         {HelpTopic::office, "office"},
        {HelpTopic::publishing, "publishing"},       {HelpTopic::teamSupporters, "teamSupporters"},
        {HelpTopic::analytics, "analytics"},         {HelpTopic::ads, "ads"},
        {HelpTopic::personalizing, "personalizing"}, {HelpTopic::research, "research"},
        {HelpTopic::documents, "documents"},         {HelpTopic::creating, "creating"},
        {HelpTopic::accounts, "accounts"},
    };
};

} // namespace solmek
