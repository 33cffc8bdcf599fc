#pragma once

#include "kit/kit_button.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;

namespace solmek {

// The 32 px back control of the page top bar: `onBack` when given, else one page back when
// there is one, else `fallbackRoute`.
class PageBackButton : public KitButton {
    Q_OBJECT
public:
    PageBackButton(std::function<void()> onBack, QString fallbackRoute, QWidget *parent = nullptr);

    void setOnBack(std::function<void()> onBack) { m_onBack = std::move(onBack); }
    void setFallbackRoute(const QString &route) { m_fallbackRoute = route; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void goBack();

    std::function<void()> m_onBack;
    QString m_fallbackRoute;
};

// The 52 px bar at the top of a page: the back button (or its empty 32 px slot), the title
// followed by " | " and the application's name, the page's actions kept clear of the window's
// caption buttons, and an optional view centred over the whole bar. The window is dragged by
// the bar wherever no control takes the press; a double click maximises or restores it.
class PageTopBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 52;
    static constexpr int captionReserve = 138; // the three caption buttons at the right end
    static constexpr int leadingInset = 16;
    static constexpr int backSlot = 32;
    static constexpr int titleGap = 12;
    static constexpr int titleMaxWidth = 320;

    struct Options {
        std::optional<QString> title;
        std::optional<bool> showBack; // the back button shows only when true
        std::function<void()> onBack;
        QString fallbackRoute = QStringLiteral("/dashboard");
    };

    // The bar takes the actions and the centre view.
    explicit PageTopBar(Options options, QList<QWidget *> actions = {}, QWidget *center = nullptr,
                        QWidget *parent = nullptr);

    void setTitle(const std::optional<QString> &title);
    void setShowBack(std::optional<bool> showBack);
    void setOnBack(std::function<void()> onBack);
    // Replaces (and deletes) the earlier actions.
    void setActions(QList<QWidget *> actions);
    void setCenter(QWidget *center);

    // The title as shown: "<title> | <application name>", or empty without a title.
    static QString shownTitle(const std::optional<QString> &title);
    // The room the title may take in a bar `barWidth` wide: 0..320.
    static int titleWidthFor(int barWidth);

    QLabel *titleLabel() const { return m_title; }
    PageBackButton *backButton() const { return m_back; }
    QList<QWidget *> actions() const;
    QWidget *center() const { return m_center; }
    const Options &options() const { return m_options; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeChildren();
    void refreshTitle();

    Options m_options;
    PageBackButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_actionRow = nullptr;
    QHBoxLayout *m_actionLayout = nullptr;
    QPointer<QWidget> m_center;
};

} // namespace solmek
