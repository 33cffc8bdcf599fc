#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

class PictureLoad;

// The round avatar of a tracked profile: its picture from an outside address (http and https
// only, through the shared picture loader), else the title's first letter, else the
// platform's icon (a generic mark when it has none). A refused address loads nothing; a failed
// load shows the fallback in its place.
class ProfileAvatar : public QWidget {
    Q_OBJECT
public:
    enum class Shown { picture, letter, icon };
    // The header form: a larger avatar on the faint accent, its letter in the accent.
    enum class Form { card, header };

    ProfileAvatar(QString imageUrl, QString title, std::optional<QString> iconAsset, Form form,
                  QWidget *parent = nullptr);

    // The first character of `title`, upper-cased; empty for an empty title.
    static QString initialOf(const QString &title);

    Shown shown() const;
    bool isLoading() const;
    // Whether the address was handed to the picture loader.
    bool requestedPicture() const { return m_requested; }
    const QString &imageUrl() const { return m_url; }
    QString letter() const { return initialOf(m_title); }
    int radius() const;

Q_SIGNALS:
    void shownChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void startLoad();

    QString m_url;
    QString m_title;
    std::optional<QString> m_iconAsset;
    Form m_form;
    QImage m_image;
    QPointer<PictureLoad> m_load;
    bool m_requested = false;
};

} // namespace solmek
