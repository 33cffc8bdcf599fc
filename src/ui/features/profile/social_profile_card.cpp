/*
 * Turns the raw JSON of one social profile into a widget, either a list card or a page header. The
 * constructor first reads the object into one normalized shape, and the two build functions work
 * from that shape and the figures, not from the JSON. Both forms share the collapsible
 * description: `m_expanded` holds its state, and `syncDescription` carries that state to the text
 * and its toggle. The form is fixed at construction, so the widgets of the other form stay null
 * and the accessors return null for them.
 */
#include "features/profile/social_profile_card.h"

#include "features/profile/profile_accessible.h"
#include "features/profile/profile_avatar.h"
#include "features/profile/social_profile_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/velsaron_card.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "utils/format_utils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace solmek {

namespace {

using S = SocialProfileStyle;

const QString kFollowers = QStringLiteral("Followers: ");
const QString kSubscribers = QStringLiteral("Subscribers: ");

// A missing or null key, or a value that is not text, reads as empty text.
QString textOf(const QJsonObject &profile, const char *key)
{
    const QJsonValue value = profile.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// Turns empty text into no value, so that a blank subtitle or description is handed on as absent
// rather than as an empty line.
std::optional<QString> nonEmpty(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Only a missing or null count gives no line: 0 still reads "Followers: 0". The number is written
// in full, so 12500 gives "Followers: 12500", unlike the compacted figures of the header.
std::optional<QString> countSubtitle(const QString &prefix, const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return prefix + SocialProfileCard::plainText(value);
}

// A whole number the JSON carries, when it is one.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The finite test comes first because the other two say nothing useful about NaN. The largest
    // qint64 rounds up to 2^63 as a double, which no longer fits the type, so the bound is half of
    // it and the cast below stays defined. 1000.0 passes, 2.5 does not.
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > double(std::numeric_limits<qint64>::max() / 2))
        return std::nullopt;
    return qint64(d);
}

// Only counts above 0 go through `formatCount`. Zero, negative numbers, fractions and counts sent
// as text are written plainly, so 0 shows as "0" and the text "12" as "12".
QString statValue(const QJsonValue &value)
{
    const std::optional<qint64> n = wholeNumber(value);
    if (n && *n > 0)
        return formatCount(*n);
    return SocialProfileCard::plainText(value);
}

// Tells a key that is there from one that is missing or null. A count of 0 or an empty text is
// present, so its figure is still shown.
bool present(const QJsonObject &profile, const char *key)
{
    const QJsonValue value = profile.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

// One figure of the header: the value above its label; read as "label: value".
class StatView : public QWidget {
public:
    StatView(const SocialProfileCard::Stat &stat, const SocialProfileStyle &style, QWidget *parent) : QWidget(parent)
    {
        markProfileAccessible(this, QAccessible::StaticText);
        setObjectName(QStringLiteral("profileStat"));
        // Joins both texts into one name, such as "Posts: 42", because the value and its label are
        // separate child widgets.
        setAccessibleName(stat.label + QStringLiteral(": ") + stat.value);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(S::statGap);
        auto *value = new ElidedText(stat.value, style.statValue, &AppTheme::txtPrimary, 1, this);
        value->setAlignment(Qt::AlignHCenter);
        column->addWidget(value);
        auto *label = new ElidedText(stat.label, style.statLabel, &AppTheme::txtSecondary, 1, this);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label);
    }
};

} // namespace

// Members are initialised in the order they are declared, and the later ones rely on it:
// `normalize` reads `m_profile`, not the moved-from parameter, and `m_expanded` reads `m_options`.
// Moving these fields in the class would break that.
SocialProfileCard::SocialProfileCard(QJsonObject profile, SocialPlatform platform, Options options, QWidget *parent)
    : QWidget(parent),
      m_profile(std::move(profile)),
      m_platform(platform),
      m_options(std::move(options)),
      m_normalized(normalize(m_profile, m_platform)),
      m_expanded(m_options.expanded)
{
    setObjectName(m_options.asHeader ? QStringLiteral("socialProfileHeader") : QStringLiteral("socialProfileCard"));
    if (m_options.asHeader) {
        // Must run before `buildHeader`, which lays out one view for each entry. The list card
        // never fills `m_stats`.
        m_stats = headerStats(m_profile, m_platform);
        buildHeader();
    } else {
        buildCard();
    }
}

