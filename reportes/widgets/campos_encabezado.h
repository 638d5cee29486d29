#pragma once

#include "reportes/campos_encabezado.h"

#include <QPushButton>
#include <QStyle>
#include <QString>

namespace cardo {

// The report editors' yes/no header columns and their pages' buttons (the header's other columns:
// reportes/campos_encabezado.h).

// A yes/no column holds "S".
inline bool siEncabezado(const ClientDataSet &ds, const char *campo)
{
    return textoEncabezado(ds, campo).trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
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
