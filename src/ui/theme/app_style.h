#pragma once

#include <QProxyStyle>

class QCalendarWidget;

namespace solmek {

// The theme's component looks on stock controls, so a page that uses a plain QPushButton,
// QLineEdit, QComboBox, QCheckBox, QRadioButton, QScrollBar, QMenu, QToolBar, QGroupBox or
// QCalendarWidget matches the kit in both modes. Over the Fusion style (alike on every
// platform); every colour is read from ComponentStyles at paint time, so a change of mode
// needs only a repaint. The kit's own painted widgets are not touched.
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    // Makes this the application's style; later calls do nothing.
    static void ensureInstalled();
    // Re-reads the date-picker look of every calendar (after a change of mode).
    static void refreshCalendars();

    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // Room left around a menu's box for its shadow, inside the menu's window.
    static constexpr int menuShadowRoom = 6;

private:
    static void applyDatePickerLook(QCalendarWidget *calendar);
};

} // namespace solmek
