#pragma once

#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"

#include <QString>

#include <functional>

namespace cardo {

// What the deletion of an employer's old rows in the SUA program's database needs.
struct BorradoSua
{
    QString patron;
    bool empleados = false;
    BorrarMovimSUA borrarMovimientos = BorrarMovimSUA::bsNinguno;
    QString path;
    int year = 0;
    int mes = 0;
};

// The files of the SUA export (process 42): insured workers, affiliation data, movements,
// disabilities and Infonavit credits, each in the fixed layout the SUA program imports. The
// server sends the rows (cargo element 1 the employees, 2 the movements, 3 the credits, 4 the
// disabilities) and the run's parameters (element 0) name the files and what to send. Old rows
// of the employer may then be deleted from the SUA database through the borrador, which the
// IMSS subsystem supplies; without one nothing is deleted.
//
// The movements and disabilities written match what the deletion leaves in SUA: the whole history
// only when the employer's workers or all its movements are deleted there, otherwise the month.
// A file that cannot be written keeps its old contents and gets a result line; the other files
// are still written.
class ExportaSua final
{
public:
    using Borrador = std::function<void(const BorradoSua &datos)>;
    // The busy window of the export: shown with its text while the files are written, closed
    // again in every case (also when writing raises). Either may be empty.
    struct Espera
    {
        std::function<void(const QString &mensaje)> muestra;
        std::function<void()> cierra;
    };

    // carpetaSua: the SUA program's folder (text global setting 67).
    explicit ExportaSua(QString carpetaSua, Borrador borrador = {});

    // The employer registration number goes into every file name: one holding a path separator
    // or ".." is refused (raises) before anything is written.
    static void validaNumeroRegistro(const QString &numero);
    // A file name of the export: the folder part of the current name (up to its last separator,
    // "/" or the platform's), the kind, the registration number, the two-digit month and the year.
    static QString nombreArchivo(const QString &actual, const QString &tipo, const QString &numero, int mes,
                                 int year);

    void setEspera(Espera espera) { m_espera = std::move(espera); }

    // Writes the files under the busy window "Exportando SUA" and returns the text of the
    // result dialog. The files are written from the decoded packets themselves; the process's
    // data set is not needed for them and is left closed.
    QString termina(const OleVariant &cargo, ClientDataSet &cdsDataSet);

    // Rows written to the movements file, and to the disabilities file as disabilities and as
    // leave 140 Bis; the first date of the movements and disabilities written.
    int movimientos() const { return m_movimientos; }
    int incidencias() const { return m_incidencias; }
    int licencia140Bis() const { return m_licencia140Bis; }
    DateTime fechaLimiteMovSua() const { return m_fechaLimiteMovSua; }

private:
    QString m_carpetaSua;
    Borrador m_borrador;
    Espera m_espera;
    int m_movimientos = 0;
    int m_incidencias = 0;
    int m_licencia140Bis = 0;
    bool m_licencia140Incluir = false;
    DateTime m_fechaLimiteMovSua;
};

} // namespace cardo
