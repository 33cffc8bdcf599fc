#pragma once

#include "fake_backend.h"
#include "recording_ui_host.h"

#include <QByteArray>
#include <QStringList>

namespace solmek::test {

// The one fake backend of this test program, signed in against on first use.
struct BroadcastsBackend {
    FakeBackend backend;
    RecordingUiHost ui;
    bool ready = false;
};

BroadcastsBackend &broadcastsBackend();

// A small PNG picture.
QByteArray broadcastsPng();

// Debug lines written while it lives.
class DebugLines {
public:
    DebugLines();
    ~DebugLines();
    QStringList lines() const;
};

} // namespace solmek::test
