#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QVariantAnimation;

namespace solmek {

class ElegantSurfaceLabel;

// The wizard's row of progress segments: segment i is filled in the accent colour while
// i <= the current step. Assistive technology reads it as a progress bar named
// "Step <current> of <count>".
class WizardProgress : public QWidget {
    Q_OBJECT
public:
    explicit WizardProgress(int count, QWidget *parent = nullptr);

    void setCurrent(int step);
    int current() const { return m_current; }
    int count() const { return m_count; }
    bool isFilled(int segment) const { return segment <= m_current; }
    QString text() const;

    QSize sizeHint() const override;

    static constexpr int kHeight = 4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_current = 0;
};

// A row of pages side by side of which one is shown; only moveTo changes it (no drag, no
// swipe). The move slides in 220 ms, ease-out cubic; pages out of view are hidden, so focus
// and assistive technology reach the shown one only.
class WizardPager : public QWidget {
    Q_OBJECT
public:
    explicit WizardPager(QWidget *parent = nullptr);

    static constexpr int kSlideMs = 220;

    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const;
    int currentIndex() const { return m_index; }
    void moveTo(int index);
    bool isSliding() const;

Q_SIGNALS:
    // The page in view after a move (once the slide has ended).
    void pageChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<QPointer<QWidget>> m_pages;
    int m_index = 0;
    qreal m_offset = 0; // the page index at the left edge, fractional while sliding
    QVariantAnimation *m_slide = nullptr;
};

// The red box of a failure: an alert glyph and the text in the error colour, wrapping. Read
// by assistive technology as a static text with the failure as its name.
class WizardErrorBox : public QWidget {
    Q_OBJECT
public:
    explicit WizardErrorBox(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElegantSurfaceLabel *m_label = nullptr;
};

// Under an entry step's fields: while busy, an accent spinner over the busy text; then, when a
// failure is set, the error box.
class WizardStatusArea : public QWidget {
    Q_OBJECT
public:
    explicit WizardStatusArea(const QString &busyText, QWidget *parent = nullptr);

    void follow(bool busy, const std::optional<QString> &error);
    bool isBusyShown() const;
    bool isErrorShown() const;
    WizardErrorBox *errorBox() const { return m_errorBox; }

private:
    QWidget *m_busy = nullptr;
    WizardErrorBox *m_errorBox = nullptr;
};

} // namespace solmek
