#pragma once

#include "foundation/client_data_set.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QString>

#include <functional>

namespace cardo {

// The list of the database update screen: one row per registered database with its structure
// version, the version an update brings and what the administrator chose to apply. The field
// rules keep the choices consistent: nothing can be chosen for a database that is already at
// its target version, the dictionary and the reports go with the structure patch, and the
// special scripts only where the database has them. Runs and refreshes go through the source,
// which by default is the server's system module.
class ActualizarBDsLista final
{
public:
    struct Fuente
    {
        std::function<OleVariant()> consulta;                // the list's data packet
        std::function<bool(OleVariant &parametros)> ejecuta; // one update; the parameters come back changed
        // The default SQL user that a new row takes; unset: none.
        std::function<QString()> usuarioSQL;
        // Starts one update without waiting for it; its changed parameters reach alTerminar on
        // the run's thread. Unset: the screen runs the updates one after another by ejecuta.
        std::function<bool(const VelaParams &parametros, std::function<void(const OleVariant &)> alTerminar)>
            lanza;
        // The progress packet of a started update (PC_NUMERO, PC_PASO, PC_MAXIMO, PC_ERROR "A"
        // while open); called on the progress threads.
        std::function<OleVariant(const OleVariant &parametros)> avance;
    };
    static Fuente fuenteServidor();

    explicit ActualizarBDsLista(Fuente fuente = fuenteServidor());
    ActualizarBDsLista(const ActualizarBDsLista &) = delete;
    ActualizarBDsLista &operator=(const ActualizarBDsLista &) = delete;

    const Fuente &fuente() const { return m_fuente; }
    ClientDataSet &dataSet() { return m_cds; }
    const ClientDataSet &dataSet() const { return m_cds; }

    // Reads the list and attaches the display texts and the change rules.
    void conecta();
    // Reads the list again and copies the versions into the rows of the same databases (by
    // code), keeping the choices that are still possible and the current row.
    void refresca();

    // Every row that can take an update (only empresa's when it is set) is chosen, or none.
    void selecciona(bool todos, const QString &empresa);
    // A click on a Boolean cell of the current row: the value turns over, except the patch
    // while empresa is set, which is on only on empresa's row; nothing sticks on a row that
    // cannot take an update.
    void cambiaMarca(const QString &campo, const QString &empresa);

    // Runs the update of every chosen row, one after the other: the row shows "Iniciando..."
    // (avance is called then, so a screen can paint it) and then the run's result or the
    // error's message. Answers how many rows were chosen; the list is read again after a run.
    int inicia(const std::function<void()> &avance = {});

    // The parameters of the current row's update: every field with its value, and the mark of
    // the run, new each time.
    VelaParams parametrosFila() const;
    // The current row as a run starts: no process, "Iniciando...", no progress.
    void marcaInicio();
    // The progress of a run on its database's row (none when the row is gone): the process
    // folio on a row without one, the percentage of the steps; the row's folio.
    int aplicaAvance(const QString &codigo, int folio, int paso, int maximo);
    // A text in the status of a database's row.
    void marcaEstado(const QString &codigo, const QString &estado);
    // The run's changed parameters on its row: the choice, the status and the folio.
    void aplicaResultado(const VelaParams &devueltos);

    // The record number of the code's row (ignoring case); 0 when there is none.
    int filaDe(const QString &codigo) const;
    // The row of the code (ignoring case) is at that version; false when there is no such row.
    bool empresaActualizada(const QString &codigo, int ultimaVersion) const;

    // The status text of a run with these counts.
    static QString estadoResultado(int errores, int advertencias);

private:
    void aplicaReglas();
    bool puedeActualizar() const;
    void escribe(const char *campo, const OleVariant &valor);

    Fuente m_fuente;
    ClientDataSet m_cds;
    bool m_enRegla = false;
};

} // namespace cardo
