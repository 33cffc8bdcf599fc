#pragma once

#include <QString>
#include <QWidget>

namespace solmek {

// Stands for a section that has no page yet: its title in a top bar and, centred, its icon
// above the title.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString &title, char32_t icon, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    char32_t icon() const { return m_icon; }

private:
    QString m_title;
    char32_t m_icon;
};

} // namespace solmek
