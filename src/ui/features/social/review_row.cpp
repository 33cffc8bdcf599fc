/*
 * Builds one review as a tappable card: a rating tile on the left, three single-line texts in the
 * middle, and the provider mark with an optional reply chip on the right. The constructor takes
 * its texts from review_text once, and this class does not refresh them later, relative time
 * included. Ratings are kept raw and clamped to 0..5 wherever they are shown or coloured, with 0
 * shown as a dash.
 */
#include "features/social/review_row.h"

#include "features/social/review_text.h"
#include "features/social/reviews_style.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "widgets/review_provider_glyph.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kTile = ReviewsStyle::tile;

// The rating on its own tint, as a number with a star or a dash.
class StarTile : public QWidget {
public:
    StarTile(int rating, QWidget *parent) : QWidget(parent), m_rating(rating)
    {
        setFixedSize(kTile, kTile);
        setAccessibleName(text());
    }

    // Serves the painted tile and both accessible names, so they cannot differ. A rating of 0 or
    // below gives the dash, 4 gives "4★", and 7 is held to "5★".
    QString text() const
    {
        const int shown = review_text::clampedRating(m_rating);
        return shown == 0 ? QStringLiteral("—") : QString::number(shown) + QStringLiteral("★");
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = ReviewRow::toneOf(m_rating);
        QColor tint = tone;
        tint.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusSmall, AppTheme::radiusSmall);
        p.setFont(AppTheme::labelMediumStrong().font());
        p.setPen(AppTheme::toneText(tone, this));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    int m_rating;
};

} // namespace

// Clamps first, so -1 counts as 0 and 7 as 5. Both 0 and 3 fall through to neutral.
QColor ReviewRow::toneOf(int rating)
{
    const int shown = review_text::clampedRating(rating);
    if (shown == 1 || shown == 2)
        return elegantToneColor(ElegantTone::critical);
    if (shown >= 4)
        return elegantToneColor(ElegantTone::success);
    return elegantToneColor(ElegantTone::neutral);
}

ReviewRow::ReviewRow(const Review &review, std::function<void()> onOpen, const QDateTime &now, QWidget *parent)
    : ElegantCard(parent), m_review(review)
{
    setObjectName(QStringLiteral("reviewRow"));
    // The card lays out one child; the row's parts stand in it.
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    auto *tile = new StarTile(review.rating, content);
    row->addWidget(tile, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space4);
    m_title = new ElidedText(review_text::rowTitle(review), ReviewsStyle::rowTitle(), AppTheme::txtPrimary, 1, content);
    column->addWidget(m_title);
    const QString excerpt = review_text::excerpt(review.body);
    m_excerpt = new ElidedText(excerpt, AppTheme::labelMedium(), AppTheme::txtSecondary, 1, content);
    // A review without body text hides the line, so the layout keeps no space for it. The widget
    // already has a parent, so making it visible here does not open a window of its own.
    m_excerpt->setVisible(!excerpt.isEmpty());
    column->addWidget(m_excerpt);
    m_byline =
        new ElidedText(review_text::byline(review, now), AppTheme::labelSmall(), AppTheme::txtTertiary, 1, content);
    column->addWidget(m_byline);
    row->addLayout(column, 1);

    auto *end = new QVBoxLayout;
    end->setSpacing(AppTheme::space8);
    m_glyph = new ReviewProviderGlyph(review.provider, content);
    end->addWidget(m_glyph, 0, Qt::AlignRight);
    // The draft is tested first, so a review with both a draft and a vendor response shows "Reply
    // drafted". With neither, m_chip stays null.
    if (review.draft)
        m_chip = new ElegantToneChip(QStringLiteral("Reply drafted"), ElegantTone::info, false, content);
    else if (review.hasVendorResponse())
        m_chip = new ElegantToneChip(QStringLiteral("Replied"), ElegantTone::success, false, content);
    if (m_chip)
        end->addWidget(m_chip, 0, Qt::AlignRight);
    end->addStretch(1);
    row->addLayout(end);
    setPadding(QMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12));
    setChild(content);

    const QString subject = review.subjectName.trimmed();
    // The subject's name goes before the title here, the reverse of the visible title line, where
    // the review's own title wins.
    setAccessibleName((subject.isEmpty() ? m_title->text() : subject) + QStringLiteral(", ") + tile->text());
    setOnTap(std::move(onOpen));
}

// Repeats the format of StarTile::text, which is local to this file; change the two together.
QString ReviewRow::starText() const
{
    const int shown = review_text::clampedRating(m_review.rating);
    return shown == 0 ? QStringLiteral("—") : QString::number(shown) + QStringLiteral("★");
}

} // namespace solmek
