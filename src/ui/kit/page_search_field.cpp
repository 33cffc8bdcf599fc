/*
 * Draws a rounded search box and lays a frameless, transparent QLineEdit over it. The box, its
 * focus border and the search glyph come from paintEvent, while the inner edit holds the text and
 * the keyboard focus. Text changes pass through one connection that toggles the clear button and
 * then emits textChanged; focus and theme changes are turned into repaints.
 */
#include "kit/page_search_field.h"

#include "kit/glyph_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace solmek {

namespace {
constexpr int kRadius = 12;
constexpr int kGlyphSize = 18;
constexpr int kHeight = 48;
} // namespace

PageSearchField::PageSearchField(const QString &hintText, std::function<void()> onCleared,
                                 std::optional<QColor> fillColor, QWidget *parent)
    : QWidget(parent), m_onCleared(std::move(onCleared)), m_fill(fillColor)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    // The left margin reserves the place where paintEvent draws the glyph, which is no widget of
    // its own. Both use space16 and kGlyphSize, so change them together.
    row->setContentsMargins(AppTheme::space16 + kGlyphSize + AppTheme::space12, 0, AppTheme::space8, 0);
    row->setSpacing(AppTheme::space4);
    m_edit = new QLineEdit;
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hintText);
    m_edit->setAccessibleName(hintText);
    m_edit->setFont(AppTheme::bodyMedium().font());
    // The border drawn by paintEvent shows the focus, so the native macOS ring is turned off.
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    followTheme();
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);
    m_clear = new GlyphButton(kClearGlyph, QStringLiteral("Clear"));
    m_clear->setVisible(false);
    row->addWidget(m_clear);
    // Focus given to the field goes on to the edit, which is why isFocused asks the edit.
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect(m_clear, &QAbstractButton::clicked, this, [this] { clear(); });
    // Runs for setText as well as for typing, so the button also follows text set from code.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        Q_EMIT textChanged(text);
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &PageSearchField::followTheme);
}

void PageSearchField::followTheme()
{
    // A style-sheeted field keeps the palette it was polished with (and puts it back when its
    // sheet goes): drop the sheet, set the colours from the tokens, then polish again.
    m_edit->setStyleSheet(QString());
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, AppTheme::txtPrimary(this));
    palette.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(this));
    m_edit->setPalette(palette);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    update();
}

QString PageSearchField::text() const { return m_edit->text(); }

void PageSearchField::setText(const QString &text) { m_edit->setText(text); }

void PageSearchField::setFillColor(std::optional<QColor> fill)
{
    m_fill = fill;
    update();
}

// Without a fill of its own the field asks the theme at each call, so it follows theme changes; a
// fill that was set stays as it is.
QColor PageSearchField::fillColor() const { return m_fill.value_or(AppTheme::bgCard(this)); }

bool PageSearchField::isFocused() const { return m_edit->hasFocus(); }

QSize PageSearchField::sizeHint() const { return {280, kHeight}; }

// Clearing the edit first means textChanged listeners have seen the empty text before the callback
// runs. The callback belongs to the button: deleting the text by hand doesn't call it.
void PageSearchField::clear()
{
    m_edit->clear();
    if (m_onCleared)
        m_onCleared();
}

// Focus events reach the edit and not this widget, yet the border is painted here. The event is
// passed on, so the edit still handles it.
bool PageSearchField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void PageSearchField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = isFocused();
    // A 1 pixel pen is centred on its path, so half a pixel of inset keeps the border whole: at a
    // height of 48 the path runs from 0.5 to 47.5 and the stroke covers 0 to 48.
    const qreal inset = 0.5;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(fillColor());
    painter.setPen(QPen(focused ? AppTheme::schemePrimary() : AppTheme::bdrLight(this), 1));
    painter.drawRoundedRect(box, kRadius, kRadius);
    const QRectF glyph(AppTheme::space16, (height() - kGlyphSize) / 2.0, kGlyphSize, kGlyphSize);
    LucideIcon::paint(painter, glyph, kSearchGlyph, kGlyphSize, AppTheme::txtSecondary(this));
}

} // namespace solmek
