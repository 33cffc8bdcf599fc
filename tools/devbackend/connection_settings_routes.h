#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The input streams of connected accounts on the API host: read by connection or by product,
// patched (kept for the run), attached to the dashboard, and the manual re-sync. Connection
// "conn-zoho-books" and product "zoho_books" have a healthy batched stream, "conn-zoho-desk"
// and "zoho_desk" a failed polled one; anything else has none (404). Attaching answers
// "created" the first time and "exists" after, "cloned" for the desk stream; re-syncing
// "conn-broken" fails with 500.
void installConnectionSettingsRoutes(FakeBackend &backend);

} // namespace solmek::test
