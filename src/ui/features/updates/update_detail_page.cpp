/*
 * Builds the full view of one feed item, and the skeleton that stands in for it. The page's
 * constructor hands its base a scaffold description with an empty body, then fills that body with
 * one column: header card, picture, markdown text, link card and engagement chips. Picture, link
 * card and chips are left out, together with their gap, when the item has no data for them. The
 * title bar action and the link card both go through launchUrl, which passes on only http and
 * https addresses that have a host. The skeleton uses the same column widget and card insets, so
 * its bars sit where the content will.
 */
#include "features/updates/update_detail_page.h"

#include "app/core_services.h"
#include "features/chat/api.h"
#include "features/updates/update_platforms.h"
#include "features/updates/updates_style.h"
#include "kit/asset_icon.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/media_image.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "kit/wrap_row_layout.h"
#include "platform/ui_host.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

// Used for the link card's fill, hover overlay and outline alike, so that their corners coincide.
constexpr int kCardRadius = 16;
// Serves both as the width of the idle outline and as the inset of the path it is drawn along.
constexpr qreal kBorder = 0.5;
const QString kArticleIcon = QStringLiteral("assets/icons/article.svg");

// Has the shape of a colour token, a function of the widget, so that its address can be passed to
// AssetIcon and ElidedText. The widget goes unused because the accent is looked up without one.
QColor accentToken(const QWidget *) { return AppTheme::accent(); }

// Insets of the detail body: at least 24 on each side, the text at most 800 wide.
class DetailColumn : public QWidget {
public:
    explicit DetailColumn(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    // The side insets depend on the width, which a layout's fixed margins cannot express, so they
    // are worked out anew at each resize.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // With a least inset of 24 and a text width of 800, a 1000 wide column gets (1000 - 800) /
        // 2 = 100 on each side. At 820 the formula gives 10, so 24 wins and the text is 772 wide.
        const int side = std::max(AppTheme::space24, (width() - UpdatesStyle::detailMaxWidth) / 2);
        // The layout is installed after construction, so a resize can come before there is one.
        // The left margin stands for both sides because they are set equal here; code that gives
        // them different values would break this test.
        if (layout() && layout()->contentsMargins().left() != side)
            layout()->setContentsMargins(side, AppTheme::space20, side, AppTheme::space20);
    }
};

