#pragma once

#include "features/onboarding_plan/api.h"

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

// What the onboarding connect pages draw for a provider: its label (the plan page names rows
// itself), and either a brand colour with an icon asset or a glyph of the icon font.
struct OnboardingProviderChrome {
    QString label;
    std::optional<QColor> brand;
    QString asset;
    char32_t glyph = 0;
};

namespace onboarding_connect {

// The connect page's eleven providers, by exact key.
std::optional<OnboardingProviderChrome> connectChrome(const QString &provider);
// The conditional page's thirteen: the eleven and the two mail suites.
std::optional<OnboardingProviderChrome> conditionalChrome(const QString &provider);
// The plan page's twenty, by the lower-cased key.
std::optional<OnboardingProviderChrome> planChrome(const QString &provider);

// "Account" for an empty key, else the key with its first character upper-cased.
QString fallbackName(const QString &key);
// Server and callback texts as shown: plain, at most 200 characters.
QString capped(const QString &text);
// The sign-in window was closed: its failure text says so.
bool isCancel(const QString &text);
// A plain transient message at the bottom of the window.
void snack(const QString &text);

} // namespace onboarding_connect

// A 44 px square in the brand colour with the white icon, a neutral square with a glyph, or an
// empty neutral square; optionally a second provider's glyph as a 24 px badge in its corner.
class OnboardingProviderGlyph : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingProviderGlyph(std::optional<OnboardingProviderChrome> chrome,
                                     std::optional<OnboardingProviderChrome> badge = std::nullopt,
                                     QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<OnboardingProviderChrome> m_chrome;
    std::optional<OnboardingProviderChrome> m_badge;
    bool m_hasBadge = false;
};

// A small rounded pill with a text, tinted in a tone colour, optionally led by a check mark.
// It reads as its text to assistive technology.
class OnboardingStatusPill : public QLabel {
    Q_OBJECT
public:
    OnboardingStatusPill(const QString &text, QColor tone, bool check, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QColor tone() const { return m_tone; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_tone;
    bool m_check;
};

namespace onboarding_connect {

// Title over subtitle, as each page opens its list.
QWidget *heroHeader(const QString &title, const QString &subtitle);
// Centred: the heading, the failure's text in at most three lines, and "Retry".
QWidget *initErrorView(const QString &heading, const QString &error, std::function<void()> onRetry);
// Wraps a row in the kit's card.
QWidget *card(QWidget *child);
// A label that shows its text as plain text, wrapped.
QLabel *plainLabel(const QString &text, bool secondary = false, QWidget *parent = nullptr);

} // namespace onboarding_connect

} // namespace solmek
