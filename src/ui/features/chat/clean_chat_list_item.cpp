/*
 * Shows one conversation as a clickable row with an icon, a title, a time, an optional preview and
 * a chevron. The texts are child widgets placed by relayout(), while the icon, chevron, hover and
 * focus ring are painted directly. Both sides and heightForWidth() work from the same spacing
 * constants, so a change to one of these moves them together. The time text is set at construction
 * and again by setClock(); it does not advance by itself.
 */
#include "features/chat/clean_chat_list_item.h"

#include "features/chat/chat_list_item_style.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/format_utils.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace solmek {

namespace {

constexpr int kPad = 20;
constexpr int kIcon = 22;
constexpr int kIconGap = 16;
constexpr int kTitleGap = 12;
constexpr int kPreviewGap = 6;
constexpr int kTrailing = 20;
constexpr int kTrailingLeft = 8;
constexpr char32_t kGlyphChevronRight = Glyph::chevronRight;

// Turns "icons/a.svg" into ":/icons/a.svg"; a path that already starts with a colon is kept.
QString resourcePath(const QString &asset)
{
    return asset.startsWith(QLatin1Char(':')) ? asset : QStringLiteral(":/") + asset;
}

} // namespace

CleanChatListItem::CleanChatListItem(QString title, std::optional<QString> preview, QString iconAsset,
                                     std::function<void()> onTap, QDateTime updatedAt, QWidget *parent)
    : KitButton(parent),
      m_iconAsset(std::move(iconAsset)),
      m_onTap(std::move(onTap)),
      m_updatedAt(std::move(updatedAt)),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const ChatListItemStyle style = ChatListItemStyle::forWidget(this);
    m_titleText = new ElidedText(title, style.title, &AppTheme::txtPrimary, 1, this);
    m_timeText = new ElidedText(QString(), style.time, &AppTheme::txtTertiary, 1, this);
    // An empty preview counts as none. The pointer then stays null, which the height, layout and
    // accessibility code test for.
    if (preview && !preview->isEmpty())
        m_previewText = new ElidedText(*preview, style.preview, &AppTheme::txtSecondary, 2, this);
    // Mouse events pass through the texts to the button beneath, so the whole row reacts to hover
    // and clicks.
    for (QWidget *w : {static_cast<QWidget *>(m_titleText), static_cast<QWidget *>(m_timeText),
                       static_cast<QWidget *>(m_previewText)}) {
        if (w)
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setText(title);
    m_timeText->setText(timeText());
    // A conversation without a title is read by what it shows instead: its preview, else its time.
    if (!title.trimmed().isEmpty()) {
        setAccessibleName(title);
        setAccessibleDescription(m_previewText ? timeText() + QStringLiteral(", ") + *preview : timeText());
    } else {
        setAccessibleName(m_previewText ? *preview : timeText());
        setAccessibleDescription(m_previewText ? timeText() : QString());
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onTap)
            m_onTap();
    });
}

// An empty function restores the system clock. The row is laid out again because a longer or
// shorter time changes the room left for the title.
void CleanChatListItem::setClock(std::function<QDateTime()> clock)
{
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
    m_timeText->setText(timeText());
    relayout();
}

QString CleanChatListItem::timeText() const { return chatListTimeText(m_updatedAt, m_clock()); }

int CleanChatListItem::textLeft() const { return kPad + kIcon + kIconGap; }

// At a width of 480 the text starts at 58 and gets 480 - 58 - 8 - 20 - 20 = 374. Very narrow rows
// are clamped to 0.
int CleanChatListItem::textWidth(int width) const
{
    return std::max(0, width - textLeft() - kTrailingLeft - kTrailing - kPad);
}

// The icon is painted 2 pixels below the padding, so the content is at least 24 high. A title line
// of 20 alone gives 20 + 24 + 20 = 64; with a preview of 40 it is 20 + (20 + 6 + 40) + 20 = 106.
int CleanChatListItem::heightForWidth(int width) const
{
    int h = int(std::ceil(ChatListItemStyle::forWidget(this).title.lineHeightPx()));
    if (m_previewText)
        h += kPreviewGap + m_previewText->heightForWidth(textWidth(width));
    return kPad + std::max(h, kIcon + 2) + kPad;
}

QSize CleanChatListItem::sizeHint() const { return {480, heightForWidth(480)}; }

void CleanChatListItem::relayout()
{
    const int left = textLeft();
    const int w = textWidth(width());
    const int lineH = int(std::ceil(ChatListItemStyle::forWidget(this).title.lineHeightPx()));
    // The time may take at most half the text width, so the title keeps some room. With w at 374
    // and a time of 60, the title gets 374 - 12 - 60 = 302.
    const int timeW = std::min(w / 2, m_timeText->sizeHint().width());
    m_titleText->setGeometry(left, kPad, std::max(0, w - kTitleGap - timeW), lineH);
    m_timeText->setGeometry(left + std::max(0, w - timeW), kPad + (lineH - m_timeText->sizeHint().height()) / 2, timeW,
                            m_timeText->sizeHint().height());
    // The preview has its own line below the time, so it uses the full text width.
    if (m_previewText)
        m_previewText->setGeometry(left, kPad + lineH + kPreviewGap, w, m_previewText->heightForWidth(w));
}

void CleanChatListItem::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    relayout();
}

void CleanChatListItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    paintHoverOverlay(p);
    QSvgRenderer renderer(resourcePath(m_iconAsset));
    // An icon that fails to load is skipped, and the texts keep their place.
    if (renderer.isValid()) {
        const qreal dpr = devicePixelRatioF();
        // The buffer is sized in device pixels to stay sharp: 44 by 44 at a ratio of 2.
        QImage image(QSize(kIcon, kIcon) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is drawn onto the row.
            QPainter ip(&image);
            renderer.render(&ip);
            // SourceIn keeps the icon's alpha and replaces its colours, so the file's own colours
            // do not matter.
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            ip.fillRect(image.rect(), AppTheme::txtSecondary(this));
        }
        image.setDevicePixelRatio(dpr);
        p.drawImage(QRectF(kPad, kPad + 2, kIcon, kIcon), image);
    }
    // At a width of 480 the chevron spans 440 to 460, inside the column textWidth() leaves free.
    const qreal chevronX = width() - kPad - kTrailing;
    LucideIcon::paint(p, QRectF(chevronX, kPad + 8, kTrailing, kTrailing), kGlyphChevronRight, kTrailing,
                      withAlpha(AppTheme::txtTertiary(this), AppTheme::txtTertiary(this).alphaF() * 0.5));
    // Painted last so that nothing in this method covers the ring.
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, 6, this);
}

} // namespace solmek
