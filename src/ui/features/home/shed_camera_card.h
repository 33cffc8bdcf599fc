#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace solmek {

class ElidedText;
class GlyphButton;
class PaintedGlyph;

// The shed page's own camera card: the feed in a web view over a tint of the shed's status,
// a spinner until it has loaded and "Feed unreachable" once it failed. It has no reload: a
// failed feed stays failed while the page is open.
class ShedCameraCard : public QWidget {
    Q_OBJECT
public:
    ShedCameraCard(QString cameraUrl, QString title, QColor statusColor, QWidget *parent = nullptr);

    bool isLoadingFeed() const { return m_isLoadingFeed; }
    bool feedFailed() const { return m_feedFailed; }
    QColor statusColor() const { return m_color; }
    QString title() const { return m_title; }
    QWidget *webView() const { return m_webView; }
    QWidget *spinner() const { return m_spinner; }
    QWidget *failedView() const { return m_failedView; }
    GlyphButton *openButton() const { return m_openBtn; }
    GlyphButton *copyButton() const { return m_copyBtn; }

    // The web view's callbacks (tests without the web engine call them).
    void handleLoadFinished();
    void handleLoadFailed();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ensureWebView();
    void sync();
    void relayout();
    void openInBrowser();
    void copyEmbedUrl();

    QString m_url;
    QString m_title;
    QColor m_color;
    bool m_isLoadingFeed = true;
    bool m_feedFailed = false;
    bool m_viewMade = false;
    QPointer<QWidget> m_webView;
    QWidget *m_spinner = nullptr;
    QWidget *m_failedView = nullptr;
    QWidget *m_bar = nullptr;
    GlyphButton *m_openBtn = nullptr;
    GlyphButton *m_copyBtn = nullptr;
};

} // namespace solmek
