/*
 * Provides the widgets and helpers the profile hub is put together from. The rows and text cards
 * add a layout and their own painting to KitButton, whose clicked signal carries the tap to
 * whoever built them; nothing here loads data or navigates. hubSettingsCard stacks finished rows
 * with rules between them, and hubCut shortens a text before it goes into a card. Sizes and text
 * styles come from ProfileHubStyle, and borders and fills ask AppTheme for their colour each time
 * they are painted.
 */
#include "features/profile/profile_hub_parts.h"

#include "features/profile/profile_hub_style.h"
#include "kit/asset_icon.h"
#include "kit/clean_container.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/text_capitals.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = ProfileHubStyle;

// The rounded tile in the card colour with a thin neutral border, the icon at half its size.
class IconTile : public QWidget {
public:
    // The tile is a fixed square, and integer division sizes the icon: a tile of 36 holds an icon
    // of 18.
    IconTile(const QString &icon, int size, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(size, size);
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        auto *image = new AssetIcon(QStringLiteral("assets/icons/") + icon + QStringLiteral(".svg"), size / 2,
                                    &AppTheme::txtPrimary, this);
        box->addWidget(image, 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole border inside
        // the widget and crisp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::tileRadius, S::tileRadius);
    }
};

// A thin rule in the border colour, starting `indent` from the left.
class HubRule : public QWidget {
public:
    HubRule(int indent, QWidget *parent) : QWidget(parent), m_indent(indent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The widget itself spans the full width and just the painting is indented: with an indent
        // of 64 and a width of 300, it fills 236 px from x = 64.
        p.fillRect(QRect(m_indent, 0, width() - m_indent, 1), AppTheme::bdrLight(this));
    }

private:
    int m_indent;
};

} // namespace

HubRow::HubRow(const QString &icon, const QString &title, const QString &subtitle, int tileSize, QWidget *parent)
    : KitButton(parent), m_title(title)
{
    setObjectName(QStringLiteral("hubRow"));
    // The visible texts are child widgets, so the button needs its own name and description for
    // assistive tools.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    const ProfileHubStyle style = S::forWidget(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(S::cardPad, S::rowPadV, S::cardPad, S::rowPadV);
    row->setSpacing(S::rowGap);
    row->addWidget(new IconTile(icon, tileSize, this), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(new ElidedText(title, style.rowTitle, &AppTheme::txtPrimary, 1, this));
    texts->addWidget(new ElidedText(subtitle, style.rowSubtitle, &AppTheme::txtSecondary, 1, this));
    // The stretch gives the texts all spare width, which keeps the chevron at the right edge.
    row->addLayout(texts, 1);
    auto *chevron = new PaintedGlyph(Glyph::chevronRight, S::chevron, &AppTheme::txtTertiary, this);
    // The chevron is also the context object, so Qt drops the connection when it is destroyed and
    // the captured pointer is not used after that.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, chevron,
            [chevron] { chevron->setColor(AppTheme::txtTertiary(chevron)); });
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void HubRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintHoverOverlay(p);
}

HubTextCard::HubTextCard(const QString &text, const QString &placeholder, int maxLines, const QString &link,
                         QWidget *parent)
    : KitButton(parent)
{
    setObjectName(QStringLiteral("hubTextCard"));
    // A long text wraps: the card grows with it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const ProfileHubStyle style = S::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad);
    column->setSpacing(S::rowGap);
    const bool empty = text.isEmpty();
    m_text = new ElidedText(empty ? placeholder : text, style.cardText,
                            empty ? &AppTheme::txtSecondary : &AppTheme::txtPrimary, maxLines, this);
    m_text->setObjectName(QStringLiteral("hubCardText"));
    column->addWidget(m_text);
    m_link = new ElidedText(link + QStringLiteral(" \u2192"), style.link, nullptr, 1, this);
    m_link->setColor(AppTheme::accent());
    m_link->setAlignment(Qt::AlignHCenter);
    m_link->setObjectName(QStringLiteral("hubCardLink"));
    column->addWidget(m_link);
    setAccessibleName(link);
    // Read back from the label, so the description is the placeholder when the text is empty.
    setAccessibleDescription(m_text->text());
}

QString HubTextCard::shownText() const { return m_text->text(); }

// Takes off the space and the arrow that the constructor appended: "Edit" plus 2 characters gives
// back "Edit". A change to that suffix needs the same change here.
QString HubTextCard::linkText() const { return m_link->text().chopped(2); }

void HubTextCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::cardRadius, S::cardRadius);
    // Painted after the card, with the same radius, so the overlay lies on the fill and follows
    // the rounded corners.
    paintHoverOverlay(p, S::cardRadius);
}

HubDivider::HubDivider(const QString &label, bool muted, QWidget *parent)
    : QWidget(parent), m_label(label), m_muted(muted)
{
    setObjectName(QStringLiteral("hubDivider"));
    const ProfileHubStyle style = S::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppTheme::space8, 0, 0);
    column->setSpacing(AppTheme::space8);
    // Keeps one pixel of height for the rule, which paintEvent draws and the layout knows nothing
    // of.
    column->addSpacing(1);
    auto *text = new ElidedText(label, style.dividerLabel, nullptr, 1, this);
    // setColor stores a finished colour, so it is worked out once now and again at each theme
    // change.
    const auto paintLabel = [this, text] {
        QColor color = m_muted ? AppTheme::txtSecondary(this) : AppTheme::accent();
        if (m_muted)
            color.setAlphaF(S::mutedAlpha);
        text->setColor(color);
    };
    paintLabel();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, paintLabel);
    column->addWidget(text);
}

void HubDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor color = m_muted ? AppTheme::txtSecondary(this) : AppTheme::accent();
    // The rule is fainter than its label: 0.3 against 0.6 when muted, 0.6 against the full accent
    // otherwise.
    color.setAlphaF(m_muted ? S::mutedAlpha / 2 : S::mutedAlpha);
    // Half the top margin down, which is above the label because the layout starts below that
    // margin.
    p.fillRect(QRect(0, AppTheme::space8 / 2, width(), 1), color);
}

QWidget *hubRule(int indent, QWidget *parent) { return new HubRule(indent, parent); }

// Adding the rows to the layout makes them children of the body, so callers may create them
// without a parent. Rules go between neighbours alone: 5 rows get 4 rules, one row gets none, and
// an empty list gives a card with an empty body.
QWidget *hubSettingsCard(const QList<QWidget *> &rows, int indent, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < rows.size(); ++i) {
        column->addWidget(rows.at(i));
        if (i + 1 < rows.size())
            column->addWidget(hubRule(indent, body));
    }
    auto *card = new CleanContainer(body, QMargins(), S::cardRadius, parent);
    card->setObjectName(QStringLiteral("hubCard"));
    return card;
}

QWidget *hubSectionHeader(const QString &title, QWidget *parent)
{
    const ProfileHubStyle style = S::forWidget(parent);
    auto *text = paintInCapitals(new ElidedText(title, style.sectionTitle, &AppTheme::txtSecondary, 1, parent));
    text->setObjectName(QStringLiteral("hubSectionHeader"));
    return text;
}

// The limit leaves out the dots, so a cut text has limit + 3 characters: with limit 5, "abcdefg"
// becomes "abcde...", while "abcde" stays as it is. Length is counted in UTF-16 units, as QString
// does.
QString hubCut(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    return text.left(limit) + QStringLiteral("...");
}

} // namespace solmek
