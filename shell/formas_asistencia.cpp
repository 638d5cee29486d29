#include "shell/formas_asistencia.h"

#include "asistencia/dm_asistencia.h"
#include "asistencia/widgets/asis_calendario.h"
#include "asistencia/widgets/asis_tarjeta.h"
#include "asistencia/widgets/dialogos_asistencia.h"
#include "asistencia/widgets/nom_datos_asist.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"

namespace cardo {

void registraFormasAsistencia(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    DmAsistencia &asistencia = dm.asistencia();
    asistencia.contexto().avisaCambio = std::move(avisaCambio);
    instalaDialogosAsistencia(asistencia);
    DmCliente &cliente = dm.cliente();
    const PuertaTarjeta puerta = [&cliente](ClientDataSet *renglon, QString &mensaje) {
        return cliente.puedeCambiarTarjeta(renglon, mensaje);
    };
    CardoShell::registraForma(AsisTarjeta::clase(), [&asistencia, puerta](QWidget *owner) -> BaseConsulta * {
        return new AsisTarjeta(asistencia, puerta, owner);
    });
    CardoShell::registraForma(AsisCalendario::clase(),
                              [&asistencia, puerta](QWidget *owner) -> BaseConsulta * {
                                  return new AsisCalendario(asistencia, puerta, owner);
                              });
    CardoShell::registraForma(
        NomDatosAsist::clase(), [&dm, &asistencia, &cliente](QWidget *owner) -> BaseConsulta * {
            return new NomDatosAsist(
                dm.nomina(), asistencia,
                [&cliente] { return cliente.validaTarjetaStatusDlg(cliente.getDatosPeriodoActivo().status); },
                owner);
        });
}

} // namespace cardo
