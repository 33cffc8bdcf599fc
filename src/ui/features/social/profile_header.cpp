/*
 * Builds a profile card: a round avatar beside the name and an optional bio, with an optional row
 * of figures below. The constructor does all the work from its arguments, and missing parts get no
 * widget at all. The avatar is a network picture when an address is given and the name's initial
 * otherwise, on a faint round ground that paints itself.
 */
#include "features/social/profile_header.h"

#include "features/social/account_detail_style.h"
#include "features/social/post_picture.h"
#include "features/social/social_accessible.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "utils/string_extension.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = AccountDetailStyle;

// The avatar's round ground: the accent, faint.
class AvatarGround : public QWidget {
public:
    explicit AvatarGround(QWidget *parent) : QWidget(parent)
    {
        // The side is twice the radius, so the box painted with that radius comes out as a full
        // circle.
        setFixedSize(2 * S::avatarRadius, 2 * S::avatarRadius);
        auto *box = new QHBoxLayout(this);
        // Without margins the picture or letter fills the whole circle, which the picture's corner
        // radius relies on.
        box->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::accent();
        // The accent is used at 15 percent opacity, so the card shows through and the letter in
        // full accent stands out.
        fill.setAlphaF(0.15);
        paintRoundedBox(p, QRectF(rect()), {.fill = fill, .radius = qreal(S::avatarRadius)});
    }
};

} // namespace

ProfileHeader::ProfileHeader(std::optional<QString> pictureUrl, QString name, std::optional<QString> bio,
                             QList<ProfileStat> stats, QWidget *parent)
    : CleanContainer(nullptr, QMargins(S::headerPad, S::headerPad, S::headerPad, S::headerPad), S::cardRadius, parent),
      m_name(std::move(name)),
      m_stats(std::move(stats))
{
    // The name and the stats have been moved into members by now, so the code below reads m_name
    // and m_stats, not the parameters. The base starts with no child and gets the finished body at
    // the end.
    setObjectName(QStringLiteral("profileHeader"));
    const AccountDetailStyle style = S::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::statsGap);

    auto *row = new QHBoxLayout;
    row->setSpacing(S::avatarGap);
    auto *avatar = new AvatarGround(body);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    // The choice rests on the address alone. If the picture then fails to load, the placeholder of
    // PostPicture shows, not the initial.
    if (pictureUrl && !pictureUrl->isEmpty()) {
        m_picture = new PostPicture(*pictureUrl, PostPicture::Fit::cover, avatar);
        // Replaces the general name "Picture" that PostPicture gives itself, so a screen reader
        // says whose picture it is.
        m_picture->setAccessibleName(m_name);
        // All four corners get the avatar's radius, which cuts the square picture to the circle of
        // its ground.
        m_picture->setCorners(S::avatarRadius, S::avatarRadius, S::avatarRadius, S::avatarRadius);
        avatar->layout()->addWidget(m_picture);
    } else {
        m_letter = new ElidedText(initialOf(m_name), style.name, &AppTheme::txtPrimary, 1, avatar);
        m_letter->setColor(AppTheme::accent());
        m_letter->setAlignment(Qt::AlignCenter);
        avatar->layout()->addWidget(m_letter);
    }
    row->addWidget(avatar, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    // This stretch and the one after the bio share the spare height, so the texts stay centred
    // beside the avatar, with or without a bio.
    texts->addStretch(1);
    m_nameText = new ElidedText(m_name, style.name, &AppTheme::txtPrimary, 1, body);
    m_nameText->setObjectName(QStringLiteral("profileName"));
    texts->addWidget(m_nameText);
    if (bio && !bio->isEmpty()) {
        m_bioText = new ElidedText(*bio, style.bio, &AppTheme::txtSecondary, S::bioLines, body);
        m_bioText->setObjectName(QStringLiteral("profileBio"));
        texts->addWidget(m_bioText);
    }
    texts->addStretch(1);
    // The texts take the width that the fixed avatar leaves, and so set where a long name is
    // elided.
    row->addLayout(texts, 1);
    column->addLayout(row);

    if (!m_stats.isEmpty()) {
        auto *statsRow = new QHBoxLayout;
        statsRow->setSpacing(0);
        for (const ProfileStat &stat : m_stats) {
            auto *view = new QWidget(body);
            // The column is read as one text, label first: a value of 12 labelled Posts gives
            // "Posts: 12", though the value stands on top.
            markSocialAccessible(view, QAccessible::StaticText);
            view->setObjectName(QStringLiteral("profileStat"));
            view->setAccessibleName(stat.label + QStringLiteral(": ") + stat.value);
            auto *statColumn = new QVBoxLayout(view);
            statColumn->setContentsMargins(0, 0, 0, 0);
            statColumn->setSpacing(S::statGap);
            auto *value = new ElidedText(stat.value, style.statValue, &AppTheme::txtPrimary, 1, view);
            value->setAlignment(Qt::AlignHCenter);
            statColumn->addWidget(value);
            auto *label = new ElidedText(stat.label, style.statLabel, &AppTheme::txtSecondary, 1, view);
            label->setAlignment(Qt::AlignHCenter);
            statColumn->addWidget(label);
            // Equal stretch and no spacing give the columns equal shares of the row: three in 300
            // pixels get about 100 each.
            statsRow->addWidget(view, 1);
            // Kept in the order of m_stats, so a view and its figure share an index.
            m_statViews << view;
        }
        column->addLayout(statsRow);
    }
    setChild(body);
}

QString ProfileHeader::initialOf(const QString &name) { return StringExtension::initialOf(name); }

} // namespace solmek
