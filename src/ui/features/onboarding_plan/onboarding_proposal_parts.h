#pragma once

#include "kit/kit_button.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "services/records/onboarding_walker_api.h"
#include "theme/app_theme.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class OnboardingChromeShell;
class OnboardingProgressStrip;
class VirtualRowViewport;

// The frame of a proposal page: the onboarding chrome with the progress strip and the options
// menu, no back button, and a scrolling column centred at most 1008 wide, padded 24 by 20. The
// column is a layout, or (`Body::rows`) rows built only while in view, for long pages.
class ProposalPageFrame : public QWidget {
    Q_OBJECT
public:
    enum class Body { column, rows };

    explicit ProposalPageFrame(const OnboardingWalkerApi &api, bool withProgress, Body body = Body::column,
                               QWidget *parent = nullptr);
    // Makes the frame the whole of `page`.
    static ProposalPageFrame *mount(QWidget *page, const OnboardingWalkerApi &api, bool withProgress,
                                    Body body = Body::column);

    // The column (none with `Body::rows`).
    QVBoxLayout *column() const { return m_column; }
    QWidget *content() const { return m_content; }
    // The rows (none with `Body::column`), placed in the column's width and padding.
    VirtualRowViewport *rows() const { return m_rows; }
    OnboardingChromeShell *shell() const { return m_shell; }
    void setProgress(const WalkerProgress &progress);
    // Empties the column for the page to fill again.
    void clear();

private:
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingProgressStrip *m_strip = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    VirtualRowViewport *m_rows = nullptr;
};

// A check box drawn in the warm accent; assistive technology reads it by `name`.
class ProposalCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit ProposalCheckBox(const QString &name, bool checked, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;
};

// A tappable box around a layout of its own: its fill and border come from the given functions
// (none: transparent), so a selected card can tint itself. Children let taps through to it
// unless they are controls of their own.
class TapSurface : public KitButton {
    Q_OBJECT
public:
    using ColorFn = std::function<QColor(const QWidget *)>;
    TapSurface(qreal radius, ColorFn fill, ColorFn border, QWidget *parent = nullptr);
    void setColors(ColorFn fill, ColorFn border);
    // Square lower corners (an open card's header).
    void setSquareBottom(bool square);
    // Paints the kit's clean card instead of the given colours.
    void setCleanCard(bool clean);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    ColorFn m_fill;
    ColorFn m_border;
    bool m_squareBottom = false;
    bool m_clean = false;
};

// A small rounded pill: text (and optionally a check) in a tone on its 12 % tint.
class ProposalPill : public QLabel {
    Q_OBJECT
public:
    ProposalPill(const QString &text, QColor tone, bool check, bool bold, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_tone;
    bool m_check;
    bool m_bold;
};

namespace proposal_parts {

inline const QString walkerRoute = QStringLiteral("/onboarding/walker");

// What a proposal page starts from: its substep's config (empty without a current substep)
// and the walk's progress.
struct OwnSubstep {
    QJsonObject config;
    WalkerProgress progress;
};

// The common start of a proposal page: reads the walker state. When another module's substep is
// current (or none at all, with `needsSubstep`), the walker takes over after this frame, if the
// page is still shown, and nothing comes back: the page stays loading. Nothing comes back either
// when the page went away during the read. A failed read reaches the caller.
QCoro::Task<std::optional<OwnSubstep>> readOwnSubstep(OnboardingWalkerApi &api, QWidget *page, QString moduleId,
                                                      bool needsSubstep = false);

// Server texts are shown as plain text, cut at 200 characters.
QString capped(const QString &text);
QLabel *plain(const QString &text, const TextStyle &style, QColor (*color)(const QWidget *));
// Title over subtitle (the subtitle left out when empty).
QWidget *heroHeader(const QString &title, const QString &subtitle);
// Padded 40 above and below, centred: the heading, the error in at most three lines, "Retry".
QWidget *errorView(const QString &heading, const QString &error, std::function<void()> onRetry);
// Lets taps on a label or an icon reach the surface under it.
void passTaps(QWidget *widget);
// The text of a failure, for the error views.
QString failureText(std::exception_ptr failure);

} // namespace proposal_parts

} // namespace solmek
