#pragma once

#include "foundation/enumeraciones.h"

#include <QString>

namespace cardo {

// One column of an AsciiExport: its name, its type, its width in fixed-width lines and the value
// of the current record, which the export's handler writes already formatted.
class AsciiExportItem final
{
public:
    AsciiExportItem(const QString &nombre, TipoGlobal tipo, quint16 ancho)
        : m_nombre(nombre)
        , m_tipo(tipo)
        , m_ancho(ancho)
    {}

    const QString &nombre() const { return m_nombre; }
    void setNombre(const QString &value) { m_nombre = value; }
    TipoGlobal tipo() const { return m_tipo; }
    void setTipo(TipoGlobal value) { m_tipo = value; }
    quint16 ancho() const { return m_ancho; }
    void setAncho(quint16 value) { m_ancho = value; }
    const QString &datos() const { return m_datos; }
    void setDatos(const QString &value) { m_datos = value; }
    // The value, for a handler that writes it in place: its room stays from one record to the
    // next.
    QString &datosEnSitio() { return m_datos; }

private:
    QString m_nombre;
    QString m_datos;
    TipoGlobal m_tipo;
    quint16 m_ancho;
};

} // namespace cardo
