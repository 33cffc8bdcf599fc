/*
 * Gives the standard Qt widgets the application's look on top of the Fusion style. Qt asks the
 * style for sizes, then for the rectangles of a control's parts, then to paint them, and the
 * overrides here answer all three from ComponentStyles looked up for the widget; whatever they do
 * not handle goes on to Fusion. Sizes, rectangles and painting rest on the same paddings and
 * reserved margins, so a change in one usually needs the matching change in the others. Calendars
 * differ: their colours are copied into palettes and text formats, and must be applied again when
 * the theme changes.
 */
#include "theme/app_style.h"

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/component_styles.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextCharFormat>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

// The raised button keeps a sliver of its box for its shadow (more below than above).
const QMargins kButtonShadowRoom(1, 1, 1, 2);
// QLineEdit keeps these margins of its own inside the contents rect.
constexpr int kLineEditOwnMarginH = 2;
constexpr int kLineEditOwnMarginV = 1;
// Arrow and gap are added to a combo box's width in sizeFromContents() and taken off again for its
// text in subControlRect().
constexpr int kComboArrow = AppTheme::space16;
constexpr int kComboArrowGap = AppTheme::space8;
constexpr int kMenuItemPadH = AppTheme::space12;
constexpr int kMenuItemPadV = AppTheme::space8;
// Room kept for the mark in a menu that has checkable items, whether or not the row itself is
// checked.
constexpr int kMenuCheckColumn = AppTheme::space20;
constexpr int kMenuGlyph = 14;
constexpr int kMenuRowRadius = AppTheme::radiusControl;
constexpr int kMenuMargin = AppTheme::space2;
constexpr int kFocusRoom = 3; // a check box's indicator sits this far in, so its focus ring shows whole
// The day a calendar's look last marked as today.
constexpr char kTodayMarkProperty[] = "solmekTodayMark";

ComponentStyles stylesFor(const QWidget *widget) { return ComponentStyles::forWidget(widget); }

// Looks at the direct parent only, where a combo or spin box keeps its editor. A null widget gives
// false, since both casts then yield null.
bool insideCompound(const QWidget *widget)
{
    const QWidget *parent = widget ? widget->parentWidget() : nullptr;
    return qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent);
}

// A framed line edit of its own (not the editor inside a combo or spin box).
bool isFramedLineEdit(const QStyleOption *option, const QWidget *widget)
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    return frame && frame->lineWidth > 0 && qobject_cast<const QLineEdit *>(widget) && !insideCompound(widget);
}

bool isToggleWidget(const QWidget *widget)
{
    return qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget);
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The input look: fill, a 1 px border, 2 px in the primary colour while focused.
void paintInput(QPainter *painter, const QRect &rect, bool focused, bool enabled, const QWidget *widget)
{
    const ComponentStyles::Input s = stylesFor(widget).input;
    BoxDecoration d;
    // The fill's own alpha is halved, so an opaque fill becomes 0.5 and one of 0.4 becomes 0.2.
    d.fill = enabled ? s.fill : withAlpha(s.fill, s.fill.alphaF() * 0.5);
    // A disabled field keeps the resting border even if its state still says focused.
    d.borderColor = focused && enabled ? s.focusedBorder : s.border;
    d.borderWidth = focused && enabled ? s.focusedBorderWidth : s.borderWidth;
    d.setRadius(s.radius);
    AppTheme::paintDecoration(*painter, QRectF(rect), d);
}

// The part of a button that is visibly a button. A raised one of 100 x 40 leaves a body of 98 x 37
// starting at (1, 1); a flat one has no shadow and uses its whole box. Painting, label and focus
// rectangle all go through here so that they stay aligned.
QRect buttonBody(const QRect &rect, bool flat) { return flat ? rect : rect.marginsRemoved(kButtonShadowRoom); }

// Both bits are needed: the widget has the focus, and the focus was last moved with the keyboard.
// A mouse click therefore shows no ring.
bool keyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// Three points given as fractions of the box, so the mark scales with it: in a 20 px box it runs
// from (4.8, 10.4) through (8.4, 14) to (15.2, 6.4). Pen and brush are left changed, so callers
// must save and restore the painter around it.
void paintCheckMark(QPainter *painter, const QRectF &box, const QColor &color)
{
    QPainterPath mark;
    mark.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
    mark.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.70);
    mark.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
    painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mark);
}

