#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

class QTextDocument;

namespace Rtf {

// The picture data as the RTF carried it, kept as a document resource beside
// the decoded image, so that metafiles survive a save and photos are written
// back without being encoded anew.
struct PictureSource
{
    QByteArray kind; // pngblip, jpegblip, dibitmap, wmetafile, emfblip, ...
    int kindParam = 0;
    int picw = 0;
    int pich = 0;
    QByteArray data;

    static QUrl url(const QString &imageName) { return QUrl(QStringLiteral("qwpictsrc:") + imageName); }

    QVariant toVariant() const { return QVariantList{kind, kindParam, picw, pich, data}; }
    static PictureSource fromVariant(const QVariant &v)
    {
        const QVariantList l = v.toList();
        if (l.size() != 5)
            return {};
        return {l[0].toByteArray(), l[1].toInt(), l[2].toInt(), l[3].toInt(), l[4].toByteArray()};
    }
};

// Pictures of the document are decoded when they are first drawn, from their
// kept source, at the size they are shown; an undecodable one shows the shared
// placeholder. Rtf::read() sets this up on the documents it fills.
void decodePicturesWhenShown(QTextDocument *doc);

// Forgets the decoded image of the picture (after it was shown larger): the
// next paint decodes it again.
void forgetDecodedPicture(QTextDocument *doc, const QString &imageName);

// The size in pixels that the header of PNG or JPEG bytes gives, without
// decoding them; invalid for anything else or damaged bytes.
QSize pictureFileSize(const QByteArray &bytes, QByteArray *kind = nullptr);

// The source of a picture that arrived decoded: JPEG for a photo without
// transparency, PNG for everything else (screenshots, drawings, transparency).
PictureSource encodePicture(const QImage &image);

} // namespace Rtf
