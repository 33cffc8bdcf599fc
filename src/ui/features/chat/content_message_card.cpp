#include "features/chat/content_message_card.h"
#include "features/chat/reads_as_text.h"
#include "features/chat/shimmer_ticker.h"

#include "features/chat/chat_card_style.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/media_image.h"
#include "kit/svg_asset.h"
#include "kit/wrap_row_layout.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/content_extraction.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace solmek {

namespace {

constexpr int kCardRadius = AppTheme::radiusPicker;
constexpr int kPlatformIcon = 14;
constexpr int kChevron = 14;
constexpr int kScoreRadius = 10;
constexpr int kQuoteBar = 3;
constexpr int kImage = 120;
constexpr int kReplyLines = 3;
constexpr int kPillRadius = 10;
const char *const kMutedSection = "solmekMutedSection";

std::optional<QString> text(const QJsonObject &m, const QString &key)
{
    const QJsonValue v = m.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<QString> trimmed(const QJsonObject &m, const QString &key)
{
    const auto v = text(m, key);
    if (!v || v->trimmed().isEmpty())
        return std::nullopt;
    return v->trimmed();
}

bool presentNonNull(const QJsonObject &m, const QString &key) { return m.contains(key) && !m.value(key).isNull(); }

QString withAt(const QString &handle)
{
    return handle.startsWith(QLatin1Char('@')) ? handle : QLatin1Char('@') + handle;
}

// The relevance score on a pill of its band's colours.
class ScoreChip : public QWidget {
public:
    explicit ScoreChip(double score, QWidget *parent)
        : QWidget(parent), m_text(ContentMessageCard::scoreText(score)), m_band(ContentMessageCard::scoreBand(score))
    {
        readsAsText(this, m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(ChatCardStyle::forWidget(this).contentScore.font());
        return {fm.horizontalAdvance(m_text) + 2 * AppTheme::space8, fm.height() + 2 * AppTheme::space2};
    }
    std::pair<QColor, QColor> colors() const
    {
        const ChatCardStyle s = ChatCardStyle::forWidget(this);
        switch (m_band) {
        case ContentMessageCard::ScoreBand::high: return {s.scoreHighText, s.scoreHighFill};
        case ContentMessageCard::ScoreBand::medium: return {s.scoreMediumText, s.scoreMediumFill};
        case ContentMessageCard::ScoreBand::low: break;
        }
        return {s.scoreLowText, s.scoreLowFill};
    }

protected:
    void paintEvent(QPaintEvent *) override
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

private:
    QString m_text;
    ContentMessageCard::ScoreBand m_band;
};

// A brand mark or generic icon from the resources, tinted.
class TintedIcon : public QWidget {
public:
    TintedIcon(QString asset, int size, QWidget *parent) : QWidget(parent), m_asset(std::move(asset))
    {
        setFixedSize(size, size);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SvgAsset::paint(p, QRectF(rect()), m_asset, AppTheme::warmTextMutedClr(this));
    }

private:
    QString m_asset;
};

// A painted chevron that turns with its open state; a button named by what a tap does. Made
// for a state the user just flipped, it turns from the old angle to the new one.
class ChevronToggle : public KitButton {
public:
    static constexpr int turnMs = 180;

    ChevronToggle(char32_t glyph, qreal openTurn, bool turning, QWidget *parent)
        : KitButton(parent),
          m_glyph(glyph),
          m_turn(openTurn),
          m_born(ShimmerTicker::instance().nowMs()),
          m_turning(turning)
    {
        setCheckable(true);
        setFixedSize(kChevron + 2 * AppTheme::space4, kChevron + 2 * AppTheme::space4);
    }
    ~ChevronToggle() override { ShimmerTicker::instance().unsubscribe(this); }

protected:
    void showEvent(QShowEvent *event) override
    {
        KitButton::showEvent(event);
        if (m_turning)
            ShimmerTicker::instance().subscribe(this);
    }
    void hideEvent(QHideEvent *event) override
    {
        KitButton::hideEvent(event);
        ShimmerTicker::instance().unsubscribe(this);
    }
    void paintEvent(QPaintEvent *) override
    {
        qreal open = isChecked() ? 1 : 0;
        if (m_turning) {
            const qreal progress =
                std::clamp(qreal(ShimmerTicker::instance().nowMs() - m_born) / turnMs, qreal(0), qreal(1));
            const qreal eased = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(progress);
            open = isChecked() ? eased : 1 - eased;
            if (progress >= 1) {
                m_turning = false;
                ShimmerTicker::instance().unsubscribe(this);
            }
        }
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p, AppTheme::radiusSmall);
        p.translate(QRectF(rect()).center());
        p.rotate(m_turn * open);
        const QRectF box(-kChevron / 2.0, -kChevron / 2.0, kChevron, kChevron);
        LucideIcon::paint(p, box, m_glyph, kChevron, AppTheme::warmTextMutedClr(this));
        p.resetTransform();
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }

private:
    char32_t m_glyph;
    qreal m_turn;
    qint64 m_born;
    bool m_turning;
};

// A text that opens an address when there is one (the source name, the headline).
class LinkText : public KitButton {
public:
    LinkText(QString label, TextStyle style, QColor color, bool underline, std::optional<QString> url, QWidget *parent)
        : KitButton(parent),
          m_label(std::move(label)),
          m_style(style),
          m_color(color),
          m_underline(underline),
          m_url(std::move(url))
    {
        setAccessibleName(m_label);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (m_url) {
            connect(this, &QAbstractButton::clicked, this, [this] { ContentMessageCard::launch(*m_url); });
        } else {
            setFocusPolicy(Qt::NoFocus);
            setCursor(Qt::ArrowCursor);
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(m_style.font());
        return {fm.horizontalAdvance(m_label) + 1, int(std::ceil(m_style.lineHeightPx()))};
    }
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QFont font = m_style.font();
        font.setUnderline(m_underline && m_url.has_value());
        p.setFont(font);
        p.setPen(m_color);
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_label, Qt::ElideRight, width()));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }

private:
    QString m_label;
    TextStyle m_style;
    QColor m_color;
    bool m_underline;
    std::optional<QString> m_url;
};