// Either flag makes drawText treat "&" as a mnemonic marker; with neither of them the ampersand
// itself would be drawn. The style hint decides whether the letter is underlined.
int mnemonicFlag(const QStyle *style, const QStyleOption *option, const QWidget *widget)
{
    return style->styleHint(QStyle::SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
}

} // namespace

// QProxyStyle takes ownership of the Fusion style, which answers whatever the overrides pass on.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Can be called repeatedly: it does nothing without an application or when the style is already in
// place. The application takes ownership of the new style, so it is not deleted here.
void AppStyle::ensureInstalled()
{
    if (!qApp || qobject_cast<AppStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new AppStyle());
}

// Other controls read their colours each time they are painted; a calendar holds copies in its
// palette and formats, so each existing one has to be given the look anew.
void AppStyle::refreshCalendars()
{
    if (!qApp)
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
            applyDatePickerLook(calendar);
    }
}

void AppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // With the hover attribute Qt repaints the widget when the pointer enters or leaves. Without
    // it the State_MouseOver looks below could appear late or stay behind.
    if (qobject_cast<QPushButton *>(widget) || qobject_cast<QComboBox *>(widget) || isToggleWidget(widget) ||
        qobject_cast<QScrollBar *>(widget) || qobject_cast<QToolButton *>(widget))
        widget->setAttribute(Qt::WA_Hover, true);
    // The menu's rounded box and shadow are painted inside its window, which shows through.
    if (qobject_cast<QMenu *>(widget))
        widget->setAttribute(Qt::WA_TranslucentBackground, true);
    // Covers calendars as they are first polished; refreshCalendars() covers those that already
    // exist.
    if (auto *calendar = qobject_cast<QCalendarWidget *>(widget))
        applyDatePickerLook(calendar);
}

void AppStyle::unpolish(QWidget *widget)
{
    if (qobject_cast<QMenu *>(widget))
        widget->setAttribute(Qt::WA_TranslucentBackground, false);
    QProxyStyle::unpolish(widget);
}

