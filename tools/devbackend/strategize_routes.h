#pragma once

#include "fake_backend.h"

#include <QString>

#include <functional>

namespace solmek::test {

// Opens an empty conversation of that id and title on the conversation routes.
using OpenConversation = std::function<void(const QString &id, const QString &title)>;
// Marks the goal whose session runs in that conversation as ratified.
using RatifyConversation = std::function<void(const QString &conversationId)>;

// The onboarding strategize step of four goals on the API host, kept for the run: one locked in,
// one skipped, one not started (its first session names a conversation the server lost, and the
// next read of the state names a fresh one) and a watch-out goal whose first start answers 503
// "one-shot-available". Skips, quick drafts and a commit that fails once with 500 (`committed`
// hears each one that goes through); the returned function ratifies the goal of a conversation
// whose strategy was committed.
RatifyConversation installStrategizeRoutes(FakeBackend &backend, OpenConversation openConversation = {},
                                           std::function<void(const FakeRequest &)> committed = {});

} // namespace solmek::test
