#pragma once

#include "kit/kit_button.h"

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace solmek {

// A painted on-off switch, read as a check box named by what it switches; its accessible Toggle
// clicks it, as a tap does.
class TemplateSwitch : public KitButton {
    Q_OBJECT
public:
    explicit TemplateSwitch(const QString &accessibleName, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// A labelled box over the chosen entry that opens a menu of (code, label) entries. A value
// outside the entries shows as itself and stays chosen. Locked, it opens nothing, shows its
// value dimmed and says why in its tooltip.
class TemplateChoicePicker : public QAbstractButton {
    Q_OBJECT
public:
    TemplateChoicePicker(QString label, QList<QPair<QString, QString>> entries, QString value,
                         std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    QString value() const { return m_value; }
    void setValue(const QString &code);
    // `why`: the tooltip and accessible description while locked.
    void setLocked(bool locked, const QString &why = {});
    bool isLocked() const { return m_locked; }
    QString displayName(const QString &code) const;

    void showPicker();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_label;
    QList<QPair<QString, QString>> m_entries;
    QString m_value;
    std::function<void(const QString &)> m_onChanged;
    bool m_locked = false;
};

} // namespace solmek