void AppStyle::applyDatePickerLook(QCalendarWidget *calendar)
{
    // Read for the calendar's surroundings: its own palette is the one being replaced.
    const ComponentStyles::DatePicker s = stylesFor(calendar->parentWidget()).datePicker;
    QPalette palette = calendar->palette();
    // The disabled group is not written, so a disabled calendar keeps the colours it had.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, s.background);
        palette.setColor(group, QPalette::Base, s.background);
        palette.setColor(group, QPalette::AlternateBase, s.background);
        palette.setColor(group, QPalette::Text, s.dayText);
        palette.setColor(group, QPalette::WindowText, s.dayText);
        palette.setColor(group, QPalette::Highlight, s.selectedDayFill);
        palette.setColor(group, QPalette::HighlightedText, s.selectedDayText);
    }
    calendar->setPalette(palette);
    // The navigation bar paints in the highlight role: give it the header's colours instead.
    if (QWidget *bar = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette header = bar->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            header.setColor(group, QPalette::Highlight, s.headerBackground);
            header.setColor(group, QPalette::HighlightedText, s.headerForeground);
            header.setColor(group, QPalette::Window, s.headerBackground);
            header.setColor(group, QPalette::ButtonText, s.headerForeground);
        }
        bar->setPalette(header);
        // The icons are rendered in the header's colour at this moment, so they too change only
        // when the look is applied again. A button that is not found is skipped.
        const auto arrow = [&](const char *name, char32_t glyph) {
            if (auto *button = bar->findChild<QToolButton *>(QString::fromLatin1(name)))
                button->setIcon(LucideIcon::icon(glyph, AppTheme::space16, s.headerForeground));
        };
        arrow("qt_calendar_prevmonth", Glyph::chevronLeft);
        arrow("qt_calendar_nextmonth", Glyph::chevronRight);
    }

    QTextCharFormat weekday;
    weekday.setFont(s.weekday.applyTo(calendar->font()));
    weekday.setForeground(s.weekdayColor);
    calendar->setHeaderTextFormat(weekday);
    QTextCharFormat day;
    day.setFont(s.day.applyTo(calendar->font()));
    day.setForeground(s.dayText);
    // Covers the weekend as well, which QCalendarWidget otherwise shows in red.
    for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(d), day);
    // Starts as a copy of the ordinary day, so today keeps its font and differs only in colours
    // and weight.
    QTextCharFormat today = day;
    today.setForeground(s.todayText);
    today.setBackground(s.todayFill);
    today.setFontWeight(QFont::DemiBold);
    // Only the day this look marked before is cleared: formats a page set on other days stay.
    const QDate current = QDate::currentDate();
    // Invalid on the first run, when nothing has been marked yet. If the look was last applied on
    // the 3rd and today is the 4th, the 3rd is cleared and the 4th marked.
    const QDate marked = calendar->property(kTodayMarkProperty).toDate();
    if (marked.isValid() && marked != current)
        calendar->setDateTextFormat(marked, QTextCharFormat());
    calendar->setDateTextFormat(current, today);
    // Remembered on the calendar itself, so each one knows its own marked day and the style needs
    // no list of them.
    calendar->setProperty(kTodayMarkProperty, current);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // Asked for by every scroll area and box as it is built: sizes only, no colours.
    case PM_ScrollBarExtent: return ComponentStyles::ScrollBar{}.extent;
    case PM_ScrollBarSliderMin: return ComponentStyles::ScrollBar{}.minimumHandle;
    // Check boxes and radio buttons share one square size, the same one subElementRect() uses for
    // the indicator.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return ComponentStyles::Toggle{}.size;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return ComponentStyles::Toggle{}.labelSpacing;
    // A pressed button shows an overlay instead, so its label must not move.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 0;
    // Room for the shadow plus one pixel for the border, so the rows begin inside the box that
    // PE_PanelMenu paints. Other widgets that ask get Fusion's value.
    case PM_MenuPanelWidth:
        if (qobject_cast<const QMenu *>(widget))
            return menuShadowRoom + 1;
        break;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        if (qobject_cast<const QMenu *>(widget))
            return kMenuMargin;
        break;
    case PM_ToolBarHandleExtent: return AppTheme::space8;
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    switch (hint) {
    // No window mask for menus: the translucent window already lets the rounded corners and soft
    // shadow show, and a mask would cut them with a hard edge.
    case SH_Menu_Mask: return 0;
    case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
    default: break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Turns the size of the contents into the size of the whole control. What is added here must match
// what subElementRect(), subControlRect() and drawControl() take away, or text gets clipped or
// sits off centre.
QSize AppStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                 const QWidget *widget) const
{
    switch (type) {
    case CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const ComponentStyles::ElevatedButton s = stylesFor(widget).elevatedButton;
            // A flat button gets the padding once in each direction, half of it per side, and no
            // shadow room. With a horizontal padding of 16 it grows by 16, a raised one by 2 * 16
            // + 2 = 34.
            if (button->features & QStyleOptionButton::Flat)
                return contentsSize + QSize(s.paddingH, s.paddingV);
            const QMargins room = kButtonShadowRoom;
            return contentsSize +
                   QSize(2 * s.paddingH + room.left() + room.right(), 2 * s.paddingV + room.top() + room.bottom());
        }
        break;
    case CT_LineEdit:
        if (isFramedLineEdit(option, widget)) {
            const ComponentStyles::Input s = stylesFor(widget).input;
            // The field's own margins already make up part of the padding. With a horizontal
            // padding of 12, 2 * (12 - 2) = 20 is added here and the field's 2 px per side
            // complete the 24.
            return contentsSize + QSize(2 * (s.paddingH - kLineEditOwnMarginH), 2 * (s.paddingV - kLineEditOwnMarginV));
        }
        break;
    case CT_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            const ComponentStyles::Input s = stylesFor(widget).input;
            // At least one line of text high, even when the contents report less.
            const int textHeight = std::max(contentsSize.height(), combo->fontMetrics.height());
            return QSize(contentsSize.width() + 2 * s.paddingH + kComboArrow + kComboArrowGap,
                         textHeight + 2 * s.paddingV);
        }
        break;
    case CT_CheckBox:
    case CT_RadioButton: {
        const ComponentStyles::Toggle s = stylesFor(widget).toggle;
        // The indicator with room for the focus ring on both sides: a size of 18 needs a box of
        // 24. This is also the least height of the control.
        const int box = s.size + 2 * kFocusRoom;
        return QSize(contentsSize.width() + box + s.labelSpacing + kFocusRoom,
                     std::max(contentsSize.height() + AppTheme::space4, box));
    }
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            // One pixel of line with equal space above and below; the width is just enough for the
            // line's side paddings.
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                return QSize(std::max(contentsSize.width(), 2 * kMenuItemPadH), 2 * AppTheme::space4 + 1);
            // The additions below mirror the columns CE_MenuItem lays out from left to right. The
            // check and icon columns depend on the whole menu, not on this row, so that the labels
            // of all rows start at the same place.
            int width = kMenuItemPadH + contentsSize.width() + kMenuItemPadH;
            if (item->menuHasCheckableItems)
                width += kMenuCheckColumn + AppTheme::space4;
            if (item->maxIconWidth > 0)
                width += item->maxIconWidth + AppTheme::space8;
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
                width += kMenuGlyph + AppTheme::space8;
            // A tab separates label and shortcut; only the gap between the two is added here.
            if (item->text.contains(QLatin1Char('\t')))
                width += AppTheme::space24;
            const int height = std::max(contentsSize.height(), item->fontMetrics.height()) + 2 * kMenuItemPadV;
            return QSize(width, height);
        }
        break;
    default: break;
    }
    return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
}

