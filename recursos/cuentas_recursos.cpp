/*
 * Runs the three account capture grids from one table that ties each data set to its account field
 * and its form. The public methods look a grid up by field name, while instalaCuentasRecursos
 * gives the three data sets the same fetch, field, save and refusal handlers, differing only in
 * that name. Typing an employee fills the row from the session's employee lookup, and saving sends
 * the grid through CuentasGrabado and reconciles the answer.
 */
#include "recursos/cuentas_recursos.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/instaladores.h"
#include "server_api/recursos/cuentas_grabado.h"
#include "session/base_cliente.h"

#include <QScopeGuard>

#include <cstring>

namespace cardo {

namespace {

struct CuentaGrid
{
    Rds rds;
    const char *campo;
    const char *forma;
};

constexpr CuentaGrid kCuentaGrids[] = {
    {Rds::BancaElec, "CB_BAN_ELE", FormaRecursos::kBancaElectronica},
    {Rds::TarjetasDespensa, "CB_CTA_VAL", FormaRecursos::kTarjetasDespensa},
    {Rds::TarjetasGasolina, "CB_CTA_GAS", FormaRecursos::kTarjetasGasolina},
};

// Compares the text and not the pointers, since equal literals may have different addresses. A
// name outside the table gives the first row, the e-banking one.
const CuentaGrid &cuentaGridDe(const char *campo)
{
    for (const CuentaGrid &g : kCuentaGrids) {
        if (std::strcmp(g.campo, campo) == 0) {
            return g;
        }
    }
    return kCuentaGrids[0];
}

void cuentaAbre(DmRecursos &dm, const char *campo)
{
    const ContextoRecursos &c = dm.contexto();
    if (c.setLookupEmpleado) {
        c.setLookupEmpleado(int(TipoLookupEmpleado::eLookEmpBancaElec));
    }
    // The guard also runs when abreForma throws, so the lookup cannot be left in the e-banking
    // mode. It is made after the mode was set and before the form opens.
    const auto restaura = qScopeGuard([&c] {
        if (c.resetLookupEmpleado) {
            c.resetLookupEmpleado();
        }
    });
    dm.abreForma(cuentaGridDe(campo).forma);
}

void cuentaEnvia(DmRecursos &dm, VelaClientDataSet &d, const QString &campo)
{
    // The row still being typed is posted first, so that it takes part in the save.
    d.postData();
    int errores = 0;
    const std::optional<OleVariant> respuesta =
        CuentasGrabado::graba(dm.servidor(), dm.empresa(), d, campo, errores);
    // Without an answer there is nothing to reconcile and no change to announce.
    if (!respuesta) {
        return;
    }
    const bool todo = d.reconciliar(*respuesta);
    // Both tests must hold: one refused row among three makes errores 1, and no notice goes out
    // even though the other two were answered.
    if (errores == 0 && todo) {
        dm.avisa({CuentasRecursos::kEntidadEmpleado});
    }
}

} // namespace

VelaClientDataSet &CuentasRecursos::grid(DmRecursos &dm, const char *campo)
{
    return dm.dataSet(cuentaGridDe(campo).rds);
}

void CuentasRecursos::editarGridBancaElectronica(DmRecursos &dm)
{
    cuentaAbre(dm, "CB_BAN_ELE");
}

void CuentasRecursos::editarGridTarjetasDespensa(DmRecursos &dm)
{
    cuentaAbre(dm, "CB_CTA_VAL");
}

void CuentasRecursos::editarGridTarjetasGasolina(DmRecursos &dm)
{
    cuentaAbre(dm, "CB_CTA_GAS");
}

void instalaCuentasRecursos(DmRecursos &dm)
{
    for (const CuentaGrid &g : kCuentaGrids) {
        VelaClientDataSet &ds = dm.dataSet(g.rds);
        const QString campo = QString::fromLatin1(g.campo);
        // The field name is captured by value because the handler runs long after this loop's
        // local has gone.
        ds.alAdquirirDatos = [&dm, campo](VelaClientDataSet &d) {
            d.setData(dm.servidor().getBancaElectronica(dm.empresa(), true, campo).toByteArray());
        };
        ds.alCrearCampos = [&dm, campo](VelaClientDataSet &d) {
            Field *empleado = d.findField(QStringLiteral("CB_CODIGO"));
            if (empleado == nullptr) {
                return;
            }
            // The name and the number as read come from the employee that the user types.
            for (const QString &copia :
                 {QStringLiteral("PRETTYNAME"), CuentasGrabado::campoAnterior(campo)}) {
                if (Field *f = d.findField(copia)) {
                    f->setReadOnly(false);
                }
            }
            empleado->events().onValidate = [&dm](Field &f) { dm.cdsGridCB_CODIGOValidate(f); };
            // Relies on the lookup standing on the employee just typed, whose number onValidate
            // has checked. The same account number goes into the current and the previous field,
            // so the row starts out unchanged: both hold 123, and only typing 456 makes them
            // differ and the row worth sending.
            empleado->events().onChange = [&dm, &d, campo](Field &) {
                ClientDataSet *lookup =
                    dm.contexto().cdsEmpleadoLookup ? dm.contexto().cdsEmpleadoLookup() : nullptr;
                if (lookup == nullptr || !lookup->isActive() || lookup->isEmpty()) {
                    return;
                }
                const Field *nombre = lookup->findField(QStringLiteral("PRETTYNAME"));
                const Field *cuenta = lookup->findField(campo);
                d.field(QStringLiteral("PRETTYNAME")).setAsString(nombre ? nombre->asString() : QString());
                const QString numero = cuenta ? cuenta->asString() : QString();
                d.field(campo).setAsString(numero);
                d.field(CuentasGrabado::campoAnterior(campo)).setAsString(numero);
            };
        };
        ds.alEnviarDatos = [&dm, campo](VelaClientDataSet &d) { cuentaEnvia(dm, d, campo); };
        // The refused row stays pending, as typed, for the user to correct or discard.
        ds.events().onReconcileError = [](ClientDataSet &, UpdateKind, const ReconcileError &error) {
            dsDialogoError(QStringLiteral("Error"), mensajeErrorReconcilia(error));
            return ReconcileAction::Correct;
        };
    }
}

} // namespace cardo
