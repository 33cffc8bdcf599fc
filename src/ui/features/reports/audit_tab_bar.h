#pragma once

#include <QTabBar>

namespace solmek {

// The tabs of an audit: the selected one in the accent orange, semi-bold and underlined. Read
// out as a tab list whose tabs say which one is selected; a tab's first action selects it.
class AuditTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit AuditTabBar(QWidget *parent = nullptr);

    // Adds a tab whose "&" stays a "&" (a tab's text takes it as a mnemonic mark).
    void addLabel(const QString &label);
    // The label as shown and read out.
    QString shownText(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