QRect AppStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    switch (element) {
    case SE_PushButtonContents:
        // The label is centred on the visible body. Using the full box would put it slightly low,
        // as the shadow takes more room below than above.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            return buttonBody(button->rect, button->features & QStyleOptionButton::Flat);
        break;
    case SE_PushButtonFocusRect:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            return buttonBody(button->rect, button->features & QStyleOptionButton::Flat);
        break;
    case SE_LineEditContents:
        if (isFramedLineEdit(option, widget)) {
            const ComponentStyles::Input s = stylesFor(widget).input;
            const QRect r = option->rect;
            // A page may give the field less height than the padding wants: the text keeps its line.
            const int spareV = std::max(0, (r.height() - option->fontMetrics.height()) / 2 - kLineEditOwnMarginV);
            const int insetV = std::min(s.paddingV - kLineEditOwnMarginV, spareV);
            const int insetH = s.paddingH - kLineEditOwnMarginH;
            return r.adjusted(insetH, insetV, -insetH, -insetV);
        }
        break;
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator: {
        const int size = stylesFor(widget).toggle.size;
        const QRect r = option->rect;
        // Centred vertically and set in by the ring's room; visualRect() moves it to the right
        // side in right-to-left layouts.
        return visualRect(option->direction, r, QRect(r.x() + kFocusRoom, r.y() + (r.height() - size) / 2, size, size));
    }
    case SE_CheckBoxContents:
    case SE_RadioButtonContents: {
        const ComponentStyles::Toggle s = stylesFor(widget).toggle;
        const QRect r = option->rect;
        // The label takes what the indicator leaves: with a size of 18 and a spacing of 8 it
        // starts 3 + 18 + 8 = 29 px in.
        const int left = kFocusRoom + s.size + s.labelSpacing;
        return visualRect(option->direction, r, QRect(r.x() + left, r.y(), r.width() - left, r.height()));
    }
    default: break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                               const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            const ComponentStyles::Input s = stylesFor(widget).input;
            const QRect r = combo->rect;
            QRect part;
            switch (subControl) {
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup: part = r; break;
            case SC_ComboBoxArrow:
                // QRect::right() is the last pixel inside, so one is added to get the edge. In a
                // combo 200 wide, with a padding of 12 and a 16 px arrow, the arrow starts at 172
                // and ends at 188.
                part = QRect(r.right() + 1 - s.paddingH - kComboArrow, r.top(), kComboArrow, r.height());
                break;
            case SC_ComboBoxEditField: {
                // The editor keeps clear of the focused border even while unfocused, so it neither
                // covers the border nor moves when focus arrives. A fractional width is rounded
                // up, 1.5 to 2.
                const int border = int(std::ceil(s.focusedBorderWidth));
                part = QRect(r.left() + s.paddingH, r.top() + border,
                             r.width() - 2 * s.paddingH - kComboArrow - kComboArrowGap, r.height() - 2 * border);
                break;
            }
            default: return QProxyStyle::subControlRect(control, option, subControl, widget);
            }
            return visualRect(combo->direction, r, part);
        }
    }
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            // No step buttons: the groove is the whole bar.
            const QRect r = bar->rect;
            const bool horizontal = bar->orientation == Qt::Horizontal;
            const int length = horizontal ? r.width() : r.height();
            // Computed in 64 bits, since the distance between two int limits can exceed an int.
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            // With nothing to scroll the handle fills the whole bar.
            int handle = length;
            if (range > 0) {
                // The handle is to the bar as a page is to the whole content. A bar of 200 with a
                // range of 300 and a page of 100 gets 100 * 200 / 400 = 50. A page step of 0 gives
                // 0 here and is raised to the minimum on the next line.
                handle = int(qint64(bar->pageStep) * length / (range + std::max(1, bar->pageStep)));
                // The lower bound is itself limited to the bar's length, because std::clamp
                // requires that it not exceed the upper one; a very short bar is simply filled by
                // its handle.
                handle = std::clamp(handle, std::min(length, ComponentStyles::ScrollBar{}.minimumHandle), length);
            }
            // The handle travels over the length it does not cover: at value 150 of 300, with 200
            // - 50 = 150 px free, it starts at 75.
            const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle,
                                                      bar->upsideDown);
            // Turns a stretch along the bar into a rectangle across its full thickness, so the
            // cases below need not tell the two orientations apart.
            auto span = [&](int from, int size) {
                return horizontal ? QRect(r.x() + from, r.y(), size, r.height())
                                  : QRect(r.x(), r.y() + from, r.width(), size);
            };
            QRect part;
            switch (subControl) {
            case SC_ScrollBarSubLine:
            // Empty rectangles, so there are no step buttons to hit.
            case SC_ScrollBarAddLine: return {};
            case SC_ScrollBarGroove: part = r; break;
            case SC_ScrollBarSlider: part = span(start, handle); break;
            // The two page areas are what remains on either side of the handle, so the three parts
            // cover the bar without gap or overlap: 0 to 75, 75 to 125 and 125 to 200 in the
            // example above.
            case SC_ScrollBarSubPage: part = span(0, start); break;
            case SC_ScrollBarAddPage: part = span(start + handle, length - start - handle); break;
            default: return QProxyStyle::subControlRect(control, option, subControl, widget);
            }
            return visualRect(bar->direction, r, part);
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case PE_PanelLineEdit:
        if (isFramedLineEdit(option, widget)) {
            // Reached for framed fields that stand alone; a spin box's editor falls through to
            // Fusion.
            paintInput(painter, option->rect, option->state & State_HasFocus, option->state & State_Enabled, widget);
            return;
        }
        // The editor of an editable combo box sits on the combo's own input fill.
        if (qobject_cast<const QLineEdit *>(widget) && qobject_cast<const QComboBox *>(widget->parentWidget()))
            return;
        break;
    case PE_FrameFocusRect:
        // Buttons and toggles draw their own focus ring.
        if (qobject_cast<const QPushButton *>(widget) || isToggleWidget(widget))
            return;
        break;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        const ComponentStyles::Toggle s = stylesFor(widget).toggle;
        const bool radio = element == PE_IndicatorRadioButton;
        const bool enabled = option->state & State_Enabled;
        const bool on = option->state & State_On;
        // The partly checked state is tested before the check mark below, so it shows a dash
        // rather than a tick.
        const bool partial = option->state & State_NoChange;
        const QRectF box = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal radius = radio ? box.width() / 2 : s.radius;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor fill = enabled ? s.checkedFill : withAlpha(s.checkedFill, 0.38);
        if (radio) {
            const qreal inset = s.borderWidth / 2;
            painter->setPen(QPen(on ? fill : (enabled ? s.border : s.disabledBorder), s.borderWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
            if (on) {
                // A quarter of the width is taken off each side, which leaves a dot half as wide
                // as the box: 8.5 px in one of 17.
                const qreal dot = box.width() * 0.25;
                painter->setPen(Qt::NoPen);
                painter->setBrush(fill);
                painter->drawEllipse(box.adjusted(dot, dot, -dot, -dot));
            }
        } else if (on || partial) {
            painter->fillPath(roundedRect(box, radius), fill);
            if (partial) {
                painter->setPen(QPen(s.mark, 2, Qt::SolidLine, Qt::RoundCap));
                const qreal y = box.center().y();
                painter->drawLine(QPointF(box.left() + box.width() * 0.28, y),
                                  QPointF(box.right() - box.width() * 0.28, y));
            } else {
                paintCheckMark(painter, box, s.mark);
            }
        } else {
            // A pen is centred on its path, so the path moves in by half the border's width. The
            // corner radius shrinks by as much, and the outer edge of the line keeps the box's own
            // shape.
            const qreal inset = s.borderWidth / 2;
            painter->setPen(QPen(enabled ? s.border : s.disabledBorder, s.borderWidth));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(roundedRect(box.adjusted(inset, inset, -inset, -inset), radius - inset));
        }
        painter->restore();
        // The ring lies outside the indicator, in the room subElementRect() left for it; its
        // radius grows by the same 3 px so that the curves stay parallel.
        if (keyboardFocus(option))
            AppTheme::paintFocusRing(*painter,
                                     QRectF(option->rect).adjusted(-kFocusRoom, -kFocusRoom, kFocusRoom, kFocusRoom),
                                     radius + kFocusRoom, widget);
        return;
    }
    case PE_PanelMenu: {
        const ComponentStyles::PopupMenu s = stylesFor(widget).popupMenu;
        if (qobject_cast<const QMenu *>(widget)) {
            // The box is painted inset by the shadow's room, and the shadow falls into that margin
            // of the translucent window. PM_MenuPanelWidth has to cover the same room.
            const int room = menuShadowRoom;
            BoxDecoration d;
            d.fill = s.fill;
            d.borderColor = s.border;
            d.borderWidth = s.borderWidth;
            d.setRadius(s.radius);
            d.shadows = {{s.shadow, {0, 2}, qreal(room), -1}};
            AppTheme::paintDecoration(*painter, QRectF(option->rect).adjusted(room, room, -room, -room), d);
        } else {
            // A popup that cannot show through (a combo box's list): a square box.
            painter->fillRect(option->rect, s.fill);
            painter->save();
            painter->setPen(QPen(s.border, 1));
            // Moved in by half a pixel, so the 1 px line falls on whole pixels and stays inside
            // the popup.
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
        }
        return;
    }
    // Nothing to draw: PE_PanelMenu has already painted the border with the panel.
    case PE_FrameMenu: return;
    case PE_PanelToolBar: painter->fillRect(option->rect, stylesFor(widget).appBar.background); return;
    // The handle stays invisible, though PM_ToolBarHandleExtent still gives it width to be grabbed
    // by.
    case PE_IndicatorToolBarHandle: return;
    case PE_IndicatorToolBarSeparator: {
        const QRect r = option->rect;
        const bool horizontal = option->state & State_Horizontal;
        const QColor line = AppTheme::dividerClr(widget);
        // In a horizontal tool bar the separator is an upright line, in a vertical one a level
        // line.
        if (horizontal)
            painter->fillRect(QRect(r.center().x(), r.top() + AppTheme::space4, 1, r.height() - AppTheme::space8),
                              line);
        else
            painter->fillRect(QRect(r.left() + AppTheme::space4, r.center().y(), r.width() - AppTheme::space8, 1),
                              line);
        return;
    }
    case PE_FrameGroupBox: {
        const ComponentStyles::Card s = stylesFor(widget).card;
        BoxDecoration d;
        d.fill = s.fill;
        d.borderColor = s.border;
        d.borderWidth = s.borderWidth;
        d.setRadius(s.radius);
        AppTheme::paintDecoration(*painter, QRectF(option->rect), d);
        return;
    }
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    switch (element) {
    case CE_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // The parts are drawn through proxy(), so a style wrapped around this one can still
            // replace any of them. The order matters: body first, label over it, focus ring last.
            proxy()->drawControl(CE_PushButtonBevel, button, painter, widget);
            QStyleOptionButton label = *button;
            label.rect = proxy()->subElementRect(SE_PushButtonContents, button, widget);
            proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
            if (keyboardFocus(button))
                AppTheme::paintFocusRing(*painter, QRectF(label.rect), stylesFor(widget).elevatedButton.radius, widget);
            return;
        }
        break;
    case CE_PushButtonBevel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const ComponentStyles::ElevatedButton s = stylesFor(widget).elevatedButton;
            const bool flat = button->features & QStyleOptionButton::Flat;
            const bool enabled = button->state & State_Enabled;
            // A checked button keeps the pressed look for as long as it is on.
            const bool pressed = button->state & (State_Sunken | State_On);
            const bool hovered = button->state & State_MouseOver;
            const QRectF body = buttonBody(button->rect, flat);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            // A flat button has no fill at rest, just an overlay while hovered or pressed. A
            // raised one lays the overlay over its fill; once disabled it loses both shadow and
            // overlay.
            if (flat) {
                if (enabled && (pressed || hovered))
                    painter->fillPath(roundedRect(body, s.radius),
                                      AppTheme::subtleOverlay(pressed ? 0.1 : 0.05, widget));
            } else {
                BoxDecoration d;
                d.fill = enabled ? s.background : s.disabledBackground;
                d.setRadius(s.radius);
                if (enabled)
                    d.shadows = {{s.shadow, {0, 1}, qreal(kButtonShadowRoom.bottom()), 0}};
                AppTheme::paintDecoration(*painter, body, d);
                if (enabled && (pressed || hovered))
                    painter->fillPath(roundedRect(body, s.radius), pressed ? s.pressedOverlay : s.hoverOverlay);
            }
            painter->restore();
            return;
        }
        break;
    case CE_PushButtonLabel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const ComponentStyles::ElevatedButton s = stylesFor(widget).elevatedButton;
            const bool flat = button->features & QStyleOptionButton::Flat;
            const bool enabled = button->state & State_Enabled;
            QColor color = enabled ? s.foreground : s.disabledForeground;
            if (flat)
                color = enabled ? AppTheme::txtPrimary(widget) : AppTheme::txtTertiary(widget);
            QRect textRect = button->rect;
            // Icon, gap and text are centred as one group. Around a centre of 60, a 16 px icon, a
            // gap of 8 and 40 px of text start at 60 - 64 / 2 = 28, and the text follows at 52.
            // Without text the gap is dropped too and the icon alone is centred.
            if (!button->icon.isNull()) {
                const QSize iconSize = button->iconSize;
                const int textWidth = button->text.isEmpty() ? 0 : button->fontMetrics.horizontalAdvance(button->text);
                const int gap = button->text.isEmpty() ? 0 : AppTheme::space8;
                const int groupLeft = textRect.center().x() - (iconSize.width() + gap + textWidth) / 2;
                const QRect iconRect(groupLeft, textRect.center().y() - iconSize.height() / 2, iconSize.width(),
                                     iconSize.height());
                button->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
                textRect.setLeft(iconRect.right() + 1 + gap);
                // One pixel wider than measured, as a little slack for the centred text.
                textRect.setWidth(textWidth + 1);
            }
            painter->save();
            painter->setPen(color);
            painter->drawText(textRect, int(Qt::AlignCenter) | mnemonicFlag(this, option, widget), button->text);
            painter->restore();
            return;
        }
        break;
    case CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            const ComponentStyles::PopupMenu s = stylesFor(widget).popupMenu;
            const QRect r = item->rect;
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                painter->fillRect(QRect(r.left() + kMenuItemPadH, r.center().y(), r.width() - 2 * kMenuItemPadH, 1),
                                  s.separator);
                return;
            }
            // Any other kind of row is left to Fusion. This is checked before painter->save(), so
            // leaving here keeps the painter's saves and restores balanced.
            if (item->menuItemType != QStyleOptionMenuItem::Normal &&
                item->menuItemType != QStyleOptionMenuItem::SubMenu &&
                item->menuItemType != QStyleOptionMenuItem::DefaultItem)
                break;
            const bool enabled = item->state & State_Enabled;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            // A disabled row can be selected with the keyboard or pointer but gets no highlight.
            if (enabled && (item->state & State_Selected))
                painter->fillPath(roundedRect(QRectF(r), kMenuRowRadius), s.itemHover);
            const QColor text = enabled ? s.itemText : s.itemDisabledText;
            int x = r.left() + kMenuItemPadH;
            if (item->menuHasCheckableItems) {
                const QRectF check(x, r.center().y() - kMenuCheckColumn / 2.0, kMenuCheckColumn, kMenuCheckColumn);
                if (item->checked) {
                    // An item of an exclusive group shows a dot 7 px across, any other checked
                    // item a tick.
                    if (item->checkType == QStyleOptionMenuItem::Exclusive) {
                        painter->setPen(Qt::NoPen);
                        painter->setBrush(text);
                        painter->drawEllipse(check.center(), 3.5, 3.5);
                    } else {
                        paintCheckMark(painter, check, text);
                    }
                }
                // Moved on for unchecked rows as well, which keeps the labels in line; the icon
                // column below works the same way.
                x += kMenuCheckColumn + AppTheme::space4;
            }
            if (item->maxIconWidth > 0) {
                if (!item->icon.isNull()) {
                    const int size = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
                    item->icon.paint(painter, QRect(x, r.center().y() - size / 2, size, size), Qt::AlignCenter,
                                     enabled ? QIcon::Normal : QIcon::Disabled);
                }
                x += item->maxIconWidth + AppTheme::space8;
            }
            // From here on, right is the edge just past the usable space; the arrow and the
            // shortcut each move it left before the label gets the rest.
            int right = r.right() + 1 - kMenuItemPadH;
            if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
                LucideIcon::paint(*painter, QRectF(right - kMenuGlyph, r.top(), kMenuGlyph, r.height()),
                                  Glyph::chevronRight, kMenuGlyph, enabled ? s.itemShortcut : s.itemDisabledText);
                right -= kMenuGlyph + AppTheme::space8;
            }
            QString label = item->text;
            // QMenu passes label and shortcut in one string: "Save\tCtrl+S" has its tab at 4, so
            // "Ctrl+S" is drawn at the right and the label is cut to "Save".
            const qsizetype tab = label.indexOf(QLatin1Char('\t'));
            painter->setFont(item->font);
            if (tab >= 0) {
                painter->setPen(enabled ? s.itemShortcut : s.itemDisabledText);
                painter->drawText(QRect(x, r.top(), right - x, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                                  label.mid(tab + 1));
                // The reserved width is the menu's, not this shortcut's, so labels stop at the
                // same place whatever the length of their own shortcut.
                right -= item->reservedShortcutWidth + AppTheme::space24;
                label.truncate(tab);
            }
            painter->setPen(text);
            // Clamped at zero, since a very narrow row can leave the right edge to the left of the
            // text's start.
            const QRect textRect(x, r.top(), std::max(0, right - x), r.height());
            const QString shown =
                item->fontMetrics.elidedText(label, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
            painter->drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter) | mnemonicFlag(this, option, widget),
                              shown);
            painter->restore();
            return;
        }
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        // The base style places the indicator by its own rects; ours leave room for the ring.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            const bool radio = element == CE_RadioButton;
            // A copy of the option is used, because its rectangle is changed twice: to the
            // indicator's for the mark and to the contents' for the label. Fusion draws the label,
            // inside our rectangle.
            QStyleOptionButton part = *button;
            part.rect = proxy()->subElementRect(radio ? SE_RadioButtonIndicator : SE_CheckBoxIndicator, button, widget);
            proxy()->drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
            part.rect = proxy()->subElementRect(radio ? SE_RadioButtonContents : SE_CheckBoxContents, button, widget);
            proxy()->drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
            return;
        }
        break;
    case CE_MenuEmptyArea: return;
    case CE_ToolBar: painter->fillRect(option->rect, stylesFor(widget).appBar.background); return;
    default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                  const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            const bool enabled = combo->state & State_Enabled;
            // State_On is set while the list is open, so the field keeps its focused look although
            // the popup has the focus.
            const bool focused = combo->state & (State_HasFocus | State_On);
            // A combo without a frame paints no field, just its arrow. The current text is not
            // drawn here but as a control element of its own.
            if (combo->frame)
                paintInput(painter, combo->rect, focused, enabled, widget);
            const QRect arrow = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
            LucideIcon::paint(*painter, QRectF(arrow), Glyph::chevronDown, kComboArrow,
                              enabled ? AppTheme::txtSecondary(widget) : AppTheme::txtTertiary(widget));
            return;
        }
    }
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            // With nothing to scroll the bar stays blank instead of showing a handle of full
            // length.
            if (bar->maximum <= bar->minimum)
                return;
            const ComponentStyles::ScrollBar s = stylesFor(widget).scrollBar;
            // Highlighted while the pointer is over the bar, and also while the handle is being
            // dragged, when the pointer may have wandered off it.
            const bool active = (bar->state & State_MouseOver) ||
                                ((bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider));
            QRectF handle = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
            const qreal inset = s.handleInset;
            // The style's inset thins the handle across the bar, and one pixel is taken off each
            // end. A vertical handle of 12 x 50 with an inset of 3 is painted as 6 x 48.
            handle = bar->orientation == Qt::Horizontal ? handle.adjusted(1, inset, -1, -inset)
                                                        : handle.adjusted(inset, 1, -inset, -1);
            // Half the shorter side gives fully rounded ends in either orientation.
            const qreal radius = std::min(handle.width(), handle.height()) / 2;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(roundedRect(handle, radius), active ? s.handleActive : s.handle);
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace solmek
