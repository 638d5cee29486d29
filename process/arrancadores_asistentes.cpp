/*
 * Opens the wizard of a process number through functions that other code registers at run time.
 * registra accepts only numbers that ArrancadoresTabla maps to a wizard. muestraWizardProceso
 * empties the working list it shares through DmProcesos, looks the number up, runs the function
 * and reconnects the menu afterwards.
 */
#include "process/arrancadores_asistentes.h"

#include "foundation/error.h"
#include "foundation/listas_fijas.h"
#include "process/arrancadores_tabla.h"
#include "process/dm_procesos.h"

#include <algorithm>

namespace cardo {

ArrancadoresAsistentes::ArrancadoresAsistentes(DmProcesos &dm)
    : m_dm(dm)
{}

void ArrancadoresAsistentes::registra(int proceso, MuestraAsistente muestra)
{
    if (ArrancadoresTabla::asistente(proceso).isEmpty()) {
        throw Error(QString::fromUtf8("El proceso %1 no tiene asistente").arg(proceso));
    }
    // A second registration of the same number replaces the first function.
    m_asistentes.insert(proceso, std::move(muestra));
}

QList<int> ArrancadoresAsistentes::registrados() const
{
    QList<int> numeros;
    for (auto it = m_asistentes.cbegin(); it != m_asistentes.cend(); ++it) {
        if (*it) {
            numeros.push_back(it.key());
        }
    }
    // QHash iterates in no defined order, so the sort gives the result its order.
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

QString ArrancadoresAsistentes::mensajeNoDisponible(int proceso)
{
    return QString::fromUtf8("El asistente del proceso '%1' aún no está disponible en esta versión.")
        .arg(obtieneElemento(ListasFijas::lfProcesos, proceso));
}

ArrancadoresAsistentes::Resultado ArrancadoresAsistentes::muestraWizardProceso(int proceso)
{
    // The working list starts empty for every wizard: closed, no filter, no index, no fields.
    ClientDataSet &ds = m_dm.cdsDataSet();
    // Emptying comes before the lookups, so a call that ends in SinAsistente or NoDisponible drops
    // the previous rows too.
    ds.close();
    ds.setFiltered(false);
    ds.setFilter(QString());
    ds.setIndexFieldNames(QString());
    ds.clearFieldDefs();
    if (ArrancadoresTabla::asistente(proceso).isEmpty()) {
        return Resultado::SinAsistente;
    }
    const auto it = m_asistentes.constFind(proceso);
    if (it == m_asistentes.constEnd() || !*it) {
        if (m_avisa) {
            m_avisa(mensajeNoDisponible(proceso));
        }
        return Resultado::NoDisponible;
    }
    (*it)();
    // Reached only when the wizard's function has returned; an exception from it skips the
    // reconnection.
    m_dm.reconectaMenu();
    return Resultado::Mostrado;
}

} // namespace cardo
