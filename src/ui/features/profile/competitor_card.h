#pragma once

#include "kit/kit_button.h"
#include "models/competitor.h"

#include <QWidget>

namespace solmek {

class ElidedText;
class GlyphButton;

// A square of the avatar gradient with initials in white.
class CompetitorAvatar : public QWidget {
    Q_OBJECT
public:
    explicit CompetitorAvatar(const QString &initials, int side, QWidget *parent = nullptr);
    QString initials() const { return m_initials; }
    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initials;
    int m_side;
};

// One tracked channel: the platform's mark and "@" + the shown handle, in its colour.
class CompetitorPlatformChip : public QWidget {
    Q_OBJECT
public:
    explicit CompetitorPlatformChip(const CompetitorAccount &account, QWidget *parent = nullptr);
    QString text() const;
    QColor accent() const { return m_accent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_platform;
    QColor m_accent;
    ElidedText *m_text = nullptr;
};

// One competitor person as a card: avatar, name, channel count, the first label and a chip
// per channel. A tap anywhere but the remove control asks to open it.
class CompetitorCard : public KitButton {
    Q_OBJECT
public:
    explicit CompetitorCard(const CompetitorPerson &person, QWidget *parent = nullptr);

    const CompetitorPerson &person() const { return m_person; }
    QString nameText() const;
    QString countText() const;
    QString initials() const;
    // The first non-empty label in account order; empty when none.
    QString labelText() const;
    QList<CompetitorPlatformChip *> chips() const { return m_chips; }
    GlyphButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void openRequested();
    void removeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CompetitorPerson m_person;
    CompetitorAvatar *m_avatar = nullptr;
    ElidedText *m_name = nullptr;
    ElidedText *m_count = nullptr;
    ElidedText *m_label = nullptr;
    GlyphButton *m_remove = nullptr;
    QList<CompetitorPlatformChip *> m_chips;
};

} // namespace solmek
