#pragma once
// Small category records for the notebook's tests: a field with an optional
// description and a line of Arial text, a page of a design with its fields.

#include "organizer/storage/CategoryRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace pagerecords {

inline QByteArray rtfOf(const QString &text)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 ") + text.toLatin1() +
           QByteArray("\\par\r\n}\r\n");
}

inline CategoryFieldRecord field(const QString &description, const QString &text)
{
    CategoryFieldRecord f;
    f.descriptionVisible = !description.isEmpty();
    f.descriptionText = description;
    f.isEmpty = text.isEmpty();
    if (!text.isEmpty())
        f.rtf = rtfOf(text);
    return f;
}

inline CategoryPageRecord page(const QString &name, int design, QList<CategoryFieldRecord> fields)
{
    CategoryPageRecord p;
    p.name = name;
    p.titleText = name + QStringLiteral(" title");
    p.design = quint8(design);
    p.fields = std::move(fields);
    return p;
}

} // namespace pagerecords
