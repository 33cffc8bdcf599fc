#pragma once

#include "kit/elegant_card.h"
#include "kit/kit_button.h"
#include "models/entity_records.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace solmek {
class ElidedText;
}

namespace solmek::home {

// The leader's round picture, or the name's initial on a gradient (nothing for no name).
class ProfileAvatar : public QWidget {
    Q_OBJECT
public:
    ProfileAvatar(const QString &name, const QString &url, QWidget *parent = nullptr);

    bool hasPicture() const { return !m_picture.isNull(); }
    QString initial() const { return m_initial; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_initial;
    QImage m_picture;
};

// The avatar beside the name, "Leader • Active" and the introduction when there is one.
class ProfileUserCard : public QWidget {
    Q_OBJECT
public:
    ProfileUserCard(const QString &name, const QString &avatarUrl, const QString &introduction,
                    QWidget *parent = nullptr);

    ProfileAvatar *avatar() const { return m_avatar; }
    QString name() const;
    ElidedText *introduction() const { return m_introduction; }

private:
    ProfileAvatar *m_avatar = nullptr;
    ElidedText *m_name = nullptr;
    ElidedText *m_introduction = nullptr;
};

// A tappable card of up to five lines of text (or a hint in the secondary colour) and "See More".
class ProfileTextCard : public ElegantCard {
    Q_OBJECT
public:
    ProfileTextCard(const QString &text, const QString &hint, const QString &name, QWidget *parent = nullptr);

    // The text shown: the given text, else the hint.
    QString shownText() const;
    bool showsHint() const { return m_hint; }

private:
    ElidedText *m_text = nullptr;
    bool m_hint = false;
};

// The card surface around a grid or the decisions.
class ProfileGridCard : public ElegantCard {
    Q_OBJECT
public:
    ProfileGridCard(QWidget *child, QWidget *parent = nullptr);
};

// A thin line over a bold, widely spaced caption: accent, or muted.
class CategoryDivider : public QWidget {
    Q_OBJECT
public:
    CategoryDivider(const QString &text, bool muted, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    bool isMuted() const { return m_muted; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_muted;
};

// "Acting on behalf of <leader>" on a tint.
class DelegationBanner : public QWidget {
    Q_OBJECT
public:
    DelegationBanner(const QString &leaderName, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// "No decisions yet" with its line, under an icon.
class DecisionsEmpty : public QWidget {
    Q_OBJECT
public:
    explicit DecisionsEmpty(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One standing decision: its status and priority chips, a chevron, the description, and the
// previews of its condition and action.
class DecisionPreview : public KitButton {
    Q_OBJECT
public:
    DecisionPreview(Decision decision, QWidget *parent = nullptr);

    const Decision &decision() const { return m_decision; }
    static QString statusLabel(DecisionStatus status);
    static QString priorityLabel(DecisionPriority priority);
    // The description, "IF: " and the condition's preview, "THEN: " and the action's.
    QStringList lines() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Decision m_decision;
};

// A centred text link with a small glyph.
class ProfileLink : public KitButton {
    Q_OBJECT
public:
    ProfileLink(const QString &text, char32_t glyph, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_glyph;
};

// The page's outline while it loads: the user card, then four sections of four squares.
class ProfileSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSkeleton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek::home
