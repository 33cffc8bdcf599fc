/*
 * Supplies the parts that the store wizards' steps are put together from: scrolling columns,
 * cards, the rows for loading a key, the validating view, app cards and a consent box. Key rows,
 * validating view and app cards report presses through the callbacks handed to them, and change
 * what they show when their owner calls showKey(), follow() or setSelected(). App cards and key
 * chips also install a shared accessibility factory when they are constructed.
 */
#include "features/connections/store_wizard_parts.h"

#include "features/connections/store_wizard_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/kit_accessible.h"
#include "kit/loading_indicators.h"
#include "kit/one_line_label.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kIcon = AppTheme::space20;
constexpr int kSmallIcon = AppTheme::space16 + AppTheme::space2;
constexpr int kAlertIcon = AppTheme::space24 * 2;
constexpr int kBox = AppTheme::space20;

// The colour does not depend on the widget; the parameter is there so that the function fits where
// a colour function is expected.
QColor accentOf(const QWidget *) { return AppTheme::accent(); }
QColor errorOf(const QWidget *) { return AppTheme::schemeError(); }

ElegantSurfaceLabel *wrapped(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color));
    label->setWordWrap(true);
    return label;
}

QMargins cardPadding() { return {AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16}; }

// An app card to assistive technology: a check box named by the app, checked while ticked;
// toggling it is its first action.
class StoreAppCardAccessible : public KitAccessibleWidget {
public:
    explicit StoreAppCardAccessible(StoreAppCard *card) : KitAccessibleWidget(card, QAccessible::CheckBox) {}
    StoreAppCard *card() const { return static_cast<StoreAppCard *>(widget()); }

    // The name is taken from the card itself; the other kinds of text come from the base class.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return card()->name();
        return KitAccessibleWidget::text(t);
    }
    // Reads the selection from the card at each query and keeps no copy, so the answer cannot lag
    // behind setSelected().
    QAccessible::State state() const override
    {
        QAccessible::State s = KitAccessibleWidget::state();
        s.checkable = true;
        s.checked = card()->isSelected();
        s.focusable = true;
        return s;
    }
    QStringList actionNames() const override { return {toggleAction(), setFocusAction()}; }
    // The press action is accepted as well, although actionNames() lists toggle and focus only.
    // Both go through activate() and do not set the selection here, so the owner's callback stays
    // the one to decide.
    void runAction(const QString &name) override
    {
        if (name == toggleAction() || name == pressAction())
            card()->activate();
        else if (name == setFocusAction())
            card()->setFocus(Qt::OtherFocusReason);
    }
};

// Qt offers class names to its factories and takes the first interface it gets. The names are
// compared as text with their namespace, so renaming or moving either class means changing them
// here too; otherwise the widget silently falls back to the default interface.
QAccessibleInterface *appCardFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::StoreAppCard")) {
        if (auto *card = qobject_cast<StoreAppCard *>(object))
            return new StoreAppCardAccessible(card);
    }
    // The chip reads as one text: where the key came from (and the service account).
    if (className == QLatin1String("solmek::StoreKeyChip")) {
        if (auto *chip = qobject_cast<StoreKeyChip *>(object))
            return new QAccessibleWidget(chip, QAccessible::StaticText);
    }
    // A null result tells Qt that this factory does not handle the class, and the search goes on
    // elsewhere.
    return nullptr;
}

void installFactory()
{
    // The initialiser of a function-local static runs once per process, so many cards and chips
    // still lead to a single installation.
    static const bool registered = [] {
        QAccessible::installFactory(appCardFactory);
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

// ---- step building blocks

QWidget *StoreWizard::scrollingStep(QVBoxLayout **column)
{
    // Returns the scroll area and hands the inner layout back through `column` for the caller to
    // fill. The layout belongs to the content widget and that to the scroll area, so the caller
    // must not delete it.
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    layout->setSpacing(AppTheme::space12);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, and with the horizontal bar off, long labels
    // wrap and the step scrolls only up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    *column = layout;
    return scroll;
}

void StoreWizard::addHeading(QVBoxLayout *column, const QString &heading, const QString &lead)
{
    column->addWidget(wrapped(heading, AppTheme::headlineSmall(), AppTheme::txtPrimary));
    column->addWidget(wrapped(lead, AppTheme::bodySmall(), AppTheme::txtSecondary));
    column->addSpacing(AppTheme::space8);
}

QWidget *StoreWizard::prereqRow(char32_t glyph, const QString &title, const QString &detail)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new ThemedGlyph(glyph, kIcon, accentOf), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    texts->addWidget(wrapped(title, StoreWizardStyle::cardTitle(), AppTheme::txtPrimary));
    texts->addWidget(wrapped(detail, AppTheme::bodySmall(), AppTheme::txtSecondary));
    row->addLayout(texts, 1);
    // The inner row has zero margins because the card adds the padding; margins in both places
    // would add up.
    auto *card = new ElegantCard(inner, cardPadding());
    card->setObjectName(QStringLiteral("storePrereqRow"));
    return card;
}

QWidget *StoreWizard::noteCard(const QString &text)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new ThemedGlyph(Glyph::lock, kSmallIcon, [](const QWidget *w) { return AppTheme::txtTertiary(w); }),
                   0, Qt::AlignTop);
    row->addWidget(wrapped(text, AppTheme::bodySmall(), AppTheme::txtSecondary), 1);
    auto *card = new ElegantCard(inner, cardPadding());
    card->setObjectName(QStringLiteral("wizardNote"));
    return card;
}

