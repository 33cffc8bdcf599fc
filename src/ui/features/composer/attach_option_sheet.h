#pragma once

#include "kit/kit_button.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace solmek {

// One row of the home-style bar's attachment sheet: a square with the option's glyph, its title
// and its subtitle. A tap closes the sheet with the row's index.
class AttachOptionRow : public KitButton {
    Q_OBJECT
public:
    AttachOptionRow(int index, char32_t glyph, const QString &title, const QString &subtitle,
                    QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    char32_t m_glyph;
    QString m_title;
    QString m_subtitle;
};

// The body of the sheet under its title: the subtitle "All Photos" and the three options.
class AttachOptionSheet : public QWidget {
    Q_OBJECT
public:
    enum Option { library = 0, camera = 1, document = 2 };

    explicit AttachOptionSheet(QWidget *parent = nullptr);

    QList<AttachOptionRow *> rows() const { return m_rows; }

private:
    QList<AttachOptionRow *> m_rows;
};

} // namespace solmek
