#pragma once

#include "kit/elegant_card.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace solmek {

class ElidedText;
class PrimaryButton;

// An icon-font glyph in a colour token read at paint time, so it follows the theme; decoration
// only (the text beside it says what it means).
class ProjectGlyph : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    ProjectGlyph(char32_t glyph, int size, ColorToken color, QWidget *parent = nullptr);

    char32_t glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
    int m_size;
    ColorToken m_color;
};

// The card of a state with nothing to list: an icon, a bold title, a centred text and, when
// given, a "Try again" button.
class ProjectsStateCard : public ElegantCard {
    Q_OBJECT
public:
    ProjectsStateCard(char32_t glyph, ProjectGlyph::ColorToken iconColor, const QString &title, const QString &text,
                      std::function<void()> retry = {}, QWidget *parent = nullptr);

    ElidedText *titleText() const { return m_title; }
    ElidedText *bodyText() const { return m_text; }
    PrimaryButton *retryButton() const { return m_retry; }
    void setBodyText(const QString &text);

private:
    ElidedText *m_title = nullptr;
    ElidedText *m_text = nullptr;
    PrimaryButton *m_retry = nullptr;
};

// A blank placeholder bar: `width` wide (0: the width it is given) and `height` high.
QWidget *projectsPlaceholderBar(int width, int height, QWidget *parent = nullptr);

// The two colours the state cards use, as tokens.
QColor projectsWarningColor(const QWidget *context);
QColor projectsAccentColor(const QWidget *context);

} // namespace solmek
