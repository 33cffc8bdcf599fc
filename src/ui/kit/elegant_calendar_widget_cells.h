#pragma once

#include "kit/kit_button.h"

#include <QColor>
#include <QDate>
#include <QList>

namespace solmek {

// One day of the month grid: a button named by its date, checked when selected, disabled
// when out of range.
class CalendarDayCell : public KitButton {
    Q_OBJECT
public:
    explicit CalendarDayCell(QWidget *parent = nullptr);

    void configure(const QDate &day, bool selected, bool today, bool outOfRange, const QList<QColor> &dots,
                   int eventCount);
    QDate day() const { return m_day; }
    bool isSelectedDay() const { return m_selected; }
    bool isToday() const { return m_today; }
    bool isOutOfRange() const { return m_outOfRange; }
    int dotCount() const { return int(m_dots.size()); }
    // "+2" for five events, empty for three or fewer.
    QString overflowText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QDate m_day;
    bool m_selected = false;
    bool m_today = false;
    bool m_outOfRange = false;
    QList<QColor> m_dots;
    int m_eventCount = 0;
};

// One cell of the months and years grids.
class CalendarPickCell : public KitButton {
    Q_OBJECT
public:
    explicit CalendarPickCell(QWidget *parent = nullptr);

    void configure(const QString &label, bool selected, bool disabled);
    bool isSelectedCell() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// The header's framed glyph buttons, title block and "Today" pill.
class CalendarHeaderButton : public KitButton {
    Q_OBJECT
public:
    enum class Kind { glyph, title, pill };
    CalendarHeaderButton(Kind kind, QWidget *parent = nullptr);

    void setGlyph(char32_t glyph)
    {
        m_glyph = glyph;
        update();
    }
    void setLines(const QString &primary, const QString &secondary);
    QString primaryLine() const { return m_primary; }
    QString secondaryLine() const { return m_secondary; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    char32_t m_glyph = 0;
    QString m_primary;
    QString m_secondary;
};

} // namespace solmek
