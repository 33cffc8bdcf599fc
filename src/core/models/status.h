/*
 * Defines the record statuses and pairs each one with its upper-case wire text through a WireTable
 * specialisation.
 */
#pragma once

#include "models/wire_enum.h"

namespace solmek {

// Lifecycle status of API records.
enum class Status {
    active,
    pending,
    deleted,
    draft,
    published,
    scheduled,
    completed,
    cancelled,
    expired,
    inactive,
    failed
};

// A status added to the enum needs its own row here too, as nothing in this table ties the two
// lists together.
template <>
struct WireTable<Status> {
    static constexpr WireEntry<Status> entries[] = {
        {Status::active, "ACTIVE"},       {Status::pending, "PENDING"},     {Status::deleted, "DELETED"},
        {Status::draft, "DRAFT"},         {Status::published, "PUBLISHED"}, {Status::scheduled, "SCHEDULED"},
        {Status::completed, "COMPLETED"}, {Status::cancelled, "CANCELLED"}, {Status::expired, "EXPIRED"},
        {Status::inactive, "INACTIVE"},   {Status::failed, "FAILED"},
    };
};

} // namespace solmek