// A round accent tile behind the platform icon.
class PlatformBadge : public QWidget {
public:
    PlatformBadge(const QString &asset, QWidget *parent) : QWidget(parent)
    {
        // The fixed size lets the icon be placed by hand, without a layout.
        setFixedSize(UpdatesStyle::detailTile, UpdatesStyle::detailTile);
        // The inset is taken off twice for the size and used once as the offset below, which
        // centres the icon in the tile.
        auto *icon =
            new AssetIcon(asset, UpdatesStyle::detailTile - 2 * UpdatesStyle::detailTileInset, &accentToken, this);
        icon->move(UpdatesStyle::detailTileInset, UpdatesStyle::detailTileInset);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The alpha is set on a local copy of the accent, so the icon on top keeps the accent at
        // full strength.
        QColor fill = AppTheme::accent();
        fill.setAlphaF(UpdatesStyle::detailTileAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(rect());
    }
};

// The link under the text: a bordered, tappable card.
class LinkCard : public KitButton {
public:
    explicit LinkCard(const QString &url, QWidget *parent = nullptr) : KitButton(parent)
    {
        setObjectName(QStringLiteral("updateDetailLinkCard"));
        // The visible text is held to one line and may be cut short; the accessible name carries
        // the whole address.
        setAccessibleName(url);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
        row->setSpacing(AppTheme::space8);
        row->addWidget(new PaintedGlyph(Glyph::link, UpdatesStyle::pillIcon, AppTheme::accent(), this));
        auto *text = new ElidedText(url, AppTheme::labelMedium(), &accentToken, 1, this);
        row->addWidget(text, 1);
        row->addWidget(new PaintedGlyph(Glyph::externalLink, UpdatesStyle::smallIcon, &AppTheme::txtTertiary, this));
        // Presses and hover have to reach the button itself and not the glyphs or the text lying
        // on it. The loop covers the children that exist now, so it must stay after the last
        // addWidget.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The path is pulled in by 0.5 on each side, so the idle outline, which reaches 0.25
        // beyond it, is not cut off at the widget's edge.
        shape.addRoundedRect(QRectF(rect()).adjusted(kBorder, kBorder, -kBorder, -kBorder), kCardRadius, kCardRadius);
        p.fillPath(shape, AppTheme::bgCard(this));
        if (isHovered() || isDown()) {
            // The clip holds the overlay inside the rounded shape. It is lifted before the outline
            // is drawn, or the outer half of the pen would be lost.
            p.setClipPath(shape);
            paintHoverOverlay(p, kCardRadius);
            p.setClipping(false);
        }
        // Keyboard focus shows as a change of both colour and width: 4 * 0.5 = 2 in the accent,
        // against 0.5 in the light border colour.
        QPen pen(showsFocusRing() ? AppTheme::accent() : AppTheme::bdrLight(this));
        pen.setWidthF(showsFocusRing() ? 4 * kBorder : kBorder);
        p.setPen(pen);
        p.drawPath(shape);
    }
};

// One engagement count: "likes: 12" on the tertiary background.
class EngagementChip : public QWidget {
public:
    EngagementChip(const QString &text, QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
        row->addWidget(new ElidedText(text, UpdatesStyle::chip(), AppTheme::txtPrimary, 1, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgTertiary(this));
        p.drawRoundedRect(rect(), UpdatesStyle::chipRadius, UpdatesStyle::chipRadius);
    }
};

// Turns an engagement value into chip text. Null, arrays and objects have no text form here and
// give an empty string.
QString jsonText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

// Describes the scaffold except for its body, which the constructor adds. The title is the
// platform's name, since the item's own title stands in the header card.
AppScaffold::Inputs scaffoldInputs(const SocialUpdate &update)
{
    AppScaffold::Inputs inputs;
    inputs.title = platformDisplayName(shownPlatform(update), update.source);
    inputs.showBack = true;
    inputs.scrollable = true;
    inputs.fullBleed = true;
    // Without an address the actions stay unset, so the title bar offers no button that could do
    // nothing.
    if (!update.url.isEmpty()) {
        auto actions = std::make_shared<QList<PageActionBuilder>>();
        // The builder below may run after this function has returned, when the `update` reference
        // can no longer be relied on, so it holds its own copy of the address.
        const QString url = update.url;
        actions->append([url]() -> QWidget * {
            auto *button = new GlyphButton(Glyph::externalLink, QStringLiteral("Open source"));
            button->setObjectName(QStringLiteral("updateOpenSource"));
            button->setToolTip(QStringLiteral("Open source"));
            // The button is the connection's context and launchUrl is static, so the action needs
            // no pointer to the page.
            QObject::connect(button, &QAbstractButton::clicked, button, [url] { UpdateDetailPage::launchUrl(url); });
            return button;
        });
        inputs.actions = actions;
    }
    return inputs;
}

} // namespace

// A base class is constructed before the members, so the lambda reads `update` while it is still
// whole; only then is it moved into m_update. Code in the constructor's body has to use m_update,
// because the parameter has been moved from.
UpdateDetailPage::UpdateDetailPage(CoreServices &services, SocialUpdate update, QWidget *parent)
    : AppScaffold(
          [&] {
              AppScaffold::Inputs inputs = scaffoldInputs(update);
              // An empty widget goes in first because the real content is built from m_update,
              // which does not exist yet at this point. The constructor's body fetches the widget
              // back through inputs() and fills it.
              inputs.body = new QWidget;
              return inputs;
          }(),
          parent),
      m_update(std::move(update))
{
    Q_UNUSED(services);
    setObjectName(QStringLiteral("updateDetailPage"));
    QWidget *body = AppScaffold::inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildBody());
}

UpdateDetailPage::~UpdateDetailPage() = default;

