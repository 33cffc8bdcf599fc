/*
 * Supplies the pieces a found-content card is put together from: forgiving readers for its JSON
 * metadata, small self-painting widgets, click surfaces, and the quoted tweet with its pictures.
 * Most colours are looked up at paint time, so a theme change needs just a repaint, while LinkText
 * keeps the colour it was given. Links end in ContentMessageCard::launch(). Only the chevron
 * depends on time: it stays subscribed to the shared ticker from being shown until its turn ends
 * or it is hidden or destroyed.
 */
#include "features/chat/content_message_card_parts.h"

#include "features/chat/chat_card_style.h"
#include "features/chat/reads_as_text.h"
#include "features/chat/shimmer_ticker.h"
#include "kit/media_image.h"
#include "kit/svg_asset.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace solmek::content_card_parts {

namespace {

// The tweet's quote: its pictures' side, the lines of what it replies to, the handle's pill.
constexpr int kImage = 120;
constexpr int kReplyLines = 3;
constexpr int kPillRadius = 10;

// The quote's bar in the accent colour at its leading edge.
class QuoteBar : public QWidget {
public:
    static constexpr int barWidth = 3;

    // Only the width is fixed; the height follows the row shared with the quote's text, so the bar
    // is as long as the text.
    explicit QuoteBar(QWidget *parent) : QWidget(parent) { setFixedWidth(barWidth); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), ChatCardStyle::forWidget(this).contentQuoteBar);
    }
};

// A rounded box on the warm muted surface (the reply context, the handle pill, the missing
// thumbnail).
class MutedBox : public QWidget {
public:
    MutedBox(int radius, QWidget *parent) : QWidget(parent), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::warmSurfaceMutedClr(this));
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    int m_radius;
};

// Gives null when there is no text to quote, and the caller then adds no block. A missing author
// only costs the "Replying to" line.
QWidget *replyContextBlock(const QJsonObject &reply, QWidget *parent)
{
    // The first key that holds a string wins, even an empty one, since value_or() looks further
    // only when there is no value: authorHandle "" with author "desk" leaves the author empty.
    QString author = text(reply, QStringLiteral("authorHandle"))
                         .value_or(text(reply, QStringLiteral("author_handle"))
                                       .value_or(text(reply, QStringLiteral("author")).value_or(QString())));
    const QString body =
        text(reply, QStringLiteral("text")).value_or(text(reply, QStringLiteral("body")).value_or(QString()));
    if (body.trimmed().isEmpty())
        return nullptr;
    // Keeps an empty name empty; withAt() would turn it into a lone "@".
    if (!author.isEmpty())
        author = withAt(author);
    const ChatCardStyle style = ChatCardStyle::forWidget(parent);
    auto *box = new MutedBox(AppTheme::radiusControl, parent);
    auto *column =
        vbox(box, AppTheme::space2, QMargins(AppTheme::space8, AppTheme::space6, AppTheme::space8, AppTheme::space6));
    if (!author.isEmpty())
        column->addWidget(
            plain(QStringLiteral("Replying to ") + author, style.contentHandle, &AppTheme::warmTextMutedClr, 1, box));
    column->addWidget(plain(body.trimmed(), style.contentMeta, &AppTheme::warmTextMutedClr, kReplyLines, box));
    return box;
}

} // namespace

// ---- metadata readers and layout helpers

