#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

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

} // namespace Rtf