// Builds the column from m_update and sets m_markdown and, when there is an address, m_linkCard.
// It is meant to run once, from the constructor: a second call would make a second set of widgets
// and point both members at it. Widgets created here without a parent get one when they are added
// to a layout that is already installed on a widget.
QWidget *UpdateDetailPage::buildBody()
{
    const QString platform = shownPlatform(m_update);
    const QString name = platformDisplayName(platform, m_update.source);
    auto *view = new DetailColumn;
    view->setObjectName(QStringLiteral("updateDetailBody"));
    auto *column = new QVBoxLayout(view);
    // Starting insets only; DetailColumn replaces the side ones as soon as it is given a width
    // that calls for more.
    column->setContentsMargins(AppTheme::space24, AppTheme::space20, AppTheme::space24, AppTheme::space20);
    column->setSpacing(0);

    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    // This row and the captions have no widget of their own until they are added to the header's
    // layout, so their widgets are given `header` as parent directly.
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    top->addWidget(new PlatformBadge(platformIcon(platform, kArticleIcon), header));
    auto *captions = new QVBoxLayout;
    captions->setSpacing(AppTheme::space2);
    captions->addWidget(new ElidedText(name, UpdatesStyle::detailCaption(), AppTheme::txtTertiary, 1, header));
    auto *date =
        new ElidedText(m_update.formattedDate(), UpdatesStyle::detailCaption(), AppTheme::txtTertiary, 1, header);
    date->setObjectName(QStringLiteral("updateDetailDate"));
    captions->addWidget(date);
    top->addLayout(captions, 1);
    headerColumn->addLayout(top);
    headerColumn->addSpacing(AppTheme::space16);
    auto *title = new ElidedText(m_update.title, UpdatesStyle::detailTitle(), AppTheme::txtPrimary, 0, header);
    title->setObjectName(QStringLiteral("updateDetailTitle"));
    headerColumn->addWidget(title);
    // A missing source and an empty one are treated alike: no row and no gap above it.
    if (m_update.source && !m_update.source->isEmpty()) {
        headerColumn->addSpacing(AppTheme::space8);
        auto *sourceRow = new QHBoxLayout;
        sourceRow->setSpacing(AppTheme::space4);
        sourceRow->addWidget(new PaintedGlyph(Glyph::user, UpdatesStyle::smallIcon, &AppTheme::txtSecondary, header));
        sourceRow->addWidget(
            new ElidedText(*m_update.source, UpdatesStyle::detailSource(), AppTheme::txtSecondary, 1, header), 1);
        headerColumn->addLayout(sourceRow);
    }
    column->addWidget(
        new ElegantCard(header, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20)));
    column->addSpacing(AppTheme::space16);

    if (m_update.imageUrl && !m_update.imageUrl->isEmpty()) {
        auto *image = new MediaImage(*m_update.imageUrl, MediaImage::Fit::cover, UpdatesStyle::detailImageRadius);
        image->setObjectName(QStringLiteral("updateDetailImage"));
        // Equal maximum and minimum fix the height, so the text below does not jump when the
        // picture arrives.
        image->setMaximumHeight(UpdatesStyle::detailImageMax);
        image->setMinimumHeight(UpdatesStyle::detailImageMax);
        // A layout reserves no room for a hidden widget, so after a failed load the text moves up
        // instead of leaving a picture-sized hole. The image is the connection's context, which
        // ends the connection along with it.
        connect(image, &MediaImage::stateChanged, image, [image](MediaImage::State state) {
            if (state == MediaImage::State::failed)
                image->hide();
        });
        column->addWidget(image);
        column->addSpacing(AppTheme::space16);
    }

    // Created even when the story is empty, so markdown() is never null once the constructor has
    // finished.
    m_markdown = new UnifiedMarkdownWidget(markdownContent(m_update), MarkdownWidgetVariant::conversation);
    m_markdown->setObjectName(QStringLiteral("updateDetailMarkdown"));
    column->addWidget(m_markdown);

    // When the address is empty, m_linkCard keeps its null, and callers of linkCard() have to
    // allow for that.
    if (!m_update.url.isEmpty()) {
        column->addSpacing(AppTheme::space16);
        const QString url = m_update.url;
        m_linkCard = new LinkCard(url);
        connect(m_linkCard, &QAbstractButton::clicked, this, [url] { launchUrl(url); });
        column->addWidget(m_linkCard);
    }

    // The section needs at least one count; an empty set would leave a card with only its heading.
    if (m_update.engagement && !m_update.engagement->isEmpty()) {
        column->addSpacing(AppTheme::space16);
        auto *card = new QWidget;
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->setSpacing(AppTheme::space8);
        cardColumn->addWidget(
            new ElidedText(QStringLiteral("Engagement"), UpdatesStyle::sectionTitle(), AppTheme::txtPrimary, 1, card));
        auto *chips = new QWidget(card);
        auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
        // One chip for each entry, labelled with the key exactly as the feed sent it. A value that
        // jsonText has no text for still gets its chip, with nothing after the colon.
        for (auto it = m_update.engagement->constBegin(); it != m_update.engagement->constEnd(); ++it)
            wrap->addWidget(new EngagementChip(it.key() + QStringLiteral(": ") + jsonText(it.value()), chips));
        cardColumn->addWidget(chips);
        auto *surface =
            new ElegantCard(card, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
        surface->setObjectName(QStringLiteral("updateDetailEngagement"));
        column->addWidget(surface);
    }
    column->addSpacing(AppTheme::space24);
    // Takes up the spare height when the page is taller than the item, so the sections stay at the
    // top at their natural height.
    column->addStretch(1);
    return view;
}

