#pragma once

#include "fake_backend.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek::test {

// The social-media host of the devbackend (fixtures/social.json): the connected accounts the
// activity page lists (a Facebook Page "p1" named "Shop", an Instagram account "ig1", a
// suspended LinkedIn account and an X account without a status), and for the Page and the
// Instagram account their profiles, posts, comments and post insights (the Page's as the list
// form, with an object value and a watch time, its last post's call failing; the Instagram
// account's flat), the insights of one LinkedIn post, and the public posts of any handle or
// Page (their own for the tracked Page "https://www.facebook.com/hearthandcrumb" and handle
// "hearthandcrumb", some with public metrics; a 500 for "closedcorner"). The Page's posts carry none to five pictures, a video and a long text; their comments
// have replies, hidden ones and answers of the Page itself. The comment read of the Page's post
// "p1_post3" fails ("commentsFailing"); the Instagram profile answers after 1.5 s ("profileDelayMs"). Hiding, deleting and answering a comment change it in memory for as
// long as the backend runs. Each time in the fixture is given as minutes before now; pictures
// are drawn by the host itself under "/media/social/".
class SocialFixture {
public:
    static std::optional<SocialFixture> load(const QString &filePath, QString *error,
                                             const QDateTime &now = QDateTime::currentDateTimeUtc());

    // The users whose "SOCIAL" accounts include the activity accounts, and those accounts.
    const QStringList &activityUsers() const { return m_state->users; }
    const QJsonArray &activityAccounts() const { return m_state->accounts; }

    // On the sm host.
    void installRoutes(FakeBackend &backend) const;

private:
    struct State {
        QStringList users;
        QJsonArray accounts;
        QHash<QString, QJsonObject> facebook;  // page id -> profile, posts, insights
        QHash<QString, QJsonObject> instagram; // account id -> profile, posts, insights
        QHash<QString, QJsonArray> comments;   // post or media id -> comments, oldest first
        QJsonObject linkedInInsights;          // post URN -> insights
        QJsonArray publicInstagram;
        QJsonArray publicFacebook;
        QHash<QString, QJsonArray> publicByAddress; // a tracked page's address or handle -> its posts
        QStringList publicFailing;                  // addresses and handles whose public posts fail
        int replies = 0;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace solmek::test
