/*
 * Builds a dialog as one card holding a column of title row, optional body and button row, and
 * places that card in the middle of the overlay. The setters and button calls change the column
 * and then run layoutContent(), which measures the card again and sets its geometry by hand. The
 * choice of safe button is kept in step as buttons arrive: each addition renews the frame's focus
 * proxy and the mark for the focus ring. The constructor sets up the whole skeleton first, so
 * title icon, body and buttons can be added in any order.
 */
#include "kit/elegant_dialog_frame.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/scrim_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace solmek {
namespace {

// A glyph of the icon font as a fixed-size widget.
class TitleGlyph : public QWidget {
public:
    TitleGlyph(char32_t glyph, const QColor &color, int size, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_color(color), m_size(size)
    {
        // Leaves a margin of 2 on each side of the glyph: size 22 gives a widget of 26.
        setFixedSize(size + 4, size + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        LucideIcon::paint(p, rect(), m_glyph, m_size, m_color);
    }

private:
    char32_t m_glyph;
    QColor m_color;
    int m_size;
};

// A vector icon tinted in one colour.
class TitleSvg : public QWidget {
public:
    TitleSvg(const QString &path, const QColor &color, int size, QWidget *parent)
        : QWidget(parent), m_renderer(path), m_color(color)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal dpr = devicePixelRatioF();
        // The image is in device pixels, while the painter on it works in logical ones: size 22 at
        // a ratio of 2 gives 44 by 44 pixels and stays sharp.
        QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // A new QImage holds undefined pixels, and the tint below depends on the alpha being zero
        // outside the shape.
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is drawn on the widget.
            QPainter ip(&image);
            m_renderer.render(&ip, QRectF(QPointF(0, 0), QSizeF(size())));
            // SourceIn keeps the alpha of the rendered shape and replaces its colour, so soft
            // edges survive the tint.
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            ip.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), m_color);
        }
        QPainter p(this);
        p.drawImage(0, 0, image);
    }

private:
    QSvgRenderer m_renderer;
    QColor m_color;
};

// Keeps a secondary button's label in txtSecondary across mode changes.
void followSecondaryColor(TextActionButton *button)
{
    auto apply = [button] { button->setContentColor(AppTheme::txtSecondary(button)); };
    apply();
    // With the button as context object, Qt drops the connection when the button is destroyed, so
    // the captured pointer is not used after that.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, button, apply);
}

} // namespace

ElegantDialogFrame::ElegantDialogFrame(const QString &title, QWidget *parent) : OverlayEntry(parent)
{
    setBarrierColor(ScrimStyle::dialog().color);
    setAccessibleName(title);

    // Created without a parent; the card takes the column as its child further down.
    m_column = new QWidget();
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(0);

    m_titleRow = new QHBoxLayout();
    m_titleRow->setContentsMargins(0, 0, 0, 0);
    m_titleRow->setSpacing(AppTheme::space8);
    m_title = new ElidedText(title, AppTheme::headlineSmall(), &AppTheme::txtPrimary, 0, m_column);
    m_titleRow->addWidget(m_title, 1);
    m_columnLayout->addLayout(m_titleRow);

    m_columnLayout->addSpacing(AppTheme::space16);
    m_buttonRow = new QHBoxLayout();
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(0);
    // The leading stretch takes the spare width and pushes the buttons to the end of the row.
    m_buttonRow->addStretch(1);
    m_columnLayout->addLayout(m_buttonRow);

    m_card = new ElegantCard(m_column, QMargins(20, 20, 20, 20), ElegantElevation::lifted);
    m_card->setAccessibleName(title);
    setContent(m_card);
}

void ElegantDialogFrame::setMaxCardWidth(int px)
{
    m_maxCardWidth = px;
    layoutContent();
}

void ElegantDialogFrame::setOuterInset(int px)
{
    m_outerInset = px;
    layoutContent();
}

void ElegantDialogFrame::setTitleGlyph(char32_t glyph, const QColor &color)
{
    auto *icon = new TitleGlyph(glyph, color, 22, m_column);
    m_titleRow->insertWidget(0, icon, 0, Qt::AlignVCenter);
    layoutContent();
}

void ElegantDialogFrame::setTitleSvg(const QString &path, const QColor &color)
{
    auto *icon = new TitleSvg(path, color, 22, m_column);
    m_titleRow->insertWidget(0, icon, 0, Qt::AlignVCenter);
    layoutContent();
}