// The blank line after each part is what makes markdown treat it as a paragraph of its own; with a
// single line break the rating would run on from the story. The story goes in unchanged, so
// markdown inside it takes effect.
QString UpdateDetailPage::markdownContent(const SocialUpdate &update)
{
    QString out = update.story + QStringLiteral("\n\n");
    // Tests whether there is a score, not its value: a score of 0 is shown as "0.0/10". One
    // decimal is always written, so 7.46 becomes "7.5".
    if (update.relevanceScore)
        out += QStringLiteral("**Relevance Rating**: ") + QString::number(*update.relevanceScore, 'f', 1) +
               QStringLiteral("/10\n\n");
    if (update.relevanceReason && !update.relevanceReason->isEmpty())
        out += QStringLiteral("**Why This Matters**: ") + *update.relevanceReason + QStringLiteral("\n\n");
    return out;
}

// Each check ends the call with false, and the host is asked only after the address has passed
// them all. The final result is the host's own answer.
bool UpdateDetailPage::launchUrl(const QString &url)
{
    if (url.isEmpty())
        return false;
    // Strict parsing makes a malformed address invalid, where the default tolerant mode would try
    // to repair it and might open something other than what the feed sent.
    const QUrl parsed(url, QUrl::StrictMode);
    // Only web addresses leave the client from here: a feed item's link is outside input.
    const QString scheme = parsed.scheme().toLower();
    // The scheme is matched against a short list of permitted ones, so "file" or "mailto" is
    // refused without being named here. The host test refuses an address such as "https:" that has
    // a permitted scheme but leads nowhere.
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        parsed.host().isEmpty())
        return false;
    UiHost *host = UiHost::instance();
    if (!host || !host->canOpenExternalUrl(parsed))
        return false;
    return host->openExternalUrl(parsed);
}

// Follows the item page from the top: header card with a circle and two captions, two title bars,
// a picture block and lines of text. Changes to the order or the insets in buildBody need the same
// change here, or the content will shift when it replaces the skeleton.
DetailSkeleton::DetailSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateDetailSkeleton"));
    setAccessibleName(QStringLiteral("Loading…"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *view = new DetailColumn;
    outer->addWidget(view);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(AppTheme::space24, AppTheme::space20, AppTheme::space24, AppTheme::space20);
    column->setSpacing(0);
    // The percentage works as a layout stretch: bar(70, …) gives the shimmer 70 parts and the
    // empty space 30, so it keeps 70% of the row at whatever width. At 100 no empty part is added.
    // The returned row has no owner until the caller adds it to a layout.
    const auto bar = [](int percent, int height, int radius = AppTheme::radiusSmall) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(new ShimmerLoader(std::nullopt, height, radius), percent);
        if (percent < 100)
            row->addStretch(100 - percent);
        return row;
    };

    auto *card = new QWidget;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    // A radius of half the side makes the square a full circle.
    top->addWidget(new ShimmerLoader(UpdatesStyle::skeletonCircle, UpdatesStyle::skeletonCircle,
                                     UpdatesStyle::skeletonCircle / 2, ShimmerShape::circle));
    auto *bars = new QVBoxLayout;
    bars->setSpacing(AppTheme::space4);
    bars->addWidget(new ShimmerLoader(UpdatesStyle::skeletonShortBar, UpdatesStyle::skeletonBar));
    bars->addWidget(new ShimmerLoader(UpdatesStyle::skeletonLongBar, UpdatesStyle::skeletonBar));
    top->addLayout(bars);
    top->addStretch(1);
    cardColumn->addLayout(top);
    cardColumn->addSpacing(AppTheme::space16);
    cardColumn->addLayout(bar(70, UpdatesStyle::skeletonTitle));
    cardColumn->addSpacing(AppTheme::space6);
    cardColumn->addLayout(bar(45, UpdatesStyle::skeletonTitle));
    column->addWidget(
        new ElegantCard(card, QMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20)));
    column->addSpacing(AppTheme::space16);
    column->addLayout(bar(100, UpdatesStyle::skeletonBlock, UpdatesStyle::detailImageRadius));
    column->addSpacing(AppTheme::space16);
    const int widths[] = {85, 78, 82, 50};
    // Four bars with a gap only between them, so three gaps. The last bar is the shortest, like
    // the end of a paragraph.
    for (int i = 0; i < 4; ++i) {
        column->addLayout(bar(widths[i], UpdatesStyle::skeletonLine));
        if (i < 3)
            column->addSpacing(AppTheme::space6);
    }
    column->addStretch(1);
}

} // namespace solmek