// A full-width tap target of the card (the reason's toggle).
class SectionButton : public KitButton {
public:
    explicit SectionButton(QWidget *parent) : KitButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintHoverOverlay(p, 0);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }
};

// A tap target that runs `onTap` (the header section toggles the rules).
class TapArea : public QWidget {
public:
    TapArea(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// A column that opens its address when tapped (the video).
class LinkColumn : public KitButton {
public:
    LinkColumn(const QString &name, QString url, QWidget *parent) : KitButton(parent), m_url(std::move(url))
    {
        setAccessibleName(name);
        connect(this, &QAbstractButton::clicked, this, [this] { ContentMessageCard::launch(m_url); });
    }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int w) const override { return layout() ? layout()->totalHeightForWidth(w) : -1; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (showsFocusRing()) {
            QPainter p(this);
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusControl, this);
        }
    }

private:
    QString m_url;
};

// The quote's bar in the accent colour at its leading edge.
class QuoteBar : public QWidget {
public:
    explicit QuoteBar(QWidget *parent) : QWidget(parent) { setFixedWidth(kQuoteBar); }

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

// A 16:9 frame for the video's thumbnail.
class ThumbnailFrame : public QWidget {
public:
    explicit ThumbnailFrame(const QString &url, QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        auto *image = new MediaImage(url, MediaImage::Fit::cover, AppTheme::radiusMenu, this);
        auto *failed = new MutedBox(AppTheme::radiusMenu, this);
        failed->hide();
        stack->addWidget(image);
        stack->addWidget(failed);
        connect(image, &MediaImage::stateChanged, this, [image, failed](MediaImage::State state) {
            const bool broken = state == MediaImage::State::failed;
            image->setVisible(!broken);
            failed->setVisible(broken);
        });
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w * 9 / 16; }
    QSize sizeHint() const override { return {320, 180}; }
};

ElidedText *plain(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int lines,
                  QWidget *parent)
{
    return new ElidedText(value, style, color, lines, parent);
}

QVBoxLayout *vbox(QWidget *w, int spacing, QMargins margins = {})
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(margins);
    l->setSpacing(spacing);
    return l;
}