ElegantSurfaceLabel *StoreWizard::helpLine(const QString &text)
{
    return wrapped(text, AppTheme::bodySmall(), AppTheme::txtSecondary);
}

// Starts empty and hidden, so it takes no room in the column until an error is shown.
ElegantSurfaceLabel *StoreWizard::errorLine()
{
    ElegantSurfaceLabel *label = wrapped(QString(), AppTheme::bodySmall(), errorOf);
    label->setVisible(false);
    return label;
}

// Adds the buttons, the key chip and the error line in that order. Chip and error start hidden.
// The returned pointers are for later calls of showKey(); the widgets themselves belong to the
// parent of the column.
StoreWizard::KeyRows StoreWizard::addKeyRows(QVBoxLayout *column, const QString &chooseLabel,
                                             std::function<void()> choose, std::function<void()> paste,
                                             std::function<void()> clear)
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    auto *chooseButton = new PrimaryButton(chooseLabel, std::move(choose));
    chooseButton->setObjectName(QStringLiteral("storeChooseFile"));
    chooseButton->setFillWidth(true);
    buttons->addWidget(chooseButton, 1);
    auto *pasteButton = new TextActionButton(QStringLiteral("Paste"), std::move(paste));
    pasteButton->setObjectName(QStringLiteral("storePaste"));
    buttons->addWidget(pasteButton);
    column->addLayout(buttons);

    KeyRows rows;
    rows.chip = new StoreKeyChip(std::move(clear));
    column->addWidget(rows.chip);
    rows.error = errorLine();
    rows.error->setObjectName(QStringLiteral("storeKeyError"));
    column->addWidget(rows.error);
    return rows;
}

// Brings the chip and the error line to the given state in one call. A value left out hides its
// widget, so passing neither source nor error returns the rows to how they began.
void StoreWizard::showKey(const KeyRows &rows, const std::optional<QString> &source,
                          const std::optional<QString> &error, const std::optional<QString> &serviceAccount)
{
    // Both pointers are tested, so this may be called with a KeyRows that addKeyRows() has not
    // filled yet.
    if (rows.chip)
        rows.chip->setKey(source, serviceAccount);
    if (rows.error) {
        rows.error->setText(error.value_or(QString()));
        rows.error->setVisible(error.has_value());
    }
}

// ---- ThemedGlyph

ThemedGlyph::ThemedGlyph(char32_t glyph, int size, ColorFn color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color))
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

// The size is fixed at construction, so a new glyph needs a repaint but no new layout.
void ThemedGlyph::setGlyph(char32_t glyph, ColorFn color)
{
    m_glyph = glyph;
    m_color = std::move(color);
    update();
}

void ThemedGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The colour function is asked at each paint, so a change of theme shows with the next repaint
    // and nobody has to set the colour again.
    LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_color(this));
}

// ---- StoreKeyChip

StoreKeyChip::StoreKeyChip(std::function<void()> onClear, QWidget *parent) : QWidget(parent)
{
    // Installed in the constructor, so the factory is in place before assistive technology can ask
    // about this chip.
    installFactory();
    setObjectName(QStringLiteral("storeKeyChip"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space4, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new ThemedGlyph(Glyph::fileKey, kSmallIcon, accentOf), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    m_source = new OneLineLabel;
    m_source->setFont(AppTheme::labelMediumStrong().font());
    texts->addWidget(m_source);
    m_account = new ElegantSurfaceLabel(QString(), AppTheme::labelSmall(), AppTheme::txtSecondary);
    m_account->setWordWrap(true);
    m_account->setVisible(false);
    texts->addWidget(m_account);
    row->addLayout(texts, 1);
    m_clear = new GlyphButton(Glyph::x, QStringLiteral("Clear"));
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setObjectName(QStringLiteral("storeKeyClear"));
    // Clearing is only reported. The chip stays visible until the owner calls setKey() without a
    // source. The callback may be empty, and then a press does nothing.
    QObject::connect(m_clear, &QAbstractButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear)
            onClear();
    });
    row->addWidget(m_clear, 0, Qt::AlignVCenter);
    recolor();
    setVisible(false);
}

