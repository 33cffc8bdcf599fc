/*
 * Builds the warning sheet, awaits it as a coroutine and turns its result into an
 * XLinkHandoffChoice. The button pops a number, show() compares it, and a sheet closed without
 * that number counts as dismissed. installXLinkHandoffSheet registers two callbacks with
 * XLinkHijackGuard: one shows the sheet, the other tells whether the caller's screen is still
 * visible.
 */
#include "features/connections/x_link_handoff_sheet.h"

#include "features/connections/api.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_modal_sheet.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kTileSize = 40;
// Centred in the 40 px tile, the 20 px glyph keeps 10 px of the warning background on each side.
constexpr int kTileGlyph = 20;
// The value the button pops and show() compares against; both ends treat it as an int.
constexpr int kOpenSettings = 1;

// The warning-toned square behind the alert glyph.
class WarningTile : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::warningBg(this));
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusMenu, AppTheme::radiusMenu);
        // QLabel opens its own painter on this widget, and a widget takes one painter at a time,
        // so this one has to end first. The base call comes last so that the glyph lands on top of
        // the square.
        p.end();
        QLabel::paintEvent(event);
    }
};

void setFontOf(QWidget *widget, const TextStyle &style) { widget->setFont(style.font()); }

void setTextColorOf(QWidget *widget, const QColor &color)
{
    // Works on a copy of the palette, so the roles other than WindowText, which QLabel uses for
    // its text, stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

XLinkHandoffSheet::XLinkHandoffSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("xLinkHandoffSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space4, 0, AppTheme::space4, AppTheme::space8);
    column->setSpacing(AppTheme::space16);

    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    m_tile = new WarningTile(this);
    m_tile->setFixedSize(kTileSize, kTileSize);
    m_tile->setAlignment(Qt::AlignCenter);
    // The title says what the glyph shows.
    DecorativeGlyph::mark(m_tile);
    row->addWidget(m_tile, 0, Qt::AlignTop);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("xLinkHandoffTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    setFontOf(m_title, AppTheme::headlineSmall());
    m_title->setAccessibleName(title);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    column->addLayout(row);

    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("xLinkHandoffText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    setFontOf(m_text, AppTheme::bodyMedium());
    m_text->setAccessibleName(text);
    column->addWidget(m_text);

    m_button = new PrimaryButton(
        buttonLabel, [this] { popElegantSheet(this, kOpenSettings); }, this);
    m_button->setObjectName(QStringLiteral("xLinkHandoffOpenSettings"));
    m_button->setFillWidth(true);
    m_button->setAccessibleName(buttonLabel);
    column->addWidget(m_button);

    applyColors();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyColors(); });
}

// The glyph's pixmap and the label palettes hold colours fixed when they were made, so they are
// set again after a theme change. The tile's background is looked up while painting and needs just
// a repaint.
void XLinkHandoffSheet::applyColors()
{
    m_tile->setPixmap(
        LucideIcon::pixmap(Glyph::triangleAlert, kTileGlyph, AppTheme::warningClr(this), devicePixelRatioF()));
    setTextColorOf(m_title, AppTheme::txtPrimary(this));
    setTextColorOf(m_text, AppTheme::txtSecondary(this));
    m_tile->update();
}

QCoro::Task<XLinkHandoffChoice> XLinkHandoffSheet::show(QWidget *context)
{
    auto *body = new XLinkHandoffSheet;
    auto showing = showElegantSheet<int>(context, body);
    const std::optional<int> value = co_await std::move(showing);
    // An empty optional compares unequal to 1, so a sheet closed without a value becomes dismissed
    // with no separate check.
    co_return value == kOpenSettings ? XLinkHandoffChoice::openSettings : XLinkHandoffChoice::dismissed;
}

void installXLinkHandoffSheet()
{
    XLinkHijackGuard::Presenter presenter;
    // The lambda is a coroutine and captures nothing: captures would live in the lambda object,
    // while the parameter is copied into the coroutine's frame.
    presenter.showSheet = [](const QObject *context) -> QCoro::Task<XLinkHandoffChoice> {
        // The guard hands its caller's screen back as it was given; only widgets show sheets.
        QPointer<QWidget> widget(qobject_cast<QWidget *>(const_cast<QObject *>(context)));
        auto showing = XLinkHandoffSheet::show(widget.data());
        const XLinkHandoffChoice choice = co_await std::move(showing);
        co_return choice;
    };
    presenter.isOnScreen = [](const QObject *context) {
        // No context means no particular screen to lose, so it counts as visible. An object that
        // is not a widget, or a hidden widget, does not.
        if (!context)
            return true;
        const auto *widget = qobject_cast<const QWidget *>(context);
        return widget && widget->isVisible();
    };
    XLinkHijackGuard::setPresenter(std::move(presenter));
}

} // namespace solmek
