#pragma once

#include "kit/elegant_card.h"
#include "models/review.h"

#include <QColor>
#include <QDateTime>

#include <functional>

namespace solmek {

class ElegantToneChip;
class ElidedText;
class ReviewProviderGlyph;

// One review in the reviews list: its star tile, title, excerpt and byline, the source's mark
// and the reply chip. The whole card opens the review. Named to assistive technology by its
// title and rating.
class ReviewRow : public ElegantCard {
    Q_OBJECT
public:
    ReviewRow(const Review &review, std::function<void()> onOpen, const QDateTime &now = QDateTime::currentDateTime(),
              QWidget *parent = nullptr);

    const Review &review() const { return m_review; }
    QString starText() const;
    ElidedText *titleText() const { return m_title; }
    ElidedText *excerptText() const { return m_excerpt; }
    ElidedText *bylineText() const { return m_byline; }
    // The "Reply drafted" or "Replied" chip; null without one.
    ElegantToneChip *replyChip() const { return m_chip; }
    ReviewProviderGlyph *providerGlyph() const { return m_glyph; }

    // The rating's colour on the list: 1–2 critical, 4–5 success, otherwise neutral.
    static QColor toneOf(int rating);

private:
    Review m_review;
    ElidedText *m_title = nullptr;
    ElidedText *m_excerpt = nullptr;
    ElidedText *m_byline = nullptr;
    ElegantToneChip *m_chip = nullptr;
    ReviewProviderGlyph *m_glyph = nullptr;
};

} // namespace solmek
