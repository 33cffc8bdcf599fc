/*
 * Lays out one news feed as a card: a round mark, a column with title, chips and address, and a
 * remove button. The feed arrives as a JSON object whose fields may go by either of two names, and
 * firstText() picks the one that has text. Parts with nothing to show are not created, so the
 * card's height follows its data. The card deletes nothing itself: its button only emits
 * removeRequested(), and the receiver acts on it.
 */
#include "features/profile/news_card.h"

#include "features/profile/trackers_style.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = TrackersStyle;

// Returns the first non-empty string among the keys, in the order given. A missing key or a value
// that is not a string reads as empty, so with "feedName" set to "" and "name" set to "Daily" the
// result is "Daily".
QString firstText(const QJsonObject &item, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString text = item.value(QLatin1String(key)).toString();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

// The round leading mark: the paper glyph on the secondary background.
class NewsAvatar : public QWidget {
public:
    explicit NewsAvatar(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(Style::avatarSide, Style::avatarSide);
        // A purely decorative mark: mouse events pass through to the widget beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgSecondary(this));
        p.drawEllipse(QRectF(rect()));
        // Painted after the circle, since the glyph lies on top of it.
        LucideIcon::paint(p, QRectF(rect()), Glyph::newspaper, Style::avatarGlyph, AppTheme::txtSecondary(this));
    }
};

// A small tag with a glyph and a text, on the secondary background.
class MetadataChip : public QWidget {
public:
    MetadataChip(char32_t glyph, const QString &text, QWidget *parent) : QWidget(parent), m_glyph(glyph)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Style::chipPadH, Style::chipPadV, Style::chipPadH, Style::chipPadV);
        row->setSpacing(0);
        // Keeps room for the glyph, which is painted in paintEvent() and is not a widget the
        // layout knows of. The width must match the size and place used there, or the text would
        // run into the glyph.
        row->addSpacing(Style::chipGlyph + Style::chipGlyphGap);
        auto *label = new ElidedText(text, Style::chip(), AppTheme::txtSecondary, 1, this);
        label->setObjectName(QStringLiteral("newsCardChipText"));
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), Style::chipRadius, Style::chipRadius);
        p.fillPath(box, AppTheme::bgSecondary(this));
        // Starts at the left padding and is centred in the height: a 12-point glyph in a chip 21
        // high gets its top at 4.5. The division by 2.0 keeps the half.
        const QRectF mark(Style::chipPadH, (height() - Style::chipGlyph) / 2.0, Style::chipGlyph, Style::chipGlyph);
        LucideIcon::paint(p, mark, m_glyph, Style::chipGlyph, AppTheme::txtSecondary(this));
    }

private:
    char32_t m_glyph;
};

} // namespace

NewsCard::NewsCard(const QJsonObject &item, QWidget *parent) : QWidget(parent), m_item(item)
{
    setObjectName(QStringLiteral("newsCard"));
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new NewsAvatar(content), 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space6);
    // Must be created before the first call of title(), which reads this widget's text. The button
    // and the accessible names below depend on it.
    m_title = new ElidedText(titleOf(item), Style::cardTitle(), AppTheme::txtPrimary, 2, content);
    m_title->setObjectName(QStringLiteral("newsCardTitle"));
    column->addWidget(m_title);

    const QString type = firstText(item, {"feedType", "type"}).toUpper();
    const QString language = firstText(item, {"feedLanguage", "language"}).toUpper();
    // The chip row is added only when it has a chip; an empty one would still bring the column's
    // spacing with it.
    if (!type.isEmpty() || !language.isEmpty()) {
        auto *chips = new QWidget(content);
        auto *wrap = new WrapRowLayout(chips, Style::chipGap, Style::chipGap);
        wrap->setContentsMargins(0, 0, 0, 0);
        if (!type.isEmpty()) {
            wrap->addWidget(buildMetadataChip(Glyph::rss, type));
            // Recorded next to each chip, so chipTexts() has the same texts in the same order as
            // the screen, already in upper case.
            m_chips << type;
        }
        if (!language.isEmpty()) {
            wrap->addWidget(buildMetadataChip(Glyph::globe, language));
            m_chips << language;
        }
        column->addWidget(chips);
    }
    const QString url = address();
    if (!url.isEmpty()) {
        // Stays null for a feed without an address, so code that uses m_address has to allow for
        // that.
        m_address = new ElidedText(url, Style::address(), AppTheme::txtTertiary, 2, content);
        m_address->setObjectName(QStringLiteral("newsCardAddress"));
        column->addWidget(m_address);
    }
    // The column takes the spare width, which pushes the remove button to the end of the row.
    row->addLayout(column, 1);

    // The name includes the feed's title, so that the remove buttons in a list of cards can be
    // told apart by a screen reader.
    m_remove = new GlyphButton(Glyph::trash2, QStringLiteral("Remove ") + title(), content);
    m_remove->setObjectName(QStringLiteral("newsCardRemove"));
    m_remove->setToolTip(QStringLiteral("Remove"));
    m_remove->setGlyphSize(Style::removeGlyph);
    connect(m_remove, &QAbstractButton::clicked, this, &NewsCard::removeRequested);
    row->addWidget(m_remove, 0, Qt::AlignTop);

    auto *card = new ElegantCard(
        content, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
    card->setObjectName(QStringLiteral("newsCardSurface"));
    card->setAccessibleName(title());
    // Chips and address in one line, such as "RSS EN" followed by the address. An empty address
    // leaves a trailing space, which trimmed() takes away; with no chips either, the description
    // is empty.
    card->setAccessibleDescription(QStringList(m_chips + QStringList(url)).join(u' ').trimmed());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    setAccessibleName(title());
}

// Static, so a caller can get the same title, fallback included, from the raw object without
// building a card.
QString NewsCard::titleOf(const QJsonObject &item)
{
    const QString title = firstText(item, {"feedName", "name"});
    return title.isEmpty() ? QStringLiteral("Unknown Feed") : title;
}

QString NewsCard::title() const { return m_title->text(); }

QString NewsCard::address() const { return firstText(m_item, {"feedUrl", "url"}); }

QWidget *NewsCard::buildMetadataChip(char32_t glyph, const QString &text)
{
    auto *chip = new MetadataChip(glyph, text, this);
    chip->setObjectName(QStringLiteral("newsCardChip"));
    return chip;
}

} // namespace solmek