QWidget *replyContextBlock(const QJsonObject &reply, QWidget *parent)
{
    QString author = text(reply, QStringLiteral("authorHandle"))
                         .value_or(text(reply, QStringLiteral("author_handle"))
                                       .value_or(text(reply, QStringLiteral("author")).value_or(QString())));
    const QString body =
        text(reply, QStringLiteral("text")).value_or(text(reply, QStringLiteral("body")).value_or(QString()));
    if (body.trimmed().isEmpty())
        return nullptr;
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
        column->addWidget(pill, 0, Qt::AlignLeft);
    }
    auto *quote = new QHBoxLayout;
    quote->setSpacing(AppTheme::space12);
    quote->addWidget(new QuoteBar(w));
    quote->addWidget(plain(tweet, style.contentQuote, &AppTheme::warmTextBodyClr, 0, w), 1);
    column->addLayout(quote);
    const QStringList images = ContentMessageCard::imageUrls(m);
    if (!images.isEmpty()) {
        auto *grid = new QWidget(w);
        auto *flow = new WrapRowLayout(grid, AppTheme::space8, AppTheme::space8);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &url : images) {
            auto *image = new MediaImage(url, MediaImage::Fit::cover, AppTheme::radiusMenu, grid);
            image->setFixedSize(kImage, kImage);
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

} // namespace

std::optional<QString> ContentMessageCard::platform(const QJsonObject &m)
{
    if (const auto p = text(m, QStringLiteral("platform")))
        return p;
    return text(m, QStringLiteral("consolidatedFrom"));
}

std::optional<QString> ContentMessageCard::effectivePlatform(const QJsonObject &m)
{
    if (const auto p = platform(m))
        return p;
    for (const char *key : {"tweet", "tweetText", "tweetAuthorHandle", "tweet_author_username"})
        if (presentNonNull(m, QLatin1String(key)))
            return QStringLiteral("tweet");
    if (presentNonNull(m, QStringLiteral("videoTitle")) || presentNonNull(m, QStringLiteral("videoThumbnailUrl")))
        return QStringLiteral("youtube");
    return std::nullopt;
}

QString ContentMessageCard::platformIcon(const std::optional<QString> &platform)
{
    if (!platform)
        return {};
    if (*platform == u"news")
        return QStringLiteral("assets/icons/news.svg");
    if (*platform == u"tweet")
        return QStringLiteral("assets/icons/x.svg");
    if (*platform == u"youtube")
        return QStringLiteral("assets/icons/youtube.svg");
    if (*platform == u"linkedin")
        return QStringLiteral("assets/icons/linkedin.svg");
    return {};
}

bool ContentMessageCard::isStoryUpdate(const std::optional<QString> &p)
{
    return p && (*p == u"tweet" || *p == u"news" || *p == u"youtube" || *p == u"linkedin");
}

std::optional<double> ContentMessageCard::score(const QJsonObject &m)
{
    const QJsonValue v = m.value(QStringLiteral("relevanceScore"));
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double parsed = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed))
            return parsed;
    }
    return std::nullopt;
}

QString ContentMessageCard::scoreText(double score)
{
    const bool whole = score == std::floor(score);
    return (whole ? QString::number(score, 'f', 0) : QString::number(score, 'f', 1)) + QStringLiteral(" / 10");
}