void ElegantDialogFrame::setBody(QWidget *body, int gapBefore)
{
    // An earlier body and its gap leave the layout at once but are deleted later, from the event
    // loop, so a body may be replaced from within one of its own handlers.
    if (m_body) {
        m_columnLayout->removeWidget(m_body);
        m_body->deleteLater();
        m_body = nullptr;
    }
    if (m_bodyGap) {
        m_columnLayout->removeWidget(m_bodyGap);
        m_bodyGap->deleteLater();
        m_bodyGap = nullptr;
    }
    if (!body)
        return;
    m_bodyGap = new QWidget(m_column);
    m_bodyGap->setFixedHeight(gapBefore);
    m_body = body;
    body->setParent(m_column);
    // The column starts as title row, spacing, button row. Inserting at 1 and then 2 gives title
    // row, gap, body, spacing, button row, so the spacing above the buttons stays in place.
    m_columnLayout->insertWidget(1, m_bodyGap);
    m_columnLayout->insertWidget(2, body);
    layoutContent();
}

void ElegantDialogFrame::setBodyText(const QString &text, int gapBefore)
{
    setBody(new ElidedText(text, AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0), gapBefore);
}

TextActionButton *ElegantDialogFrame::addSecondaryButton(const QString &label, std::function<void()> onPressed)
{
    auto *button = new TextActionButton(label, std::move(onPressed), m_column);
    button->setTextStyle(AppTheme::labelMediumStrong());
    followSecondaryColor(button);
    m_buttonRow->addWidget(button, 0, Qt::AlignVCenter);
    m_buttons.append(button);
    // Must follow the append, since safeButton() searches m_buttons. If a primary button came
    // first, it held the focus proxy until now, and this secondary one takes it over unless a safe
    // button was set explicitly.
    setFocusProxy(safeButton());
    markSafeButton();
    layoutContent();
    return button;
}

PrimaryButton *ElegantDialogFrame::addPrimaryButton(const QString &label, std::function<void()> onPressed)
{
    auto *button = new PrimaryButton(label, std::move(onPressed), m_column);
    m_buttonRow->addWidget(button, 0, Qt::AlignVCenter);
    m_buttons.append(button);
    setFocusProxy(safeButton());
    markSafeButton();
    layoutContent();
    return button;
}

void ElegantDialogFrame::addButtonGap(int px) { m_buttonRow->addSpacing(px); }

void ElegantDialogFrame::setSafeButton(QAbstractButton *button)
{
    // Null goes back to the default pick in safeButton().
    m_safe = button;
    // The overlay host focuses the entry it shows; the proxy hands that focus on.
    setFocusProxy(safeButton());
    markSafeButton();
    if (isVisible() && hasFocus() && focusProxy())
        focusProxy()->setFocus(Qt::OtherFocusReason);
}

void ElegantDialogFrame::markSafeButton()
{
    // The button focused on opening shows its ring: Enter or Space lands there.
    for (QAbstractButton *button : m_buttons) {
        // Each button is set, not just the safe one, so the mark is cleared from a button that
        // held it before.
        if (auto *kit = qobject_cast<KitButton *>(button))
            kit->setRingOnGivenFocus(button == safeButton());
    }
}

QAbstractButton *ElegantDialogFrame::safeButton() const
{
    if (m_safe)
        return m_safe;
    for (QAbstractButton *button : m_buttons) {
        if (qobject_cast<TextActionButton *>(button))
            return button;
    }
    // With no secondary button the first one added is used; value() gives null for an empty list,
    // which also clears the focus proxy.
    return m_buttons.value(0);
}

void ElegantDialogFrame::layoutContent()
{
    // The card is created last in the constructor, so there is nothing to place before that.
    if (!m_card)
        return;
    // Children added since the last pass leave cached heights behind.
    m_columnLayout->invalidate();
    m_column->updateGeometry();
    if (m_card->layout())
        m_card->layout()->invalidate();
    // With an inset of 20, a window 400 wide leaves 360, which is below the limit of 420, so the
    // card is 360 wide at x 20. A window 1000 wide gives the full 420 at x 290. The lower bound of
    // 0 covers windows smaller than both insets.
    const int available = std::max(0, width() - 2 * m_outerInset);
    const int w = std::min(m_maxCardWidth, available);
    // Wrapped text makes the height depend on the width, so the width has to be settled first.
    const int natural = m_card->hasHeightForWidth() ? m_card->heightForWidth(w) : m_card->sizeHint().height();
    // A height that is not positive falls back to the size hint; the result is then capped to the
    // window height less both insets.
    const int h =
        std::min(natural > 0 ? natural : m_card->sizeHint().height(), std::max(0, height() - 2 * m_outerInset));
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

} // namespace solmek
