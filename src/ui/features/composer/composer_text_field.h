#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

namespace solmek {

class TextEditingController;

// The input bars' borderless multi-line field over the owner's text controller: typing updates
// the controller and a change of the controller (a send clearing it, dictation writing into it)
// updates the field. One line high at first, it grows with its text up to `maxHeight`, then
// scrolls.
class ComposerTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    ComposerTextField(TextEditingController *controller, int maxHeight, QWidget *parent = nullptr);

    void setHintText(const QString &hint);
    QString hintText() const { return m_hint; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pullFromController();
    void pushToController();
    void applyTheme();
    int contentHeight() const;

    QPointer<TextEditingController> m_controller;
    QString m_hint;
    int m_maxHeight;
    bool m_syncing = false;
};

} // namespace solmek
