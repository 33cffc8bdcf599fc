#pragma once

#include "features/composer/composer_send_button.h"
#include "models/attachment.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QScrollArea>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace solmek {

class KitButton;

// One attachment of an input bar's tray: the picture of a local image or the file's kind and
// name, the upload's progress or failure, and a round remove control at the top-right corner.
class AttachmentTile : public QWidget {
    Q_OBJECT
public:
    AttachmentTile(ComposerBarKind kind, const Attachment &attachment, const QImage &picture,
                   std::function<void()> onRemove, QWidget *parent = nullptr);

    const Attachment &attachment() const { return m_attachment; }
    KitButton *removeButton() const { return m_remove; }
    // Whether the tile draws the local picture (an image that could be decoded).
    bool showsPicture() const { return !m_picture.isNull(); }
    bool showsFailed() const { return m_attachment.uploadStatus == UploadStatus::error; }
    // The tile's box inside the widget (the rest holds the remove control's overhang).
    QRect tileRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFileIcon(QPainter &painter, const QRectF &box) const;
    // The file's name without the extension the tile shows above it.
    QString shownName() const;

    ComposerBarKind m_kind;
    Attachment m_attachment;
    QImage m_picture;
    KitButton *m_remove = nullptr;
};

// The horizontal band of tiles above an input bar's field; rebuilt from the attachments on each
// change. Removing goes by position on the desktop bar and by id on the home-style bar.
class AttachmentTray : public QScrollArea {
    Q_OBJECT
public:
    AttachmentTray(ComposerBarKind kind, std::function<void(int index, const QString &id)> onRemove,
                   QWidget *parent = nullptr);

    void setAttachments(const QList<Attachment> &attachments);
    // Clear room under the band.
    void setBottomGap(int gap);
    QList<AttachmentTile *> tiles() const { return m_tiles; }

    // The picture of an image attachment with a local path, decoded once per path; null when it
    // is no image or cannot be decoded.
    QImage pictureFor(const Attachment &attachment);

private:
    ComposerBarKind m_kind;
    std::function<void(int, const QString &)> m_onRemove;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_layout = nullptr;
    int m_bandHeight = 0;
    QList<AttachmentTile *> m_tiles;
    QHash<QString, QImage> m_pictures;
};

} // namespace solmek