SocialProfileCard::~SocialProfileCard() = default;

QString SocialProfileCard::plainText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double:
        // Whole numbers take the integer path because the default double format keeps six
        // significant digits: 1200000 would come out as "1.2e+06". A fraction such as 2.5 still
        // uses that format.
        if (const std::optional<qint64> n = wholeNumber(value))
            return QString::number(*n);
        return QString::number(value.toDouble());
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, undefined, arrays and objects have no plain form and read as empty text.
    default: return QString();
    }
}

// Maps the field names of each platform onto the same few slots. A slot the platform does not fill
// keeps its default, so a new platform needs its own case here or only its icon would be set.
SocialProfileCard::NormalizedProfile SocialProfileCard::normalize(const QJsonObject &profile, SocialPlatform platform)
{
    NormalizedProfile n;
    n.iconAsset = providerIconAsset(toWire(platform));
    const QString at = QStringLiteral("@");
    switch (platform) {
    case SocialPlatform::facebook:
        n.title = textOf(profile, "name");
        n.subtitle = countSubtitle(kFollowers, profile.value(QLatin1String("followerCount")));
        n.description = textOf(profile, "description");
        n.imageUrl = textOf(profile, "profileImageUrl");
        break;
    case SocialPlatform::instagram:
        n.title = at + textOf(profile, "username");
        n.subtitle = nonEmpty(textOf(profile, "name"));
        n.description = textOf(profile, "bio");
        n.imageUrl = textOf(profile, "profileImageUrl");
        // The subtitle already holds the person's name here, so the follower count goes to the
        // extra line. No other platform uses that slot.
        n.extraLine = countSubtitle(kFollowers, profile.value(QLatin1String("followerCount")));
        break;
    case SocialPlatform::twitter: {
        const QString name = textOf(profile, "name");
        const QString handle = at + textOf(profile, "screen_name");
        // The handle moves up when there is no name. Name "Ada" with screen name "ada" gives the
        // title "Ada" over "@ada"; without the name the title is "@ada" and the subtitle stays
        // unset, so the handle is not shown twice.
        n.title = name.isEmpty() ? handle : name;
        if (!name.isEmpty())
            n.subtitle = handle;
        n.description = textOf(profile, "description");
        n.imageUrl = textOf(profile, "profile_image_url_https");
        break;
    }
    case SocialPlatform::youtube:
        n.title = textOf(profile, "title");
        n.subtitle = countSubtitle(kSubscribers, profile.value(QLatin1String("subscriberCount")));
        n.description = textOf(profile, "description");
        n.imageUrl = textOf(profile, "thumbnailUrl");
        break;
    case SocialPlatform::reddit:
        n.title = textOf(profile, "name");
        n.subtitle = countSubtitle(kSubscribers, profile.value(QLatin1String("subscriberCount")));
        n.description = textOf(profile, "description");
        n.imageUrl = textOf(profile, "iconImg");
        break;
    }
    return n;
}

// The order of the checks is the order on screen. A Facebook profile with `followerCount` 1500 and
// `likeCount` 0 gives "Followers" with the compacted 1500, then "Fans" with "0".
QList<SocialProfileCard::Stat> SocialProfileCard::headerStats(const QJsonObject &profile, SocialPlatform platform)
{
    QList<Stat> stats;
    if (present(profile, "followerCount"))
        stats << Stat{QStringLiteral("Followers"), statValue(profile.value(QLatin1String("followerCount")))};
    if (platform == SocialPlatform::facebook && present(profile, "likeCount"))
        stats << Stat{QStringLiteral("Fans"), statValue(profile.value(QLatin1String("likeCount")))};
    if (platform == SocialPlatform::instagram && present(profile, "postCount"))
        stats << Stat{QStringLiteral("Posts"), statValue(profile.value(QLatin1String("postCount")))};
    return stats;
}

