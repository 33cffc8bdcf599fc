#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

class KitButton;

// The band at the top of a feature page that says what the page is for, until the user
// hides it; hiding is remembered under "pageIntroCard.dismissed." + id.
class PageIntroCard : public QWidget {
    Q_OBJECT
public:
    PageIntroCard(QString id, QString title, QString description, std::optional<QString> eyebrow = std::nullopt,
                  std::optional<QString> example = std::nullopt, QWidget *parent = nullptr);

    static QString prefsKey(const QString &id);
    // Undecided (nullopt) until the preference has been read.
    std::optional<bool> isDismissed() const { return m_dismissed; }
    bool isWideLayout() const { return m_wide; }
    KitButton *dismissButton() const { return m_dismiss; }
    // Texts as shown: the title line (upper case under an eyebrow), the eyebrow, the example line.
    QString shownTitle() const;
    std::optional<QString> shownEyebrow() const;
    std::optional<QString> shownExample() const;
    int titleMaxLines() const;
    QWidget *descriptionBlock() const { return m_description; }
    QWidget *titleStack() const { return m_titleStack; }

    void dismiss();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void loadDismissalState();
    void rebuild();

    QString m_id;
    QString m_title;
    QString m_descriptionText;
    std::optional<QString> m_eyebrow;
    std::optional<QString> m_example;
    std::optional<bool> m_dismissed;
    bool m_wide = false;
    QWidget *m_band = nullptr;
    QWidget *m_titleStack = nullptr;
    QWidget *m_description = nullptr;
    KitButton *m_dismiss = nullptr;
};

} // namespace solmek