std::optional<QString> text(const QJsonObject &m, const QString &key)
{
    // A missing key, null, a number or an object gives no value, but an empty string is a value.
    // Callers for whom blank means missing use trimmed().
    const QJsonValue v = m.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QString> trimmed(const QJsonObject &m, const QString &key)
{
    const auto v = text(m, key);
    // Blank and missing are one case here, so a caller that gets a value has something to show.
    if (!v || v->trimmed().isEmpty())
        return std::nullopt;
    return v->trimmed();
}

QString withAt(const QString &handle)
{
    // Can be applied twice without harm: "desk" and "@desk" both give "@desk".
    return handle.startsWith(QLatin1Char('@')) ? handle : QLatin1Char('@') + handle;
}

ElidedText *plain(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int lines,
                  QWidget *parent)
{
    return new ElidedText(value, style, color, lines, parent);
}

QVBoxLayout *vbox(QWidget *w, int spacing, QMargins margins)
{
    // Passing w to the constructor installs the layout, so w must not have one yet and owns this
    // one from now on.
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(margins);
    l->setSpacing(spacing);
    return l;
}

// ---- ScoreChip

constexpr int kScoreRadius = 10;

// Text and band are fixed here, so another score takes another chip, which the card's rebuild
// makes.
ScoreChip::ScoreChip(double score, QWidget *parent)
    : QWidget(parent), m_text(ContentMessageCard::scoreText(score)), m_band(ContentMessageCard::scoreBand(score))
{
    readsAsText(this, m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QSize ScoreChip::sizeHint() const
{
    // The size policy is Fixed, so this hint is the chip's size: the text plus padding on both
    // sides.
    const QFontMetrics fm(ChatCardStyle::forWidget(this).contentScore.font());
    return {fm.horizontalAdvance(m_text) + 2 * AppTheme::space8, fm.height() + 2 * AppTheme::space2};
}

std::pair<QColor, QColor> ScoreChip::colors() const
{
    const ChatCardStyle s = ChatCardStyle::forWidget(this);
    switch (m_band) {
    case ContentMessageCard::ScoreBand::high: return {s.scoreHighText, s.scoreHighFill};
    case ContentMessageCard::ScoreBand::medium: return {s.scoreMediumText, s.scoreMediumFill};
    // Low leaves the switch for the return below. With no default label, the compiler can still
    // warn about a band added later.
    case ContentMessageCard::ScoreBand::low: break;
    }
    return {s.scoreLowText, s.scoreLowFill};
}

void ScoreChip::paintEvent(QPaintEvent *)
{
    const auto [fg, fill] = colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(fg, 0.15), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kScoreRadius, kScoreRadius);
    p.setFont(ChatCardStyle::forWidget(this).contentScore.font());
    p.setPen(fg);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

// ---- TintedIcon

TintedIcon::TintedIcon(QString asset, int size, QWidget *parent) : QWidget(parent), m_asset(std::move(asset))
{
    setFixedSize(size, size);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void TintedIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    SvgAsset::paint(p, QRectF(rect()), m_asset, AppTheme::warmTextMutedClr(this));
}

// ---- ChevronToggle

constexpr int kChevron = 14;

// The turn is timed from construction, not from the first paint. The card makes a new chevron at
// each toggle, so its birth marks the toggle; one shown late starts part way through or at the
// end.
ChevronToggle::ChevronToggle(char32_t glyph, qreal openTurn, bool turning, QWidget *parent)
    : KitButton(parent), m_glyph(glyph), m_turn(openTurn), m_born(ShimmerTicker::instance().nowMs()), m_turning(turning)
{
    setCheckable(true);
    setFixedSize(kChevron + 2 * AppTheme::space4, kChevron + 2 * AppTheme::space4);
}

// The ticker was given this widget's address, so it has to be released before the widget is gone.
ChevronToggle::~ChevronToggle() { ShimmerTicker::instance().unsubscribe(this); }

void ChevronToggle::showEvent(QShowEvent *event)
{
    KitButton::showEvent(event);
    // A chevron at rest does not subscribe. One hidden in mid-turn still has the flag set and
    // subscribes again when shown.
    if (m_turning)
        ShimmerTicker::instance().subscribe(this);
}

void ChevronToggle::hideEvent(QHideEvent *event)
{
    KitButton::hideEvent(event);
    ShimmerTicker::instance().unsubscribe(this);
}

void ChevronToggle::paintEvent(QPaintEvent *)
{
    qreal open = isChecked() ? 1 : 0;
    if (m_turning) {
        // The clamp holds the angle at its end when a paint comes later than turnMs.
        const qreal progress =
            std::clamp(qreal(ShimmerTicker::instance().nowMs() - m_born) / turnMs, qreal(0), qreal(1));
        // The easing starts slowly: a quarter of the way through, InOutCubic gives 4 * 0.25^3 =
        // 0.0625, so a chevron opening by 90 degrees stands at about 5.6 and a closing one at
        // 84.4. Halfway, both stand at 45.
        const qreal eased = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(progress);
        open = isChecked() ? eased : 1 - eased;
        if (progress >= 1) {
            // The last frame ends the turn from within the paint; later paints take the resting
            // angle from isChecked() alone.
            m_turning = false;
            ShimmerTicker::instance().unsubscribe(this);
        }
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, AppTheme::radiusSmall);
    // With the origin at the centre the glyph turns about its own middle, hence a box from -7 to
    // 7.
    p.translate(QRectF(rect()).center());
    p.rotate(m_turn * open);
    const QRectF box(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron);
    LucideIcon::paint(p, box, m_glyph, kChevron, AppTheme::warmTextMutedClr(this));
    // The focus ring is in widget coordinates and must not turn with the glyph.
    p.resetTransform();
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
}

// ---- LinkText

LinkText::LinkText(QString label, TextStyle style, QColor color, bool underline, std::optional<QString> url,
                   QWidget *parent)
    : KitButton(parent),
      m_label(std::move(label)),
      m_style(style),
      m_color(color),
      m_underline(underline),
      m_url(std::move(url))
{
    setAccessibleName(m_label);
    // A Preferred width lets a tight row squeeze the label below its hint; paintEvent() then
    // shortens it with an ellipsis.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_url) {
        connect(this, &QAbstractButton::clicked, this, [this] { ContentMessageCard::launch(*m_url); });
    } else {
        // Without an address this is a mere label: it takes no focus, and mouse events go to the
        // widget beneath, so a tap on the source name still opens or closes the card's rules.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QSize LinkText::sizeHint() const
{
    const QFontMetrics fm(m_style.font());
    return {fm.horizontalAdvance(m_label) + 1, int(std::ceil(m_style.lineHeightPx()))};
}

void LinkText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font = m_style.font();
    // A caller may ask for the underline regardless; it appears only if there is an address to
    // open.
    font.setUnderline(m_underline && m_url.has_value());
    p.setFont(font);
    p.setPen(m_color);
    p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(m_label, Qt::ElideRight, width()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
}

// ---- SectionButton, TapArea, LinkColumn

void SectionButton::paintEvent(QPaintEvent *)
{
    // Paints just the hover shade and the focus ring; the row's chevron and label are child
    // widgets and come out on top.
    QPainter p(this);
    paintHoverOverlay(p, 0);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
}

TapArea::TapArea(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap))
{
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
}

void TapArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release inside the area, so sliding off before letting go cancels the tap. The call
    // comes last because onTap may rebuild the card and drop this widget; nothing here touches the
    // widget afterwards.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTap();
}

LinkColumn::LinkColumn(const QString &name, QString url, QWidget *parent) : KitButton(parent), m_url(std::move(url))
{
    setAccessibleName(name);
    connect(this, &QAbstractButton::clicked, this, [this] { ContentMessageCard::launch(m_url); });
}

// The size comes from the layout of the contents, so a wrapped title gets the height it needs at a
// given width. Without a layout the answers are an invalid size, false and -1, Qt's values for no
// preference.
QSize LinkColumn::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(); }

bool LinkColumn::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int LinkColumn::heightForWidth(int w) const { return layout() ? layout()->totalHeightForWidth(w) : -1; }

void LinkColumn::paintEvent(QPaintEvent *)
{
    if (showsFocusRing()) {
        QPainter p(this);
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusControl, this);
    }
}

