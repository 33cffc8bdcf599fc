#pragma once

#include "features/composer/composer_bar_base.h"
#include "platform/file_picker.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace solmek {

class ElidedText;

// The composer's writing area on narrow windows, twin of the desktop bar: the same field, tray
// and send/dictate button, but attaching goes through a sheet (photo library, camera, documents)
// that refuses more once the tray holds 10, the previews are larger and the composer's disclaimer
// sits under the bar.
class HomeStyleInputBar : public ComposerBarBase {
    Q_OBJECT
public:
    struct Params : CommonParams {
        bool showDisclaimer = false;
        QString disclaimerText;
    };

    explicit HomeStyleInputBar(Params params, QWidget *parent = nullptr);

    ElidedText *disclaimer() const { return m_disclaimer; }

    // Opens the option sheet titled with the application's name; the chosen option runs once
    // the sheet has closed.
    QCoro::Task<void> handleAttachment();
    QCoro::Task<void> pickFromGallery();
    QCoro::Task<void> takePhoto();
    QCoro::Task<void> pickDocument();
    QCoro::Task<void> addFileAsAttachment(PickedFile file);

    // The file's MIME type by its extension, without a "webp" row.
    static QString mimeTypeFromExtension(const QString &fileName);
    // The nine extensions the document picker allows.
    static QStringList documentExtensions();

protected:
    void paintEvent(QPaintEvent *event) override;
    void refresh() override;

private:
    // Shows "Maximum 10 files allowed" and answers true once the tray holds 10.
    bool refuseWhenFull();
    QRect frameRect() const;

    ElidedText *m_disclaimer = nullptr;
};

} // namespace solmek