bool SocialProfileCard::isLongDescription(const QString &text)
{
    // The size counts UTF-16 units, so many emoji count as two. Exactly 120 units without a line
    // break is still short; a line break makes even a two-word text long.
    return text.size() > kLongDescription || text.contains(QLatin1Char('\n'));
}

// The list form leaves its title to the entity card, while the header makes its own; `m_card` is
// set in the list form only and so tells them apart.
ElidedText *SocialProfileCard::titleText() const { return m_card ? m_card->titleText() : m_title; }

ElidedText *SocialProfileCard::subtitleText() const { return m_subtitle; }

// Setting the current state again does nothing, so a host may hand the state back from
// `expandedChanged` without a loop. The field changes before the widgets and the signal, so
// `syncDescription` and listeners that call `isExpanded` see the new state.
void SocialProfileCard::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    syncDescription();
    Q_EMIT expandedChanged(m_expanded);
}

// ---- the list card ----

void SocialProfileCard::buildCard()
{
    const SocialProfileStyle style = S::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_avatar =
        new ProfileAvatar(m_normalized.imageUrl, m_normalized.title, m_normalized.iconAsset, ProfileAvatar::Form::card);
    m_card = new VelsaronCard(m_avatar, m_normalized.title, this);
    m_card->setSubtitle(m_normalized.subtitle);
    // Facebook and Instagram descriptions get the collapsible widget as the card's body. For the
    // other platforms the entity card shows the text itself, so `m_description` and `m_toggle`
    // stay null and `setExpanded` changes only the flag and emits the signal.
    const bool expandable = (m_platform == SocialPlatform::facebook || m_platform == SocialPlatform::instagram) &&
                            !m_normalized.description.isEmpty();
    if (expandable)
        m_card->setBody(buildDescription(m_normalized.description, false));
    else
        m_card->setDescription(nonEmpty(m_normalized.description));
    if (m_normalized.extraLine) {
        m_extraLine = new ElidedText(*m_normalized.extraLine, style.extraLine, &AppTheme::txtSecondary, 1);
        m_extraLine->setObjectName(QStringLiteral("profileExtraLine"));
        m_card->setActions({m_extraLine});
    }
    if (m_options.onTap)
        m_card->setOnTap(m_options.onTap);
    column->addWidget(m_card);
    // The button is a child of this widget but in no layout, so it floats over the entity card and
    // `placeRemove` has to position it.
    if (m_options.onRemove) {
        m_remove = new GlyphButton(Glyph::x, QStringLiteral("Remove"), this);
        m_remove->setObjectName(QStringLiteral("profileRemove"));
        m_remove->setToolTip(QStringLiteral("Remove"));
        m_remove->setGlyphSize(S::removeGlyph);
        m_remove->setTapRadius(S::removeGlyph / 2);
        m_remove->setColorToken(&AppTheme::txtTertiary);
        connect(m_remove, &QAbstractButton::clicked, this, [this] {
            if (m_options.onRemove)
                m_options.onRemove();
        });
        m_remove->raise();
        placeRemove();
    }
}

void SocialProfileCard::placeRemove()
{
    if (!m_remove)
        return;
    // The size must be settled first, since the position is worked out from the button's width.
    // With a card 400 wide, a button 30 wide and an inset of 8, x is 400 - 8 - 30 = 362.
    m_remove->adjustSize();
    m_remove->move(width() - S::removeInset - m_remove->width(), S::removeInset);
    m_remove->raise();
}

void SocialProfileCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the button, so it would drift from the right edge if it were not placed
    // again after each resize. The header has no button and the call returns at once.
    placeRemove();
}

// ---- the page header ----

