#pragma once

#include "foundation/ascii_export.h"
#include "foundation/enumeraciones.h"

#include <QString>
#include <QStringList>

namespace cardo {

// The rule of the process files for a number wider than its fixed-width column: the column keeps
// the number's last characters and the row is written and counted like any other. Each row whose
// cut drops a minus sign or a digit other than a leading zero is listed in aviso(), so the user
// learns which values in the file are not the ones the server sent.
class RecorteNumerosFijos final
{
public:
    explicit RecorteNumerosFijos(FormatoASCII formato)
        : m_formato(formato)
    {}

    // The row handler that fills the columns and then cuts the numbers of the fixed format.
    AsciiExport::ExportEvent envuelve(AsciiExport::ExportEvent handler);
    // Counts the next row, for a writer that places its values itself: what envuelve does before
    // its handler, so that aplica names the row by its number.
    void cuentaRegistro() { ++m_registro; }
    // Cuts the current values of the exporter's number columns (fixed format only).
    void aplica(AsciiExport &exporta);

    // The last ancho characters of datos (datos itself when it fits).
    static QString recorta(const QString &datos, int ancho);
    // Whether cutting datos to ancho drops a minus sign or a digit other than 0.
    static bool pierdeValor(const QString &datos, int ancho);

    int recortados() const { return m_recortados; }
    // The rows whose values were cut with a loss and how many of the total; empty without any.
    QString aviso(int total) const;

private:
    FormatoASCII m_formato;
    int m_registro = 0;
    int m_recortados = 0;
    QStringList m_detalle;
};

} // namespace cardo