// ---- ThumbnailFrame and the tweet's quote

ThumbnailFrame::ThumbnailFrame(const QString &url, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *image = new MediaImage(url, MediaImage::Fit::cover, AppTheme::radiusMenu, this);
    auto *failed = new MutedBox(AppTheme::radiusMenu, this);
    // The layout skips a hidden widget, so whichever of the two is visible takes the whole frame.
    failed->hide();
    stack->addWidget(image);
    stack->addWidget(failed);
    connect(image, &MediaImage::stateChanged, this, [image, failed](MediaImage::State state) {
        // Tested anew at each change, so a picture that leaves the failed state comes back.
        const bool broken = state == MediaImage::State::failed;
        image->setVisible(!broken);
        failed->setVisible(broken);
    });
}

// Stacks reply context, handle, quote and pictures from the top. Parts without data are left out
// altogether, so they leave no gap; only the tweet's text is required.
QWidget *tweetQuote(const QJsonObject &m, const QString &tweet, QWidget *parent)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(parent);
    auto *w = new QWidget(parent);
    auto *column = vbox(w, AppTheme::space8);
    if (m.value(QStringLiteral("replyContext")).isObject())
        if (QWidget *reply = replyContextBlock(m.value(QStringLiteral("replyContext")).toObject(), w))
            column->addWidget(reply);
    if (const auto handle = ContentMessageCard::authorHandle(m)) {
        auto *pill = new MutedBox(kPillRadius, w);
        auto *pillRow = new QHBoxLayout(pill);
        pillRow->setContentsMargins(AppTheme::space8, AppTheme::space2, AppTheme::space8, AppTheme::space2);
        pillRow->addWidget(plain(*handle, style.contentHandle, &AppTheme::warmTextBodyClr, 1, pill));
        // Left alignment keeps the pill at the width of its text; otherwise the column would
        // stretch it across the card.
        column->addWidget(pill, 0, Qt::AlignLeft);
    }
    auto *quote = new QHBoxLayout;
    quote->setSpacing(AppTheme::space12);
    quote->addWidget(new QuoteBar(w));
    quote->addWidget(plain(tweet, style.contentQuote, &AppTheme::warmTextBodyClr, 0, w), 1);
    column->addLayout(quote);
    const QStringList images = ContentMessageCard::imageUrls(m);
    if (!images.isEmpty()) {
        // Made only for a tweet with pictures, as an empty grid would still cost the column's
        // spacing.
        auto *grid = new QWidget(w);
        auto *flow = new WrapRowLayout(grid, AppTheme::space8, AppTheme::space8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &url : images) {
            auto *image = new MediaImage(url, MediaImage::Fit::cover, AppTheme::radiusMenu, grid);
            image->setFixedSize(kImage, kImage);
            // A picture that fails is hidden with no box in its place, unlike in ThumbnailFrame.
            // The image is its own context, so the connection ends with it.
            QObject::connect(image, &MediaImage::stateChanged, image, [image](MediaImage::State state) {
                if (state == MediaImage::State::failed)
                    image->hide();
            });
            flow->addWidget(image);
        }
        column->addWidget(grid);
    }
    return w;
}

} // namespace solmek::content_card_parts