void SocialProfileCard::buildHeader()
{
    const SocialProfileStyle style = S::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::blockGap);

    auto *row = new QHBoxLayout;
    row->setSpacing(S::avatarGap);
    m_avatar = new ProfileAvatar(m_normalized.imageUrl, m_normalized.title, m_normalized.iconAsset,
                                 ProfileAvatar::Form::header, body);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(S::subtitleGap);
    // Equal stretches above and below the texts keep them centred against the avatar, with or
    // without a subtitle.
    texts->addStretch(1);
    m_title = new ElidedText(m_normalized.title, style.headerTitle, &AppTheme::txtPrimary, 0, body);
    m_title->setObjectName(QStringLiteral("profileTitle"));
    texts->addWidget(m_title);
    // Count subtitles are recognised by their opening words, so the literals below must keep
    // matching `kFollowers` and `kSubscribers`. If a prefix changed there alone, its count would
    // show up as a subtitle here.
    const QString subtitle = m_normalized.subtitle.value_or(QString());
    // Counts show as figures below instead.
    if (!subtitle.isEmpty() && !subtitle.startsWith(QStringLiteral("Followers:")) &&
        !subtitle.startsWith(QStringLiteral("Subscribers:"))) {
        m_subtitle = new ElidedText(subtitle, style.headerSubtitle, &AppTheme::txtSecondary, 1, body);
        m_subtitle->setObjectName(QStringLiteral("profileSubtitle"));
        texts->addWidget(m_subtitle);
    }
    texts->addStretch(1);
    row->addLayout(texts, 1);
    column->addLayout(row);

    if (!m_stats.isEmpty()) {
        auto *statsRow = new QHBoxLayout;
        statsRow->setSpacing(0);
        for (const Stat &stat : std::as_const(m_stats)) {
            auto *view = new StatView(stat, style, body);
            // The same stretch for each view shares the row evenly: two figures take half the
            // width each.
            statsRow->addWidget(view, 1);
            m_statViews << view;
        }
        column->addLayout(statsRow);
    }
    if (!m_normalized.description.isEmpty())
        column->addWidget(buildDescription(m_normalized.description, true));

    auto *box = new CleanContainer(body, QMargins(S::headerPad, S::headerPad, S::headerPad, S::headerPad),
                                   S::headerRadius, this);
    box->setObjectName(QStringLiteral("profileHeaderBox"));
    outer->addWidget(box);
}

// ---- the description ----

QWidget *SocialProfileCard::buildDescription(const QString &text, bool header)
{
    const SocialProfileStyle style = S::forWidget(this);
    // Made without a parent; both callers pass the returned holder straight on, to the entity card
    // or to the header's column.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("profileDescription"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::toggleGap);
    m_description = new ElidedText(text, header ? style.headerDescription : style.cardDescription,
                                   &AppTheme::txtSecondary, S::collapsedLines, holder);
    m_description->setObjectName(QStringLiteral("profileDescriptionText"));
    column->addWidget(m_description);
    // A short text also gets the toggle if the card is made expanded, or the user could not
    // collapse it. The choice is made once, here: a later `setExpanded` adds no toggle.
    if (isLongDescription(text) || m_expanded) {
        m_toggle = new TextActionButton(QString(), {}, holder);
        markProfileAccessible(m_toggle, QAccessible::Button);
        markProfileExpandable(m_toggle, m_expanded);
        m_toggle->setObjectName(QStringLiteral("profileMoreToggle"));
        m_toggle->setTextStyle(style.toggle);
        m_toggle->setContentTone(AppTheme::accent());
        m_toggle->setPadding(QMargins());
        // Reads the state at the time of the press, so the toggle also works after `setExpanded`
        // was called from outside.
        m_toggle->setOnPressed([this] { setExpanded(!m_expanded); });
        column->addWidget(m_toggle, 0, Qt::AlignLeft);
    }
    // Has to follow the creation of the toggle, which starts with an empty label; this call writes
    // "more" or "less" and sets the line limit for the starting state.
    syncDescription();
    return holder;
}

void SocialProfileCard::syncDescription()
{
    if (!m_description)
        return;
    // A limit of 0 lifts the cap and shows the whole text.
    m_description->setMaxLines(m_expanded ? 0 : S::collapsedLines);
    if (m_toggle) {
        m_toggle->setText(m_expanded ? QStringLiteral("less") : QStringLiteral("more"));
        markProfileExpandable(m_toggle, m_expanded);
    }
    // The height the text needs has changed, so the layout around this widget must ask for its
    // size again.
    updateGeometry();
}

} // namespace solmek
