#pragma once

#include "foundation/data_set_events.h"
#include "foundation/date_time.h"
#include "foundation/ole_variant.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace cardo {

class ClientDataSet;
class DiasAsistencia;
class DmRecursos;
class Field;
class VelaClientDataSet;

// The server's refusal of an absence that overlaps another one of the same employee: the human
// text, then "@1" and "@2" each followed by ten characters, the other absence's start and return
// date as dd/mm/yyyy, and "@3" when the other absence may be shortened.
struct EncimadoServidor final
{
    QString texto;
    DateTime inicio;  // D1
    DateTime regreso; // D2
    bool acortaOtra = false;
};
// Nothing when the message holds no "@1" or a tag is not followed by a date.
std::optional<EncimadoServidor> leeEncimado(const QString &mensaje);

// The choice between shortening the existing absence and the new one: the caption, the text, the
// existing one's start and the new one's start. True: adjust the new one; false: the existing
// one; nothing: the user cancelled.
using EscogeAjuste = std::function<std::optional<bool>(const QString &caption, const QString &mensaje,
                                                       DateTime existente, DateTime nueva)>;

// What one save of absences keeps while its passes go to the server.
struct PasesAusencia final
{
    bool cancelaAjuste = false; // the user declined an adjustment: the loop stops
    int corregidos = 0;         // rows that this pass rewrote or shortened another for
    bool ultimoPase = false;    // no pass follows: refusals are shown as they come
    int pases = 0;              // how many times the last save went to the server
};

// The overlap handler of a refused absence (the row of a reconcile, prefix "IN_" or "PM_"): asks
// the user and rewrites the row's dates (Correct) or, for a disability whose other one may be
// shortened, appends that shortening to the conflict list (Correct, the row untouched). Abort
// when the user declines, when no day is left, on the last pass, or for any other refusal
// (shown as it comes with the caption).
struct AjusteEncimado final
{
    QString prefijo;
    QString caption;
    // The conflict list of the disabilities (nullptr for leaves: only the new one is adjusted).
    ClientDataSet *lista = nullptr;
    // The choice dialog; unset: the plain question, which adjusts the new one.
    EscogeAjuste escoge;
    // The working days of a leave between its start and return date; unset: calendar days.
    std::function<double(int empleado, DateTime inicio, DateTime regreso)> diasHabiles;
};
ReconcileAction ajustaAusenciaEncimada(ClientDataSet &row, const ReconcileError &error,
                                       const AjusteEncimado &ajuste, PasesAusencia &pases);

// The save loop of absences: sends the delta (graba gives the server's answer and its count of
// refused rows) and reconciles it; another pass follows only when the reconcile rewrote a row or
// shortened another absence for it, and never after the first pass's refusals had one more pass.
// True when the server wrote some change; errores is the last pass's count.
bool enviaAusencia(VelaClientDataSet &ds, PasesAusencia &pases,
                   const std::function<OleVariant(const OleVariant &delta, int &errores)> &graba,
                   int &errores);

// The edit and the deletion of a row of an absence history: the edit dialog (abre), or the
// confirmed deletion sent and read again; then the kardex is read again for the movement type.
void instalaEdicionAusencia(DmRecursos &dm, VelaClientDataSet &his, std::function<void()> abre,
                            const QString &tipoKardex);

// What the disabilities keep in the module (dm.estado<EstadoIncapacidades>()).
struct EstadoIncapacidades final
{
    PasesAusencia pases;
    // The copy of the history taken when a row starts an insert or an edit (the predecessor
    // search reads it).
    std::shared_ptr<ClientDataSet> copia;
    // The refused rows of the capture grid by "employee|start", with their message.
    QHash<QString, QString> rechazosGrid;
    // The choice dialog of the employee screens.
    EscogeAjuste escogeAjustar;
    // Opens the capture grid dialog (the employee screens); unset: nothing opens.
    std::function<void()> abreGrid;
    // The edit dialog of the history row.
    std::function<void()> abreEdicion;
};

// The disabilities of the active employee (cdsHisIncapaci) and the capture grid of disabilities
// of any employees (cdsGridIncapaci): defaults, date arithmetic, checks and the save that shortens
// the new or the existing disability when the server finds them overlapping.
class IncapacidadesRecursos final
{
public:
    static constexpr int kEntidadIncapacidades = 29;
    static constexpr int kClaseIncapacidad = 2;

    explicit IncapacidadesRecursos(DmRecursos &dm)
        : m_dm(dm)
    {}

    EstadoIncapacidades &estado() const;
    // "TB_INCIDEN = 2": the incidences that are disability types.
    static QString getFiltroIncapacidad();
    // Opens the capture grid; afterwards a grid with nothing pending flags the history for a new
    // fetch, one with pending rows loses them; the employee lookup is restored whatever happens.
    void editarGridIncapaci();
    // The message of the current grid row that the server refused; empty when none.
    QString mensajeRenglonGrid() const;
    void envia(VelaClientDataSet &ds);

    void instala();

private:
    void instalaComun(VelaClientDataSet &ds, bool grid);
    void antesDePost(ClientDataSet &ds);
    void asignaDataTemporal();
    void gridCambiaEmpleado(ClientDataSet &ds);
    void validaTipo(Field &campo);

    DmRecursos &m_dm;
};

void instalaIncapacidades(DmRecursos &dm);

} // namespace cardo
