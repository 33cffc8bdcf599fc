#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;
class GlyphButton;
class ProfileAvatar;
class TextActionButton;
class VelsaronCard;

// The networks a tracked profile may come from; each names its fields its own way.
enum class SocialPlatform { facebook, instagram, twitter, youtube, reddit };

template <>
struct WireTable<SocialPlatform> {
    static constexpr WireEntry<SocialPlatform> entries[] = {
        {SocialPlatform::facebook, "facebook"}, {SocialPlatform::instagram, "instagram"},
        {SocialPlatform::twitter, "twitter"},   {SocialPlatform::youtube, "youtube"},
        {SocialPlatform::reddit, "reddit"},
    };
};

// What a SocialProfileCard is made with besides its profile.
struct SocialProfileCardOptions {
    std::function<void()> onTap;    // list card only
    std::function<void()> onRemove; // list card only
    bool asHeader = false;
    // The description's state when the card is made (a host that rebuilds rows keeps it by
    // item and hands it back; `expandedChanged` reports each flip).
    bool expanded = false;
};

// One public profile the user tracks, from the raw object the tracking endpoints return: a
// list card (avatar, title, subtitle, description, the follower line; tap and remove when
// given) or the header of the tracked page (avatar, title, figures, the whole description
// behind "more"). The object is read into one shape once, when the card is made; painting
// reads only that.
class SocialProfileCard : public QWidget {
    Q_OBJECT
public:
    // The profile read into the card's one shape.
    struct NormalizedProfile {
        QString title;
        std::optional<QString> subtitle;
        QString description;
        QString imageUrl;
        std::optional<QString> extraLine;
        std::optional<QString> iconAsset;

        bool operator==(const NormalizedProfile &) const = default;
    };

    // A figure of the header: its label and its written value.
    struct Stat {
        QString label;
        QString value;

        bool operator==(const Stat &) const = default;
    };

    using Options = SocialProfileCardOptions;

    SocialProfileCard(QJsonObject profile, SocialPlatform platform, Options options = {}, QWidget *parent = nullptr);
    ~SocialProfileCard() override;

    // A missing or null key reads as empty text; a value that is not text where text is read
    // reads as empty too.
    static NormalizedProfile normalize(const QJsonObject &profile, SocialPlatform platform);
    // "Followers", then "Fans" (Facebook) or "Posts" (Instagram), each only when present: a
    // whole number above 0 compacted, any other value as plain text.
    static QList<Stat> headerStats(const QJsonObject &profile, SocialPlatform platform);
    // More than 120 characters, or a line break.
    static bool isLongDescription(const QString &text);
    // A JSON value as plain text: text as it is, a whole number without a fraction.
    static QString plainText(const QJsonValue &value);

    static constexpr int kLongDescription = 120;

    const QJsonObject &profile() const { return m_profile; }
    SocialPlatform platform() const { return m_platform; }
    bool isHeader() const { return m_options.asHeader; }
    const NormalizedProfile &normalized() const { return m_normalized; }
    const QList<Stat> &stats() const { return m_stats; }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    ProfileAvatar *avatar() const { return m_avatar; }
    ElidedText *titleText() const;
    // The header's subtitle; null when hidden (the card's is the entity card's own).
    ElidedText *subtitleText() const;
    // The description as shown (null without one).
    ElidedText *descriptionText() const { return m_description; }
    // "more" / "less"; null when the description needs none.
    TextActionButton *moreToggle() const { return m_toggle; }
    QList<QWidget *> statViews() const { return m_statViews; }
    ElidedText *extraLineText() const { return m_extraLine; }
    GlyphButton *removeButton() const { return m_remove; }
    // The list card's entity card; null in the header form.
    VelsaronCard *card() const { return m_card; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCard();
    void buildHeader();
    QWidget *buildDescription(const QString &text, bool header);
    void syncDescription();
    void placeRemove();

    QJsonObject m_profile;
    SocialPlatform m_platform;
    Options m_options;
    NormalizedProfile m_normalized;
    QList<Stat> m_stats;
    bool m_expanded = false;

    VelsaronCard *m_card = nullptr;
    ProfileAvatar *m_avatar = nullptr;
    ElidedText *m_title = nullptr;
    ElidedText *m_subtitle = nullptr;
    ElidedText *m_description = nullptr;
    TextActionButton *m_toggle = nullptr;
    ElidedText *m_extraLine = nullptr;
    GlyphButton *m_remove = nullptr;
    QList<QWidget *> m_statViews;
};

} // namespace solmek
