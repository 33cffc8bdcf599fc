#pragma once

#include "fake_backend.h"

#include <memory>

namespace solmek::test {

// The devbackend's fixtures of all four hosts, served from one in-process fake backend with the
// devbackend's default switches, so every page opens on believable records.
class WalkBackend {
public:
    WalkBackend();
    ~WalkBackend();

    // False with `error` set when a fixture did not load; the backend then serves what it has.
    bool install(FakeBackend &backend, QString *error);
    // The signed-in demo account's user id and tokens, which its routes ask for.
    QString userId() const;
    QString accessToken() const;
    QString refreshToken() const;

private:
    struct Fixtures;
    std::unique_ptr<Fixtures> m_fixtures;
};

} // namespace solmek::test
