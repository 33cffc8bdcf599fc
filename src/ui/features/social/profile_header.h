#pragma once

#include "kit/clean_container.h"

#include <QList>
#include <QString>

#include <optional>

namespace solmek {

class ElidedText;
class PostPicture;

// One figure under a profile: its label and its value, already written.
struct ProfileStat {
    QString label;
    QString value;
};

// The top of an account's page: the round avatar (the picture, else the name's first letter
// or "?"), the name and up to two lines of bio, then the stats spread evenly in one row.
class ProfileHeader : public CleanContainer {
    Q_OBJECT
public:
    ProfileHeader(std::optional<QString> pictureUrl, QString name, std::optional<QString> bio, QList<ProfileStat> stats,
                  QWidget *parent = nullptr);

    // The letter the avatar shows without a picture.
    static QString initialOf(const QString &name);

    const QString &name() const { return m_name; }
    const QList<ProfileStat> &stats() const { return m_stats; }
    ElidedText *nameText() const { return m_nameText; }
    ElidedText *bioText() const { return m_bioText; }
    PostPicture *picture() const { return m_picture; }
    ElidedText *avatarLetter() const { return m_letter; }
    QList<QWidget *> statViews() const { return m_statViews; }

private:
    QString m_name;
    QList<ProfileStat> m_stats;
    ElidedText *m_nameText = nullptr;
    ElidedText *m_bioText = nullptr;
    PostPicture *m_picture = nullptr;
    ElidedText *m_letter = nullptr;
    QList<QWidget *> m_statViews;
};

} // namespace solmek
