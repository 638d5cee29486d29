/*
 * Opens the kardex and history dialogs by name and keeps each one for reuse. A request reaches the
 * handler put in abreForma, which looks the name up in a table of factories; the dialog is built
 * at its first opening, stored under that name and run modally. The stored dialogs are shared
 * process-wide and belong to one module at a time, so an opening for another module frees them
 * first. Names missing from the table pass to the previous opener.
 */
#include "recursos/widgets/formas_kardex.h"

#include "foundation/widgets/vela_dialogo.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/widgets/base_empleado.h"
#include "recursos/incapacidades.h"
#include "recursos/widgets/edit_ausencias.h"
#include "recursos/widgets/edit_historiales.h"
#include "recursos/widgets/escoge_ajustar.h"
#include "recursos/widgets/kardex_alta.h"
#include "recursos/widgets/kardex_cambio.h"
#include "recursos/widgets/kardex_movimientos.h"
#include "recursos/widgets/kardex_varios.h"

#include <QPointer>

#include <functional>
#include <map>
#include <utility>

namespace cardo {

namespace {

struct FormasKardex
{
    DmRecursos *dm = nullptr;
    // The QPointer turns null when a dialog is destroyed elsewhere, and the next opening then
    // builds it again.
    std::map<QString, QPointer<BaseEdicion>> formas;
};

FormasKardex &formasKardex()
{
    static FormasKardex formas;
    return formas;
}

using CreaForma = std::function<BaseEdicion *(DmRecursos &)>;

template <class Forma> CreaForma formaKardex()
{
    return [](DmRecursos &dm) -> BaseEdicion * { return new Forma(dm); };
}

const std::map<QString, CreaForma> &tablaFormasKardex()
{
    // EditHisAcumulados is listed under two names with a different flag; as dialogs are kept by
    // name and not by class, that gives two separate dialogs.
    static const std::map<QString, CreaForma> tabla = {
        {QString::fromLatin1(FormaRecursos::kKardexAlta), formaKardex<KardexAlta>()},
        {QString::fromLatin1(FormaRecursos::kKardexCambio), formaKardex<KardexCambio>()},
        {QString::fromLatin1(FormaRecursos::kKardexArea), formaKardex<KardexArea>()},
        {QString::fromLatin1(FormaRecursos::kKardexPuesto), formaKardex<KardexPuesto>()},
        {QString::fromLatin1(FormaRecursos::kKardexRenova), formaKardex<KardexRenova>()},
        {QString::fromLatin1(FormaRecursos::kKardexPlaza), formaKardex<KardexPlaza>()},
        {QString::fromLatin1(FormaRecursos::kKardexTurno), formaKardex<KardexTurno>()},
        {QString::fromLatin1(FormaRecursos::kKardexBaja), formaKardex<KardexBaja>()},
        {QString::fromLatin1(FormaRecursos::kKardexGeneral), formaKardex<KardexGeneral>()},
        {QString::fromLatin1(FormaRecursos::kKardexPresta), formaKardex<KardexPresta>()},
        {QString::fromLatin1(FormaRecursos::kKardexTipoNomina), formaKardex<KardexTipoNomina>()},
        {QString::fromLatin1(FormaRecursos::kKardexVarios), formaKardex<KardexVarios>()},
        {QString::fromLatin1(FormaRecursos::kEditHisNominas), formaKardex<EditHisNominas>()},
        {QString::fromLatin1(FormaRecursos::kEditHisCierre), formaKardex<EditHisCierre>()},
        {QString::fromLatin1(FormaRecursos::kEditHisVacacion), formaKardex<EditHisVacacion>()},
        {QString::fromLatin1(FormaRecursos::kEditHisVacacionSoloLectura),
         formaKardex<EditHisVacacionSoloLectura>()},
        {QString::fromLatin1(FormaRecursos::kEditHisPermiso), formaKardex<EditHisPermiso>()},
        {QString::fromLatin1(FormaRecursos::kEditHisIncapaci), formaKardex<EditHisIncapaci>()},
        {QString::fromLatin1(FormaRecursos::kRegPlanVacacion), formaKardex<RegPlanVacacion>()},
        {QString::fromLatin1(FormaRecursos::kEditPlanVacacion), formaKardex<EditPlanVacacion>()},
        {QString::fromLatin1(FormaRecursos::kEditHisAcumulados),
         [](DmRecursos &dm) -> BaseEdicion * { return new EditHisAcumulados(dm, false); }},
        {QString::fromLatin1(FormaRecursos::kEditHisAcumuladosRS),
         [](DmRecursos &dm) -> BaseEdicion * { return new EditHisAcumulados(dm, true); }},
    };
    return tabla;
}

bool abreFormaKardex(DmRecursos &dm, const CreaForma &crea, const QString &nombre)
{
    FormasKardex &f = formasKardex();
    // Dialogs built for one module are not reused for another. liberaFormasKardex also sets dm to
    // null, so the new owner has to be stored after it.
    if (f.dm != &dm) {
        liberaFormasKardex();
        f.dm = &dm;
    }
    // A reference into a std::map stays valid while other names are added, so a dialog that opens
    // another one by name during ejecutaModal does not upset this one.
    QPointer<BaseEdicion> &forma = f.formas[nombre];
    if (forma.isNull()) {
        forma = crea(dm);
        registraFormaDeAplicacion(forma.data());
    }
    return ejecutaModal(*forma) == mrOk;
}

} // namespace

void instalaFormasKardex(DmRecursos &dm)
{
    constexpr int kAyudaIncapacidad = 11512;
    dm.estado<EstadoIncapacidades>().escogeAjustar = [](const QString &caption, const QString &mensaje,
                                                        DateTime existente, DateTime nueva) {
        return escogeAjustarIncapacidad(caption, mensaje, kAyudaIncapacidad, existente, nueva);
    };
    // The opener installed last is asked first: a name found in this table does not reach previa,
    // and an unknown name with no previous opener gives false.
    dm.contexto().abreForma = [&dm, previa = dm.contexto().abreForma](const QString &forma) {
        const auto &tabla = tablaFormasKardex();
        const auto it = tabla.find(forma);
        if (it != tabla.end()) {
            return abreFormaKardex(dm, it->second, forma);
        }
        return previa ? previa(forma) : false;
    };
    // The opener is read from the context at each call instead of being copied here, so the
    // absence editing also reaches openers installed later.
    instalaEdicionAusencias(dm, [&dm](const QString &forma) { return dm.contexto().abreForma(forma); });
}

void liberaFormasKardex()
{
    FormasKardex &f = formasKardex();
    // QPointers own nothing, so the dialogs have to be deleted by hand; an entry whose dialog is
    // already gone holds null, and deleting null does nothing.
    for (auto &[nombre, forma] : f.formas) {
        delete forma.data();
    }
    f.formas.clear();
    f.dm = nullptr;
}

} // namespace cardo