// The source alone decides whether the chip is shown; a service account without a source stays out
// of sight with it.
void StoreKeyChip::setKey(const std::optional<QString> &source, const std::optional<QString> &serviceAccount)
{
    m_source->setText(source.value_or(QString()));
    m_account->setText(serviceAccount ? QStringLiteral("Service Account: ") + *serviceAccount : QString());
    m_account->setVisible(serviceAccount.has_value());
    // Joins both lines into one spoken text. Source "key.json" with the account "uploader" gives
    // "Key loaded: key.json, Service Account: uploader"; without an account, the part from the
    // comma on is missing.
    setAccessibleName(source ? QStringLiteral("Key loaded: ") + *source +
                                   (serviceAccount ? QStringLiteral(", ") + m_account->text() : QString())
                             : QString());
    setVisible(source.has_value());
}

void StoreKeyChip::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A switch of light and dark reaches the chip as a new palette.
    if (event->type() == QEvent::PaletteChange)
        recolor();
}

// The source label takes its colour from its palette, so it has to be set again after a theme
// change. Nothing is done when the colour already matches, which spares the label a needless
// palette change.
void StoreKeyChip::recolor()
{
    const QColor color = AppTheme::txtPrimary(this);
    QPalette palette = m_source->palette();
    if (palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    m_source->setPalette(palette);
}

QString StoreKeyChip::sourceText() const { return m_source->text(); }

QString StoreKeyChip::serviceAccountText() const
{
    // Asks whether the line would show if the chip did, so the text is reported even while the
    // chip's window is not on screen. isVisible() would be false then.
    return m_account->isVisibleTo(this) ? m_account->text() : QString();
}

void StoreKeyChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgSecondary(this));
    // The inset of half a pixel centres the one-pixel outline on whole pixels and keeps it inside
    // the widget: at a width of 100 it runs from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- StoreValidatingView

