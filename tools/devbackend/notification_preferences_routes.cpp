/*
 * Serves the notification preferences over one path, a GET to read and a PUT to save, with both
 * handlers working on a single preferences object built when the routes are installed. A save
 * changes that object in place, so the next GET shows it, until the backend goes away. The
 * catalogue is separate: it is built afresh for each GET, and a PUT neither changes nor returns
 * it.
 */
#include "notification_preferences_routes.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

QJsonObject channels(bool push, bool email, bool inApp)
{
    return QJsonObject{{u"push"_s, push}, {u"email"_s, email}, {u"inApp"_s, inApp}};
}

// The catalogue has three categories, but just one is stored here, so a client has to fall back to
// "defaultChannels" for the other two. The quiet hours start at a higher number (1380) than they
// end (420), so the window can't be tested as start <= t < end.
QJsonObject initialPrefs()
{
    QJsonObject developments = channels(true, false, true);
    developments.insert(u"minRelevanceScore"_s, 8);
    return QJsonObject{
        {u"version"_s, 1},
        {u"categories"_s, QJsonObject{{u"developments"_s, developments}}},
        {u"quietHours"_s, QJsonObject{{u"enabled"_s, false},
                                      {u"startMinutes"_s, 1380},
                                      {u"endMinutes"_s, 420},
                                      {u"suppressedChannels"_s, QJsonArray{u"push"_s}}}},
        {u"digest"_s,
         QJsonObject{{u"emailEnabled"_s, true}, {u"morningHour"_s, 8}, {u"middayHour"_s, 13}, {u"eveningHour"_s, 19}}},
    };
}

} // namespace

QJsonArray notificationPreferencesCatalog()
{
    return QJsonArray{
        QJsonObject{{u"key"_s, u"developments"_s},
                    {u"label"_s, u"Developments"_s},
                    {u"description"_s, u"Changes in your market worth knowing about, scored by how much they "
                                       u"matter to you."_s},
                    {u"defaultChannels"_s, channels(true, false, true)},
                    {u"defaultMinRelevance"_s, 8},
                    {u"userConfigurable"_s, true},
                    {u"breachesQuietHours"_s, false}},
        QJsonObject{{u"key"_s, u"approvals"_s},
                    {u"label"_s, u"Approvals"_s},
                    {u"description"_s, u"Replies, posts and spend waiting for your yes before I act."_s},
                    {u"defaultChannels"_s, channels(true, true, true)},
                    {u"userConfigurable"_s, true},
                    {u"breachesQuietHours"_s, true}},
        QJsonObject{{u"key"_s, u"account"_s},
                    {u"label"_s, u"Account and security"_s},
                    {u"description"_s, u"Sign-ins and changes to your plan."_s},
                    {u"defaultChannels"_s, channels(false, true, true)},
                    {u"userConfigurable"_s, false},
                    {u"breachesQuietHours"_s, true}},
    };
}

void installNotificationPreferencesRoutes(FakeBackend &backend, bool saveFails)
{
    const QString path = u"/user/notification-preferences"_s;
    // Both handlers hold this pointer, which keeps the object alive after this function returns
    // and lets a PUT be seen by the next GET. Each install call starts again from the initial
    // values.
    auto prefs = std::make_shared<QJsonObject>(initialPrefs());
    backend.on(u"GET"_s, path, [prefs](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{
            {u"status"_s, u"ok"_s},
            {u"data"_s, QJsonObject{{u"prefs"_s, *prefs}, {u"catalog"_s, notificationPreferencesCatalog()}}}});
    });
    backend.on(u"PUT"_s, path, [prefs, saveFails](const FakeRequest &request) {
        if (saveFails)
            return FakeResponse::json(500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Store down"_s}});
        const QJsonObject patch = request.jsonObject();
        // A body that isn't JSON, or a part that isn't an object, leaves the stored part as it
        // was, and the answer is still a success.
        if (patch.value(u"categories"_s).isObject()) {
            QJsonObject categories = prefs->value(u"categories"_s).toObject();
            const QJsonObject changed = patch.value(u"categories"_s).toObject();
            // Each category sent replaces the stored one whole. Sending {"developments": {"email":
            // true}} drops its "push", "inApp" and "minRelevanceScore", while categories not named
            // stay.
            for (auto it = changed.begin(); it != changed.end(); ++it)
                categories.insert(it.key(), it.value());
            // toObject() gave a copy, so without this line the merged categories would be lost.
            prefs->insert(u"categories"_s, categories);
        }
        for (const QString &key : {u"quietHours"_s, u"digest"_s}) {
            if (patch.value(key).isObject())
                prefs->insert(key, patch.value(key));
        }
        return FakeResponse::json(
            QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"prefs"_s, *prefs}}}});
    });
}

} // namespace solmek::test