ContentMessageCard::ScoreBand ContentMessageCard::scoreBand(double score)
{
    if (score >= 8)
        return ScoreBand::high;
    return score >= 5 ? ScoreBand::medium : ScoreBand::low;
}

QString ContentMessageCard::dateText(const QJsonObject &m, const QDateTime &createdAt)
{
    const QString raw = text(m, QStringLiteral("publishedAt")).value_or(createdAt.toString(Qt::ISODateWithMs));
    QDateTime when = QDateTime::fromString(raw, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(raw, Qt::ISODate);
    if (!when.isValid())
        return {};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hour = when.time().hour();
    return QStringLiteral("%1 %2, %3, %4:%5 %6")
        .arg(QLatin1String(months[when.date().month() - 1]))
        .arg(when.date().day())
        .arg(when.date().year())
        .arg(hour % 12 == 0 ? 12 : hour % 12)
        .arg(when.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QString> ContentMessageCard::tweetText(const QJsonObject &m, const QString &content)
{
    if (const auto t = trimmed(m, QStringLiteral("tweetText")))
        return t;
    const QJsonValue tweet = m.value(QStringLiteral("tweet"));
    if (tweet.isObject()) {
        if (const auto t = trimmed(tweet.toObject(), QStringLiteral("text")))
            return t;
        if (const auto t = trimmed(tweet.toObject(), QStringLiteral("story")))
            return t;
    }
    return legacyTweetText(content);
}

std::optional<QString> ContentMessageCard::authorHandle(const QJsonObject &m)
{
    const QString key = presentNonNull(m, QStringLiteral("tweetAuthorHandle"))
                            ? QStringLiteral("tweetAuthorHandle")
                            : QStringLiteral("tweet_author_username");
    const auto handle = trimmed(m, key);
    if (!handle)
        return std::nullopt;
    return withAt(*handle);
}

QStringList ContentMessageCard::imageUrls(const QJsonObject &m)
{
    QStringList out;
    for (const QJsonValue &item : m.value(QStringLiteral("mediaItems")).toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject media = item.toObject();
        if (media.value(QStringLiteral("type")).toVariant().toString().toUpper() != u"IMAGE")
            continue;
        const QString url = media.value(QStringLiteral("url")).toVariant().toString();
        if (!url.isEmpty())
            out.append(url);
    }
    return out;
}

QList<ContentMessageCard::MandateRow> ContentMessageCard::mandateRows(const QJsonObject &m)
{
    QStringList ids;
    for (const QJsonValue &id : m.value(QStringLiteral("matchedMandateIds")).toArray())
        if (id.isString())
            ids.append(id.toString());
    QList<MandateRow> rows;
    if (!ids.isEmpty()) {
        const auto entryFor = [&m](const char *listKey, const QString &id) -> std::optional<QJsonObject> {
            for (const QJsonValue &e : m.value(QLatin1String(listKey)).toArray())
                if (e.isObject() && text(e.toObject(), QStringLiteral("id")) == id)
                    return e.toObject();
            return std::nullopt;
        };
        for (const QString &id : ids) {
            MandateRow row{id, std::nullopt};
            if (const auto c = entryFor("matchedMandateConditions", id))
                if (const auto condition = text(*c, QStringLiteral("condition")))
                    row.label = *condition;
            if (const auto r = entryFor("mandateReasonings", id))
                row.reasoning = trimmed(*r, QStringLiteral("reasoning"));
            rows.append(row);
        }
        return rows;
    }
    const auto id = text(m, QStringLiteral("mandateId"));
    if (id && !id->isEmpty()) {
        const auto description = text(m, QStringLiteral("mandateDescription"));
        rows.append({description && !description->isEmpty() ? *description : *id,
                     trimmed(m, QStringLiteral("mandateReasoning"))});
    }
    return rows;
}

void ContentMessageCard::launch(const QString &url)
{
    // A word without a scheme is no address; the host refuses schemes it does not open.
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return;
    if (UiHost *host = UiHost::instance())
        host->openExternalUrl(parsed);
}

ContentMessageCard::ContentMessageCard(QString content, QJsonObject metadata, QDateTime createdAt, QWidget *parent)
    : QWidget(parent), m_content(std::move(content)), m_metadata(std::move(metadata)), m_createdAt(std::move(createdAt))
{
    setAccessibleName(QStringLiteral("Found content"));
    const int reach = AppTheme::shadowReach(ChatCardStyle::forWidget(this).contentShadow);
    auto *outer = vbox(this, 0, QMargins(reach, reach, reach, reach));
    Q_UNUSED(outer);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
    rebuild();
}

void ContentMessageCard::setInputs(QString content, QJsonObject metadata, QDateTime createdAt)
{
    m_content = std::move(content);
    m_metadata = std::move(metadata);
    m_createdAt = std::move(createdAt);
    rebuild();
}

void ContentMessageCard::toggleRules()
{
    m_rulesExpanded = !m_rulesExpanded;
    m_rulesTurning = true;
    rebuild();
    Q_EMIT expansionChanged();
}

void ContentMessageCard::toggleReason()
{
    m_reasonExpanded = !m_reasonExpanded;
    m_reasonTurning = true;
    rebuild();
    Q_EMIT expansionChanged();
}

QWidget *ContentMessageCard::markdown(const QString &markdownText, QWidget *parent)
{
    // The widget routes its own link taps (in-app, panel, or the UI host's allow-list).
    return new UnifiedMarkdownWidget(markdownText, MarkdownWidgetVariant::conversation, {}, parent);
}

void ContentMessageCard::section(QWidget *content, bool muted)
{
    content->setProperty(kMutedSection, muted);
    if (m_sections->count() > 0)
        m_sections->addSpacing(1);
    m_sections->addWidget(content);
}

void ContentMessageCard::rebuild()
{
    // A tap on a part of the old body may be what got here: let it go after the tap returns.
    if (m_body) {
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    m_rulesToggle = nullptr;
    m_reasonToggle = nullptr;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    m_sections = vbox(m_body, 0);

    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const QMargins pad(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    if (QWidget *header = buildHeader(m_body))
        section(header, true);

    auto *material = new QWidget(m_body);
    vbox(material, 0, pad)->addWidget(buildSourceMaterial(material));
    section(material, false);

    const auto summary = trimmed(m_metadata, QStringLiteral("smartBrevitySummary"));
    auto reason = trimmed(m_metadata, QStringLiteral("personalSynthesis"));
    if (!reason)
        reason = trimmed(m_metadata, QStringLiteral("relevanceReason"));
    if (summary || reason) {
        auto *box = new QWidget(m_body);
        vbox(box, 0, pad)->addWidget(markdown(summary ? *summary : *reason, box));
        section(box, false);
    }
    if (summary && reason) {
        auto *toggle = new SectionButton(m_body);
        toggle->setCheckable(true);
        toggle->setChecked(m_reasonExpanded);
        toggle->setAccessibleName(m_reasonExpanded ? QStringLiteral("Hide why this matters")
                                                   : QStringLiteral("Show why this matters"));
        toggle->setProperty(kMutedSection, true);
        auto *row = new QHBoxLayout(toggle);
        row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
        row->setSpacing(AppTheme::space6);
        auto *chevron = new ChevronToggle(Glyph::chevronRight, 90, std::exchange(m_reasonTurning, false), toggle);
        chevron->setChecked(m_reasonExpanded);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        chevron->setFocusPolicy(Qt::NoFocus);
        row->addWidget(chevron);
        auto *label =
            plain(QStringLiteral("Why this matters"), style.contentReasonLabel, &AppTheme::warmTextMutedClr, 1, toggle);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        connect(toggle, &QAbstractButton::clicked, this, &ContentMessageCard::toggleReason);
        m_reasonToggle = toggle;
        section(toggle, true);
        if (m_reasonExpanded) {
            auto *open = new QWidget(m_body);
            vbox(open, 0, pad)->addWidget(plain(*reason, style.contentBody, &AppTheme::warmTextBodyClr, 0, open));
            section(open, true);
        }
    }
    m_rulesTurning = false;
    m_reasonTurning = false;
    m_body->show();
    update();
}

QWidget *ContentMessageCard::buildHeader(QWidget *parent)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const auto sourceName = text(m_metadata, QStringLiteral("sourceName"));
    const auto sourceUrl = text(m_metadata, QStringLiteral("sourceUrl"));
    const auto relevance = score(m_metadata);
    const QString date = dateText(m_metadata, m_createdAt);
    const QList<MandateRow> rules = mandateRows(m_metadata);
    const bool showRow = sourceName || relevance || !date.isEmpty();
    if (!showRow && rules.isEmpty())
        return nullptr;

    auto *header = new TapArea(
        rules.isEmpty() ? std::function<void()>() : [this] { toggleRules(); }, parent);
    auto *column = vbox(header, AppTheme::space8,
                        QMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12));
    if (showRow || !rules.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        if (const QString icon = platformIcon(platform(m_metadata)); !icon.isEmpty())
            row->addWidget(new TintedIcon(icon, kPlatformIcon, header), 0, Qt::AlignVCenter);
        if (sourceName)
            row->addWidget(
                new LinkText(*sourceName, style.contentSource, style.contentSourceName, true, sourceUrl, header), 0,
                Qt::AlignVCenter);
        if (relevance)
            row->addWidget(new ScoreChip(*relevance, header), 0, Qt::AlignVCenter);
        if (!date.isEmpty()) {
            row->addWidget(plain(QStringLiteral("\u00B7"), style.contentMeta, &AppTheme::warmTextMutedClr, 1, header),
                           0, Qt::AlignVCenter);
            row->addWidget(plain(date, style.contentMeta, &AppTheme::warmTextMutedClr, 1, header), 1, Qt::AlignVCenter);
        } else {
            row->addStretch(1);
        }
        if (!rules.isEmpty()) {
            auto *chevron = new ChevronToggle(Glyph::chevronDown, 180, std::exchange(m_rulesTurning, false), header);
            chevron->setChecked(m_rulesExpanded);
            chevron->setAccessibleName(m_rulesExpanded ? QStringLiteral("Hide matched rules")
                                                       : QStringLiteral("Show matched rules (%1)").arg(rules.size()));
            connect(chevron, &QAbstractButton::clicked, this, &ContentMessageCard::toggleRules);
            m_rulesToggle = chevron;
            row->addWidget(chevron, 0, Qt::AlignVCenter);
        }
        column->addLayout(row);
    }
    if (m_rulesExpanded && !rules.isEmpty()) {
        auto *line = new QWidget(header);
        line->setFixedHeight(1);
        line->setProperty(kMutedSection, false);
        column->addWidget(line);
        for (const MandateRow &rule : rules) {
            auto *ruleRow = new QHBoxLayout;
            ruleRow->setSpacing(AppTheme::space8);
            ruleRow->addWidget(
                plain(QStringLiteral("\u2022"), style.contentRule, &AppTheme::warmTextMutedClr, 1, header), 0,
                Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(AppTheme::space2);
            texts->addWidget(plain(rule.label, style.contentRule, &AppTheme::warmTextBodyClr, 0, header));
            if (rule.reasoning)
                texts->addWidget(
                    plain(*rule.reasoning, style.contentRuleReason, &AppTheme::warmTextMutedClr, 0, header));
            ruleRow->addLayout(texts, 1);
            column->addLayout(ruleRow);
        }
    }
    return header;
}

QWidget *ContentMessageCard::buildSourceMaterial(QWidget *parent)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const auto effective = effectivePlatform(m_metadata);
    if (!isStoryUpdate(effective))
        return markdown(m_content, parent);

    const auto summary = trimmed(m_metadata, QStringLiteral("smartBrevitySummary"));
    const auto sourceUrl = text(m_metadata, QStringLiteral("sourceUrl"));
    if (*effective == u"tweet") {
        if (const auto tweet = tweetText(m_metadata, m_content))
            return tweetQuote(m_metadata, *tweet, parent);
    } else if (*effective == u"news") {
        auto headline = trimmed(m_metadata, QStringLiteral("articleHeadline"));
        if (!headline)
            headline = firstMeaningfulLine(summary);
        if (headline) {
            auto *title = new ElidedText(*headline, style.contentTitle, &AppTheme::warmTextNearBlackClr, 0, parent);
            if (!sourceUrl)
                return title;
            auto *link = new LinkColumn(*headline, *sourceUrl, parent);
            title->setParent(link);
            title->setAttribute(Qt::WA_TransparentForMouseEvents);
            vbox(link, 0)->addWidget(title);
            return link;
        }
    } else if (*effective == u"youtube") {
        auto videoTitle = trimmed(m_metadata, QStringLiteral("videoTitle"));
        if (!videoTitle)
            videoTitle = firstMeaningfulLine(m_content);
        if (videoTitle) {
            QWidget *column = sourceUrl ? new LinkColumn(*videoTitle, *sourceUrl, parent) : new QWidget(parent);
            auto *layout = vbox(column, AppTheme::space8);
            if (const auto thumb = trimmed(m_metadata, QStringLiteral("videoThumbnailUrl"))) {
                auto *frame = new ThumbnailFrame(*thumb, column);
                frame->setAttribute(Qt::WA_TransparentForMouseEvents);
                layout->addWidget(frame);
            }
            auto *title = new ElidedText(*videoTitle, style.contentTitle, &AppTheme::warmTextNearBlackClr, 0, column);
            title->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(title);
            return column;
        }
    }
    const auto first = firstMeaningfulLine(summary);
    return new ElidedText(first.value_or(QString()), style.contentBody, &AppTheme::warmTextBodyClr, 0, parent);
}

void ContentMessageCard::paintEvent(QPaintEvent *)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect().marginsRemoved(layout()->contentsMargins()));
    BoxDecoration deco;
    deco.fill = AppTheme::bgCard(this);
    deco.setRadius(kCardRadius);
    deco.shadows = style.contentShadow;
    AppTheme::paintDecoration(p, card, deco);
    QPainterPath clip;
    clip.addRoundedRect(card, kCardRadius, kCardRadius);
    p.setClipPath(clip);
    // Sections on the warm muted surface, and the thin warm lines between sections.
    const QColor line = AppTheme::warmBorderSubtleClr(this);
    if (m_body) {
        const QPoint at = m_body->pos();
        bool first = true;
        for (int i = 0; i < m_sections->count(); ++i) {
            QWidget *w = m_sections->itemAt(i)->widget();
            if (!w)
                continue;
            const QRect r = w->geometry().translated(at);
            if (w->property(kMutedSection).toBool())
                p.fillRect(QRectF(card.left(), r.top(), card.width(), r.height()), AppTheme::warmSurfaceMutedClr(this));
            if (!first)
                p.fillRect(QRectF(card.left(), r.top() - 1, card.width(), 1), line);
            first = false;
        }
        // The line between the header row and the rules.
        for (QWidget *w : m_body->findChildren<QWidget *>()) {
            if (w->property(kMutedSection).isValid() && !w->property(kMutedSection).toBool() && w->height() == 1 &&
                w->parentWidget() != m_body)
                p.fillRect(QRectF(card.left(), w->mapTo(this, QPoint(0, 0)).y(), card.width(), 1), line);
        }
    }
    p.setClipping(false);
    p.setPen(QPen(AppTheme::warmBorderSubtleClr(this), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

} // namespace solmek