StoreValidatingView::StoreValidatingView(const QString &busyTitle, const QString &busyDetail,
                                         std::function<void()> onValidate, std::function<void()> onBackToCredentials,
                                         QWidget *parent)
    : QWidget(parent)
{
    // Stacks the busy block, the validate button and the failure block between two stretches.
    // follow() leaves one of the three visible, which therefore sits in the middle of the height.
    setObjectName(QStringLiteral("storeValidating"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);

    m_busy = new QWidget;
    auto *busy = new QVBoxLayout(m_busy);
    busy->setContentsMargins(0, 0, 0, 0);
    busy->setSpacing(AppTheme::space12);
    busy->addWidget(new LoadingIndicator, 0, Qt::AlignHCenter);
    auto *title = wrapped(busyTitle, StoreWizardStyle::cardTitle(), AppTheme::txtPrimary);
    title->setAlignment(Qt::AlignHCenter);
    busy->addWidget(title);
    auto *detail = wrapped(busyDetail, AppTheme::bodySmall(), AppTheme::txtSecondary);
    detail->setAlignment(Qt::AlignHCenter);
    busy->addWidget(detail);
    column->addWidget(m_busy);

    m_validate = new PrimaryButton(QStringLiteral("Validate and continue"), std::move(onValidate));
    m_validate->setObjectName(QStringLiteral("storeValidateAndContinue"));
    column->addWidget(m_validate, 0, Qt::AlignHCenter);

    m_failed = new QWidget;
    auto *failed = new QVBoxLayout(m_failed);
    failed->setContentsMargins(0, 0, 0, 0);
    failed->setSpacing(AppTheme::space12);
    failed->addWidget(new ThemedGlyph(Glyph::circleAlert, kAlertIcon, errorOf), 0, Qt::AlignHCenter);
    auto *heading = wrapped(QStringLiteral("Couldn't validate"), AppTheme::headlineSmall(), AppTheme::txtPrimary);
    heading->setAlignment(Qt::AlignHCenter);
    failed->addWidget(heading);
    m_error = wrapped(QString(), AppTheme::bodySmall(), AppTheme::txtSecondary);
    m_error->setObjectName(QStringLiteral("storeValidatingError"));
    m_error->setAlignment(Qt::AlignHCenter);
    failed->addWidget(m_error);
    auto *back = new PrimaryButton(QStringLiteral("Go back to credentials"), std::move(onBackToCredentials));
    back->setObjectName(QStringLiteral("storeBackToCredentials"));
    failed->addWidget(back, 0, Qt::AlignHCenter);
    column->addWidget(m_failed);
    column->addStretch(1);
    // All three blocks exist by now, which follow() relies on. This call puts the view in its
    // ready state, so that they do not all show at once.
    follow(false, std::nullopt);
}

// Being busy outranks an error: (true, "x") shows the progress, (false, "x") the failure, and
// (false, none) the validate button. A retry can thus start while the old error is still held by
// the caller.
void StoreValidatingView::follow(bool busy, const std::optional<QString> &error)
{
    m_shown = busy ? Shown::busy : error ? Shown::failed : Shown::ready;
    m_busy->setVisible(m_shown == Shown::busy);
    m_validate->setVisible(m_shown == Shown::ready);
    m_failed->setVisible(m_shown == Shown::failed);
    m_error->setText(error.value_or(QString()));
}

// The label may hold a text while the view is busy, so the state is checked first and an error
// counts only while it is shown.
QString StoreValidatingView::errorText() const { return m_shown == Shown::failed ? m_error->text() : QString(); }

// ---- StoreAppCard

StoreAppCard::StoreAppCard(const QString &name, const std::optional<QString> &detail, std::function<void()> onToggle,
                           QWidget *parent)
    : ElegantCard(parent), m_name(name)
{
    installFactory();
    setObjectName(QStringLiteral("storeAppCard"));
    setPadding(cardPadding());
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    m_mark = new ThemedGlyph(Glyph::circle, kIcon, [](const QWidget *w) { return AppTheme::txtSecondary(w); });
    row->addWidget(m_mark, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(wrapped(name, StoreWizardStyle::cardTitle(), AppTheme::txtPrimary));
    // An empty detail is treated like a missing one, so no blank line appears under the name.
    if (detail && !detail->isEmpty())
        texts->addWidget(wrapped(*detail, AppTheme::bodySmall(), AppTheme::txtSecondary));
    row->addLayout(texts, 1);
    setChild(inner);
    // Without a callback the card gets no tap handler. With one, a tap calls only the callback;
    // the mark changes when the owner answers with setSelected().
    if (onToggle)
        setOnTap(std::move(onToggle));
}

// Sets the look without calling the toggle callback, so an owner may call it from inside that
// callback without going round in circles.
void StoreAppCard::setSelected(bool selected)
{
    const bool changed = selected != m_selected;
    m_selected = selected;
    if (selected)
        m_mark->setGlyph(Glyph::circleCheck, accentOf);
    else
        m_mark->setGlyph(Glyph::circle, [](const QWidget *w) { return AppTheme::txtSecondary(w); });
    // Announced only on a real change, so repeating the same value is silent. m_selected is
    // already updated here, so a client that asks back reads the new state.
    if (changed && QAccessible::isActive()) {
        QAccessible::State state;
        // In this event the flag says which state has changed and not its new value, so it is true
        // for unticking as well.
        state.checked = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
}

// ---- StoreConsentBox

StoreConsentBox::StoreConsentBox(const QString &accessibleName, QWidget *parent) : QCheckBox(parent)
{
    setObjectName(QStringLiteral("storeConsent"));
    // The box paints no text of its own, so the name has to be given for assistive technology.
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// The extra space leaves a margin around the box, where the focus ring is painted.
QSize StoreConsentBox::sizeHint() const { return {kBox + AppTheme::space4, kBox + AppTheme::space4}; }

void StoreConsentBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box keeps its size and is centred, even if a layout gives the widget more room than its
    // size hint.
    const QRectF box((width() - kBox) / 2.0, (height() - kBox) / 2.0, kBox, kBox);
    const qreal radius = AppTheme::radiusSmall;
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        p.drawRoundedRect(box, radius, radius);
        QPen tick(AppTheme::onAccent(), 2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        // The tick's three points are fractions of the box and scale with it. In a box 20 wide and
        // high they lie at (5, 10.4), (8.6, 14) and (15.2, 6.4) from its top left corner.
        path.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
        path.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        path.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        p.drawPath(path);
    } else {
        p.setPen(QPen(AppTheme::bdrStrong(this), 1.5));
        p.setBrush(Qt::NoBrush);
        // The inset is half the pen's width of 1.5, so the outer edge of the outline falls on the
        // box and the box does not appear to grow or shrink when ticked.
        p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }
    // The ring is drawn last and two units outside the box, so it stays visible around both the
    // filled and the empty state.
    if (hasFocus())
        AppTheme::paintFocusRing(p, box.adjusted(-2, -2, 2, 2), radius + 1, this);
}

} // namespace solmek
