#pragma once

#include "fake_backend.h"

#include <QString>

namespace solmek::test {

// The workspace's contacts and contact lists on the API host, kept for the run: 61 contacts,
// public and private (some owned by `ownerId`, the demo user), with tags, special days,
// addresses, websites and social profiles; 9 lists with members; the mine, public and combined
// pages with search; create, update and delete; and the bulk member paths, which answer 404 on
// the list "list-old-import" so that a client falls back to one request per contact. Anita Roy
// ("contact-anita") fills every card of the contact page, with three special days from today on;
// "contact-sparse" holds a name alone; adding anyone to "list-board" is refused (403) and its bulk
// paths fail (500). "list-newsletter" holds all 60 of the first contacts, every fourth member row
// without its embedded contact.
void installContactRoutes(FakeBackend &backend, const QString &ownerId);

} // namespace solmek::test
