#pragma once

#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QPushButton>
#include <QStyle>
#include <QString>

namespace cardo {

// The report editors' reading and writing of the header's columns and their buttons.

// The column's text; empty for a missing or null column.
inline QString textoEncabezado(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asString() : QString();
}

// The column's whole number; siNo for a missing or null column.
inline int enteroEncabezado(const ClientDataSet &ds, const char *campo, int siNo = 0)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f != nullptr && !f->isNull() ? f->asInteger() : siNo;
}

// A yes/no column holds "S".
inline bool siEncabezado(const ClientDataSet &ds, const char *campo)
{
    return textoEncabezado(ds, campo).trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
}

// Writes the text into the column when it differs, putting the row in edit mode first; a missing
// column is left alone.
inline void ponEncabezado(ClientDataSet &ds, const char *campo, const QString &valor)
{
    Field *f = ds.findField(QString::fromLatin1(campo));
    if (f == nullptr || (!f->isNull() && f->asString() == valor)) {
        return;
    }
    if (!ds.isEditing()) {
        ds.edit();
    }
    f->setAsString(valor);
}

// A button of an editor's page: its icon, text and object name, never the default one.
inline QPushButton *botonEditor(const QString &texto, const char *nombre, QStyle::StandardPixmap icono,
                                QWidget *parent)
{
    auto *b = new QPushButton(parent->style()->standardIcon(icono), texto, parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    return b;
}

} // namespace cardo
