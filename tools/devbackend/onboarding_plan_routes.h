#pragma once

#include "fake_backend.h"
#include "strategize_routes.h"

#include <QJsonObject>

#include <functional>
#include <optional>

namespace solmek::test {

// The onboarding plan steps of a two-goal workspace on the API host, kept for the run:
// - the watch plan: "warming" (with failed X and calendar reads) on the first two reads, then
//   ready: a section of each of the eight kinds (one row every 45 minutes, one section empty),
//   two automatic rows, read in the account's saved time zone;
// - two plan sheets holding every row type, one of them a content plan; approval locks a sheet;
// - degraded flag rules of every importance, skip rules and a judge text; a review plan with
//   every moment;
// - the strategize step (strategize_routes.h);
// - row patches and the brand kit acknowledgement (400 when it names neither a kit nor a skip);
// - a review plan of three goals (one on a schedule of its own) whose first activation is
//   refused with blockers; the next one goes through;
// - three brand kits, one of them the default (none at all with `noBrandKit`; the default then
//   404), listed, created, patched and removed; setting one as the default clears the others.
// With `refusals` the refusals a page must tell apart come instead: plan sheets and rules 409,
// commits 400, activation 422 with blockers, schedule updates 404, row patches 422. With
// `conflicts` the watch and rules commits answer 409; with `rulesCommitted` the rules plan reads
// as locked in already.
struct OnboardingPlanSwitches {
    bool refusals = false;
    bool noBrandKit = false;
    bool conflicts = false;
    bool rulesCommitted = false;
    // The zone the account saved (empty: none); without it the plan keeps its own.
    std::function<QString(const FakeRequest &)> timezoneOf;
    // Opens the conversation of a strategist session (none: the session's chat is not served).
    std::function<void(const QString &id, const QString &title)> openConversation;
    // Told when a walk's step is done here: "strategize" (its commit went through) or
    // "plan-sheets" (every sheet is approved).
    std::function<void(const FakeRequest &, const QString &module)> stepDone;
};
// Returns the strategize step's ratification by conversation (a committed strategy).
RatifyConversation installOnboardingPlanRoutes(FakeBackend &backend, OnboardingPlanSwitches switches = {});

// The answer to an upload tagged "brand-kit" in its metadata, given the stored file's `entry`
// (its "id" first): the id in each shape the upload endpoint has used, in turn ({"data":
// {"successful": [...]}}, {"data": [...]}, a bare list); the run's first font file (a "font/"
// type) is refused once with a message. None for any other upload.
std::optional<FakeResponse> brandKitUploadAnswer(const FakeRequest &request, const QJsonObject &entry);

} // namespace solmek::test
