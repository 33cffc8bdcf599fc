#pragma once

#include "kit/kit_button.h"

#include <QString>

namespace solmek {

// One look-back window of the dossier form: one of a group, read as a radio button; the
// chosen one is filled in the accent colour.
class LookBackChip : public KitButton {
    Q_OBJECT
public:
    LookBackChip(const QString &label, const QString &code, QWidget *parent = nullptr);

    const QString &code() const { return m_code; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
    bool m_selected = false;
};

} // namespace solmek
