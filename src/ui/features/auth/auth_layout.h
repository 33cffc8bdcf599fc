#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace solmek {

class AuthLayoutBackground;
class AuthLayoutLabel;
class BrandFooter;
class PageTopBar;

// The frame of every signed-out page: the top bar, the decorative background, the brand logo,
// one card with title, subtitle and the page's form, an optional footer and the brand footer,
// in one centred column at most 440 px wide that scrolls when the window is short.
class AuthLayout : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString subtitle;
        QWidget *child = nullptr; // the layout takes it
        std::function<void()> helpAction;
        QWidget *footer = nullptr; // optional; the layout takes it
        bool showBack = false;
    };

    explicit AuthLayout(Options options, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    QString title() const;
    QString subtitle() const;

    PageTopBar *topBar() const { return m_topBar; }
    QWidget *card() const { return m_card; }
    QWidget *column() const { return m_column; }
    QScrollArea *scrollArea() const { return m_scroll; }
    BrandFooter *brandFooter() const { return m_brandFooter; }

    static constexpr int kMaxColumnWidth = 440;
    static constexpr int kSidePadding = 24;
    static constexpr int kCardPadding = 28;
    static constexpr int kLogoSize = 120;

    // Takes keyboard focus away from the field being typed in.
    void dismissKeyboard();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBody(const Options &options);
    void buildCard(const Options &options);
    void orderTabs(QWidget *child, QWidget *footer);
    void refreshLogo();
    void updateTopGap();

    AuthLayoutBackground *m_background = nullptr;
    PageTopBar *m_topBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QWidget *m_card = nullptr;
    QWidget *m_topGap = nullptr;
    QLabel *m_logo = nullptr;
    AuthLayoutLabel *m_title = nullptr;
    AuthLayoutLabel *m_subtitle = nullptr;
    BrandFooter *m_brandFooter = nullptr;
};

} // namespace solmek
